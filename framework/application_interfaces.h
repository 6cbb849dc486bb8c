#pragma once
// The application object as the framework's lower layers see it. The
// application object itself fills these in; until then only the operations
// that registration needs are declared.

#include "foundation/guid.h"
#include "foundation/object.h"

namespace vessaro {

class IqsServices;

// A container of add-ins: the program itself or a dynamic library.
class IqsAddInContainer : public virtual IInterface {};

class IqsApplication : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{582759A2-D186-11D2-9582-0080ADC83DCD}");
    virtual IntfPtr<IqsServices> GetServices() = 0;
    virtual void RegisterAddIn(IqsAddInContainer* container, const TGUID& categoryGuid, IntfPtr<IInterface> addIn,
                               bool install) = 0;
};

}  // namespace vessaro
