#pragma once
// What the application object holds for actions and action bars. The action
// system and the action bars are built on these interfaces later; until then
// the application holds empty holders.

#include "foundation/guid.h"
#include "foundation/object.h"

namespace vessaro {

class IqsActionSystem : public virtual IInterface {};
class IqsActionbars : public virtual IInterface {};

class TqsActionSystemHolder final : public TInterfacedObject, public virtual IqsActionSystem {};
class TqsActionbarsHolder final : public TInterfacedObject, public virtual IqsActionbars {};

}  // namespace vessaro
