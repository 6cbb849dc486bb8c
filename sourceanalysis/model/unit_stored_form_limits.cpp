// Finding a list of a unit too long for its stored form.

#include "sourceanalysis/model/unit_stored_form_limits.h"

#include "foundation/base/string_list.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

// "<count> <what>" when the count is beyond the stored form's.
bool Beyond(int count, const std::string& what, std::string& found) {
    // A count equal to the limit still fits. When this returns false the text in found is left as
    // it was, which UnitListBeyondStoredForm relies on to return an empty string at its end.
    if (count <= kMaxMediumListCount) return false;
    found = std::to_string(count) + " " + what;
    return true;
}

// Checks the three member lists first, then the overloads of each method name, and stops at the
// first one too long, so found describes one list even when several are over.
bool MembersBeyond(const TOPascal_ClassOrInterface& type, const std::string& kind, std::string& found) {
    const std::string of = " of the " + kind + " " + type.Name;
    if (Beyond(type.PropertyCount(), "properties" + of, found) ||
        Beyond(type.MethodGroupCount(), "method names" + of, found) || Beyond(type.EventCount(), "events" + of, found))
        return true;
    // A type may have few method names and still too many overloads of one of them, so each group
    // is counted by itself. A group Add of TBig with 70000 overloads gives "70000 overloads of the
    // method TBig.Add".
    for (int i = 0; i < type.MethodGroupCount(); ++i) {
        const TOPascal_MethodGroup& group = *type.GetMethodGroup(i);
        if (Beyond(group.MethodCount(), "overloads of the method " + type.Name + "." + group.Name, found)) return true;
    }
    return false;
}

}  // namespace

std::string UnitListBeyondStoredForm(const TOPascal_Unit& unit) {
    std::string found;
    // Either uses list may be null; it then counts as 0 units below.
    const TStringList* interfaceUses = unit.InterfaceUses();
    const TStringList* implementationUses = unit.ImplementationUses();
    // The || chain stops at the first list beyond the limit, so the order of the calls decides
    // which list the message names.
    if (Beyond(unit.InterfaceCount(), "interfaces", found) || Beyond(unit.ClassCount(), "classes", found) ||
        Beyond(unit.RoutineGroupCount(), "routine names", found) ||
        Beyond(unit.EventTypeCount(), "event types", found) || Beyond(unit.OtherTypeCount(), "other types", found) ||
        Beyond(unit.VariableCount(), "variables", found) || Beyond(unit.ConstantCount(), "constants", found) ||
        Beyond(unit.ResourceStringCount(), "resource strings", found) ||
        Beyond(interfaceUses ? interfaceUses->Count() : 0, "units in the interface uses clause", found) ||
        Beyond(implementationUses ? implementationUses->Count() : 0, "units in the implementation uses clause", found))
        return found;
    for (int i = 0; i < unit.RoutineGroupCount(); ++i) {
        const TOPascal_RoutineGroup& group = *unit.GetRoutineGroup(i);
        if (Beyond(group.RoutineCount(), "overloads of the routine " + group.Name, found)) return found;
    }
    for (int i = 0; i < unit.ClassCount(); ++i)
        if (MembersBeyond(*unit.GetClass(i), "class", found)) return found;
    for (int i = 0; i < unit.InterfaceCount(); ++i)
        if (MembersBeyond(*unit.GetInterface(i), "interface", found)) return found;
    // Still empty here, as each check that fills it also returns at once.
    return found;
}

}  // namespace vessaro
