// Writing the member lists of a class or interface and its ancestors.

#include "output/helpsource/members/member_lists.h"

#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/pme_fragments.h"
#include "output/helpsource/members/pme_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro {

namespace {

std::uint8_t Code(TOPascal_Visibility visibility) { return static_cast<std::uint8_t>(visibility); }

bool HasMembersToShow(const TOPascal_ClassOrInterface& type, IQ4RIncludeCalculator& calculator, TPMEListKind kind) {
    switch (kind) {
        case TPMEListKind::Properties:
            return type.HasPropertiesToDisplay(&calculator, false);
        case TPMEListKind::Methods:
            return type.HasMethodsToDisplay(&calculator, false);
        case TPMEListKind::Events:
            return type.HasEventsToDisplay(&calculator, false);
    }
    return false;
}

void WriteEntries(TqsVessaro_TemplatoEngine& engine, const TOPascal_ClassOrInterface& type,
                  IQ4RIncludeCalculator& calculator, TqsPMEFragments& fragments, TPMEListKind kind) {
    THelpSourceMemberObjects& members = engine.Members();
    switch (kind) {
        case TPMEListKind::Properties:
            for (int i = 0; i < type.PropertyCount(); ++i) {
                const TOPascal_Property* property = type.GetProperty(i);
                if (!calculator.IncludeProperty(property)) continue;
                TqsTemplatoLanguage_PMEProperty& item = members.PMEProperty();
                item.SetItem(type.Name, property->Name, Code(property->Visibility));
                item.IsReadOnly = property->IsReadOnly();
                fragments.WriteEntry(engine);
            }
            break;
        case TPMEListKind::Methods:
            for (int i = 0; i < type.MethodGroupCount(); ++i) {
                const TOPascal_MethodGroup* group = type.GetMethodGroup(i);
                if (!calculator.IncludeMethodGroup(group)) continue;
                TqsTemplatoLanguage_PMEMethod& item = members.PMEMethod();
                item.SetItem(type.Name, group->Name, Code(group->MaxVisibility()));
                item.IsAbstract = group->IsAbstract();
                item.IsVirtual = group->IsVirtual();
                item.IsDynamic = group->IsDynamic();
                item.IsOverride = group->IsOverride();
                item.IsMessage = group->IsMessage();
                fragments.WriteEntry(engine);
            }
            break;
        case TPMEListKind::Events:
            for (int i = 0; i < type.EventCount(); ++i) {
                const TOPascal_Event* event = type.GetEvent(i);
                if (!calculator.IncludeEvent(event)) continue;
                members.PMEEvent().SetItem(type.Name, event->Name, Code(event->Visibility));
                fragments.WriteEntry(engine);
            }
            break;
    }
}

}  // namespace

void WriteMemberList(TqsVessaro_TemplatoEngine& engine, const TOPascal_ClassOrInterface& documented,
                     TqsPMEFragments& fragments, TPMEListKind kind) {
    IQ4RIncludeCalculator& calculator = engine.GetIncludeCalculator();
    fragments.LookUp(engine);
    THelpSourceMemberObjects& members = engine.Members();
    TqsTemplatoLanguage_NameOnlyObject& section =
        documented.IsClass() ? static_cast<TqsTemplatoLanguage_NameOnlyObject&>(members.PMEClass())
                             : static_cast<TqsTemplatoLanguage_NameOnlyObject&>(members.PMEInterface());
    TOPascal_AncestorWalk walk(documented);
    bool current = true;
    do {
        const TOPascal_ClassOrInterface& type = walk.Current();
        if (HasMembersToShow(type, calculator, kind)) {
            section.SetName(type.Name);
            if (current)
                fragments.WriteCurrentHeader(engine);
            else
                fragments.WriteDerivedHeader(engine);
            WriteEntries(engine, type, calculator, fragments, kind);
        }
        current = false;
    } while (walk.Next());
}

}  // namespace vessaro
