#include "framework/actions/actions_args.h"

#include "foundation/base/errors.h"

namespace vessaro {

TQ4XActionArgs::TQ4XActionArgs(IntfPtr<IQ4XActionInfo> source) : source_(std::move(source)) {
    QS_ASSERT(source_, "Q4X_Actions_Host_Imp");
}

}  // namespace vessaro
