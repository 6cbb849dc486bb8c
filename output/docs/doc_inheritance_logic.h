#pragma once
// Walks the class hierarchy of a build from a root class down and hands
// documentation to the members that redeclare an ancestor's property or
// event and to the events declared with an event type, so that every class
// takes its ancestors' documentation after they have taken theirs.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IPropertyDocInheritanceHandler;
class IqsEventTypeProvider;
class TOPascal_Class;

class IQ4RDocInheritanceLogic : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1B696981-235A-4FCD-B3CF-53C5156EECFD}");
    // The class's events that give a type take the event type's parameter
    // documentation; then each direct subclass takes its ancestors'
    // documentation and is run in turn.
    virtual void Run(TOPascal_Class* rootClass) = 0;
};

class TQ4RDocInheritanceLogic final : public TInterfacedObject, public IQ4RDocInheritanceLogic {
public:
    // Both are required (assertions).
    TQ4RDocInheritanceLogic(IntfPtr<IPropertyDocInheritanceHandler> handler,
                            IntfPtr<IqsEventTypeProvider> eventTypes);
    ~TQ4RDocInheritanceLogic() override;

    // A class met twice (a cycle of ancestors in bad source) is run once.
    void Run(TOPascal_Class* rootClass) override;

private:
    void InheritFromAncestors(TOPascal_Class& type);

    IntfPtr<IPropertyDocInheritanceHandler> handler_;
    IntfPtr<IqsEventTypeProvider> eventTypes_;
};

}  // namespace vessaro
