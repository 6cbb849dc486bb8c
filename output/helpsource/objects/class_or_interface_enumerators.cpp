// The member enumerators of the "Class" and "Interface" objects: members by
// visibility (and their own inclusion) or by the include calculator, each
// through its member object, made current in "BaseObject" meanwhile.

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/members/event_objects.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/method_group_object.h"
#include "output/helpsource/members/method_objects.h"
#include "output/helpsource/members/property_object.h"
#include "output/helpsource/objects/class_or_interface_object.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro {

namespace {

// Registers the enumerators that run an item template once for each accepted property, method,
// method group or event of the current type. Four local helpers each build one kind of loop: test
// the member, put it in the engine's receiver object, set its parity, run the template. The type
// and the engine are looked up when an enumeration runs, so the constructor can register
// everything before there is a current item.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
using V = TOPascal_Visibility;
// Lets these five visibilities through, but the filters still test inclusion, so a member left out
// of the help stays out.
const TOPascal_Visibilities kAny{V::Private, V::Protected, V::Public, V::Published, V::Automated};
const TOPascal_Visibilities kOutside{V::Public, V::Published, V::Automated};

// Which members an enumeration delivers.
using TPropertyFilter = std::function<bool(const TOPascal_Property&, TqsVessaro_TemplatoEngine&)>;
using TGroupFilter = std::function<bool(const TOPascal_MethodGroup&, TqsVessaro_TemplatoEngine&)>;

// The set is copied into the returned filter, which lives on in the registered enumerator after
// this call. The engine argument goes unused; it is there so that filters asking the include
// calculator can share the signature.
TPropertyFilter ByVisibility(TOPascal_Visibilities visibilities) {
    return [visibilities](const TOPascal_Property& p, TqsVessaro_TemplatoEngine&) {
        return visibilities.Contains(p.Visibility) && p.IsIncluded();
    };
}

TGroupFilter GroupsByVisibility(TOPascal_Visibilities visibilities) {
    return [visibilities](const TOPascal_MethodGroup& g, TqsVessaro_TemplatoEngine&) {
        // The first method decides for the whole group, which must therefore not be empty: a group
        // with a private first overload and a public second one is rejected by kOutside.
        return visibilities.Contains(g.GetFirstMethod()->Visibility) && g.IsIncluded();
    };
}

}  // namespace

