/*
 * Shows a not-implemented notice as soon as a converter is constructed.
 */
#include "output/rtfconvert/plain_rtf_converter.h"

#include "foundation/host/dialogs.h"

namespace vessaro {

TqsHelp_ToPlainRTFConverter::TqsHelp_ToPlainRTFConverter() { ShowNotImplemented("PlainRTF not supported here yet"); }

}  // namespace vessaro
