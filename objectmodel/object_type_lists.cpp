/*
 * Two typed lists over one shared list base: items are stored as plain interface references and
 * read back through ItemAs in the type each list serves. Lookups scan in insertion order, and
 * neither Add looks for duplicates, so a caller that needs uniqueness must check before adding.
 */
#include "objectmodel/object_type_lists.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ObjectModel_Imp";
}

// Matches by id, so two property objects with the same id count as one; the object type list
// compares pointers instead.
bool TQ4X_PropertyList::Contains(IQ4X_Property* property) {
    QS_ASSERT(property, kUnit);
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GetId() == property->GetId()) return true;
    return false;
}

IntfPtr<IQ4X_Property> TQ4X_PropertyList::GetItem(int index) {
    return IntfPtr<IQ4X_Property>(ItemAs<IQ4X_Property>(index));
}

void TQ4X_PropertyList::Add(IntfPtr<IQ4X_Property> property) {
    QS_ASSERT(property, kUnit);
    Items.emplace_back(property.get());
}

// Names match without regard to case and the first one added wins: with "Name" added before
// "NAME", a search for "name" answers "Name".
IntfPtr<IQ4X_Property> TQ4X_PropertyList::FindByName(const std::string& name, bool mustFind) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IQ4X_Property> property = GetItem(i);
        if (AnsiSameText(property->GetName(), name)) return property;
    }
    if (mustFind) throw Exception("Unable to find relation named: " + name);
    return nullptr;
}

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectTypeList::GetItem(int index) {
    return IntfPtr<IQ4X_ObjectType>(ItemAs<IQ4X_ObjectType>(index));
}

void TQ4X_ObjectTypeList::Add(IntfPtr<IQ4X_ObjectType> type) {
    QS_ASSERT(type, kUnit);
    Items.emplace_back(type.get());
}

bool TQ4X_ObjectTypeList::Contains(IQ4X_ObjectType* type) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i).get() == type) return true;
    return false;
}

}  // namespace vessaro