// The constructor calls this before SortMembers, so the names added here are sorted with the rest.
void TQ4R_TemplatoObject_ClassOrInterface::RegisterMemberEnumerators() {
    auto properties = [this](const char* name, TPropertyFilter accept) {
        RegisterEnumerator(name, [this, accept](TqsCompiledTemplate& itemTemplate) {
            const TOPascal_ClassOrInterface& type = Required();
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            TQ4R_TemplatoObject_Property& receiver = engine.Members().Property();
            // Needs a name: an unnamed temporary would end at once, and the loop would run without
            // its base object.
            const TBaseObjectScope current(engine.BaseObject(), &receiver);
            int delivered = 0;
            for (int i = 0; i < type.PropertyCount(); ++i) {
                TOPascal_Property* property = type.GetProperty(i);
                QS_ASSERT(property != nullptr, kUnit);
                if (!accept(*property, engine)) continue;
                receiver.SetProperty(property);
                // Counts accepted properties, not indexes, so rows alternate without gaps:
                // accepting properties 1, 3 and 4 gives even, odd, even.
                receiver.SetIsEven(delivered++ % 2 == 0);
                itemTemplate.Execute();
            }
        });
    };
    properties("EnumProperties", ByVisibility(kAny));
    properties("EnumProperties_PublicPublishedAutomated", ByVisibility(kOutside));
    // Leaves the decision to the include calculator alone; neither visibility nor IsIncluded is
    // tested here.
    properties("EnumIntroducedProperties", [](const TOPascal_Property& p, TqsVessaro_TemplatoEngine& engine) {
        return engine.GetIncludeCalculator().IncludeProperty(&p);
    });

    // Delivers one method per group, the first, so further overloads do not appear as items of
    // their own.
    auto firstMethods = [this](const char* name, TOPascal_Visibilities visibilities) {
        RegisterEnumerator(name, [this, visibilities](TqsCompiledTemplate& itemTemplate) {
            const TOPascal_ClassOrInterface& type = Required();
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            TQ4R_TemplatoObject_Method& receiver = engine.Members().Method();
            const TBaseObjectScope current(engine.BaseObject(), &receiver);
            int delivered = 0;
            for (int i = 0; i < type.MethodGroupCount(); ++i) {
                const TOPascal_MethodGroup* group = type.GetMethodGroup(i);
                if (!group->IsIncluded()) continue;
                TOPascal_Method* first = group->GetFirstMethod();
                if (!visibilities.Contains(first->Visibility)) continue;
                receiver.SetMethod(first);
                receiver.SetIsEven(delivered++ % 2 == 0);
                itemTemplate.Execute();
                // Runs once after each delivered method; skipped groups do not reach it. The
                // property and event loops have no such step.
                engine.AfterEnumerationStep();
            }
        });
    };
    firstMethods("EnumMethods", kAny);
    firstMethods("EnumMethods_PublicPublishedAutomated", kOutside);

    // Walks the same groups as firstMethods but hands the template the group itself, and takes a
    // filter instead of a visibility set so that the include calculator can choose too.
    auto groups = [this](const char* name, TGroupFilter accept) {
        RegisterEnumerator(name, [this, accept](TqsCompiledTemplate& itemTemplate) {
            const TOPascal_ClassOrInterface& type = Required();
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            TQ4R_TemplatoObject_MethodGroup& receiver = engine.Members().MethodGroup();
            const TBaseObjectScope current(engine.BaseObject(), &receiver);
            int delivered = 0;
            for (int i = 0; i < type.MethodGroupCount(); ++i) {
                TOPascal_MethodGroup* group = type.GetMethodGroup(i);
                if (!accept(*group, engine)) continue;
                receiver.SetGroup(group);
                receiver.SetIsEven(delivered++ % 2 == 0);
                itemTemplate.Execute();
                engine.AfterEnumerationStep();
            }
        });
    };
    groups("EnumMethodGroups", GroupsByVisibility(kAny));
    groups("EnumMethodGroups_PublicPublishedAutomated", GroupsByVisibility(kOutside));
    groups("EnumIntroducedMethodGroups", [](const TOPascal_MethodGroup& g, TqsVessaro_TemplatoEngine& engine) {
        return engine.GetIncludeCalculator().IncludeMethodGroup(&g);
    });

    // Events are accepted by property filters, since an event converts to a property reference;
    // ByVisibility therefore serves both kinds.
    auto events = [this](const char* name, TPropertyFilter accept) {
        RegisterEnumerator(name, [this, accept](TqsCompiledTemplate& itemTemplate) {
            const TOPascal_ClassOrInterface& type = Required();
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            TQ4R_TemplatoObject_Event& receiver = engine.Members().Event();
            const TBaseObjectScope current(engine.BaseObject(), &receiver);
            int delivered = 0;
            for (int i = 0; i < type.EventCount(); ++i) {
                TOPascal_Event* event = type.GetEvent(i);
                if (!accept(*event, engine)) continue;
                receiver.SetIsEven(delivered++ % 2 == 0);
                receiver.SetEvent(event);
                itemTemplate.Execute();
            }
        });
    };
    events("EnumEvents", ByVisibility(kAny));
    events("EnumEvents_PublicPublishedAutomated", ByVisibility(kOutside));
    events("EnumIntroducedEvents", [](const TOPascal_Property& e, TqsVessaro_TemplatoEngine& engine) {
        // The cast holds because this filter is registered through events alone, which passes it
        // nothing but TOPascal_Event objects. Using it with properties would be undefined
        // behaviour.
        return engine.GetIncludeCalculator().IncludeEvent(static_cast<const TOPascal_Event*>(&e));
    });
}

}  // namespace vessaro
