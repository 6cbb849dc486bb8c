// Class and interface entries of the library symbol table.

#include <cstdint>
#include <unordered_set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

// Stores and queries the members of class and interface entries. A member is just a name in one of
// three string lists, and its information byte travels in the string's object slot. Adding and
// reading pack the byte into the slot; the visibility queries unpack it and test its low two bits.
// The inherited queries run the same test on the entry and then up its ancestors, which are found
// by name through Unit and its Table, so both must be set before a walk can leave the entry
// itself.
constexpr const char* kUnit = "L1OPascalSymbolTable";

// The bytes are stored in list order without a count, so the names must be in the list before this
// runs: on reading, the number of names decides how many bytes are taken.
void ReadWriteInfoBytes(IqsFiler& filer, TStringList& members) {
    for (int i = 0; i < members.Count(); ++i) {
        std::uint8_t infoByte = InfoByteAt(members, i);
        filer.HandleByte(infoByte);
        if (filer.IsReading()) members.SetObject(i, InfoByteAsObject(infoByte));
    }
}

}  // namespace

// The slot holds the byte's value, not an address: 6 becomes a pointer of value 6. Such an object
// must not be dereferenced or deleted, so a member list must not own its objects.
TObject* InfoByteAsObject(std::uint8_t infoByte) {
    return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(infoByte));
}

std::uint8_t InfoByteAt(const TStringList& members, int index) {
    return static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(members.Objects(index)));
}

void TL1OPascalSymbolTable_ClassOrInterface::ReadWrite(IqsFiler& filer) {
    TqsNamedPersistentObject::ReadWrite(filer);
    filer.HandleShortString(AncestorName);
    filer.HandleStringList(&properties_);
    filer.HandleStringList(&methods_);
    filer.HandleStringList(&events_);
    // The bytes come after all three name lists because each run takes its length from its own
    // list. With 2 properties, 1 method and no events, three bytes follow the names.
    ReadWriteInfoBytes(filer, properties_);
    ReadWriteInfoBytes(filer, methods_);
    ReadWriteInfoBytes(filer, events_);
}

void TL1OPascalSymbolTable_ClassOrInterface::AddProperty(std::string name, std::uint8_t infoByte) {
    properties_.Add(std::move(name), InfoByteAsObject(infoByte));
}

void TL1OPascalSymbolTable_ClassOrInterface::AddMethod(std::string name, std::uint8_t infoByte) {
    methods_.Add(std::move(name), InfoByteAsObject(infoByte));
}

void TL1OPascalSymbolTable_ClassOrInterface::AddEvent(std::string name, std::uint8_t infoByte) {
    events_.Add(std::move(name), InfoByteAsObject(infoByte));
}

bool TL1OPascalSymbolTable_ClassOrInterface::HasMemberInVisibilities(const TStringList* members,
                                                                      TOPascal_Visibilities visibilities) const {
    QS_ASSERT(members != nullptr, kUnit);
    // Masking with 3 drops the higher bits: a byte of 6 (binary 110) counts as visibility 2. An
    // empty list gives false.
    for (int i = 0; i < members->Count(); ++i)
        if (visibilities.Contains(static_cast<TOPascal_Visibility>(InfoByteAt(*members, i) & 3))) return true;
    return false;
}

bool TL1OPascalSymbolTable_ClassOrInterface::HasPropertiesInVisibilities(TOPascal_Visibilities visibilities) const {
    return HasMemberInVisibilities(&properties_, visibilities);
}

bool TL1OPascalSymbolTable_ClassOrInterface::HasMethodsInVisibilities(TOPascal_Visibilities visibilities) const {
    return HasMemberInVisibilities(&methods_, visibilities);
}

bool TL1OPascalSymbolTable_ClassOrInterface::HasEventsInVisibilities(TOPascal_Visibilities visibilities) const {
    return HasMemberInVisibilities(&events_, visibilities);
}

template <class HasMember>
bool TL1OPascalSymbolTable_ClassOrInterface::InheritsMember(HasMember hasMember) const {
    // Entries are told apart by address. For ancestors A, B, C and B again, the second insertion
    // of B fails and ends a walk that would otherwise not stop.
    std::unordered_set<const TL1OPascalSymbolTable_ClassOrInterface*> visited{this};
    const TL1OPascalSymbolTable_ClassOrInterface* entry = this;
    // The entry's members are tested before its name, so the root names below only end the climb
    // after the root itself had no match.
    while (!hasMember(*entry)) {
        const std::string name = UpperCase(entry->GetName());
        if (name == "TOBJECT" || name == "IUNKNOWN") return false;
        const TL1OPascalSymbolTable_ClassOrInterface* ancestor = entry->GetAncestor();
        if (!ancestor) return false;
        if (!visited.insert(ancestor).second) {
            Logger().LogUserWarning("The ancestors of " + GetName() + " form a cycle at " + ancestor->GetName() +
                                    "; the walk up the ancestors stops there.");
            return false;
        }
        entry = ancestor;
    }
    return true;
}

bool TL1OPascalSymbolTable_ClassOrInterface::InheritsPropertiesInVisibilities(
    TOPascal_Visibilities visibilities) const {
    return InheritsMember([visibilities](const TL1OPascalSymbolTable_ClassOrInterface& entry) {
        return entry.HasPropertiesInVisibilities(visibilities);
    });
}

bool TL1OPascalSymbolTable_ClassOrInterface::InheritsMethodsInVisibilities(TOPascal_Visibilities visibilities) const {
    return InheritsMember([visibilities](const TL1OPascalSymbolTable_ClassOrInterface& entry) {
        return entry.HasMethodsInVisibilities(visibilities);
    });
}

bool TL1OPascalSymbolTable_ClassOrInterface::InheritsEventsInVisibilities(TOPascal_Visibilities visibilities) const {
    return InheritsMember([visibilities](const TL1OPascalSymbolTable_ClassOrInterface& entry) {
        return entry.HasEventsInVisibilities(visibilities);
    });
}

TL1OPascalSymbolTable_ClassOrInterface* TL1OPascalSymbolTable_Class::GetAncestor() const {
    // The unit only leads to the table; the ancestor is sought library-wide, not just among the
    // unit's own classes. A null result ends the walk in InheritsMember.
    QS_ASSERT(Unit != nullptr, kUnit);
    return Unit->Table ? Unit->Table->FindClass(AncestorName) : nullptr;
}

// An interface entry is also a class entry by inheritance; without this override its ancestor
// would be sought among the classes.
TL1OPascalSymbolTable_ClassOrInterface* TL1OPascalSymbolTable_Interface::GetAncestor() const {
    QS_ASSERT(Unit != nullptr, kUnit);
    return Unit->Table ? Unit->Table->FindInterface(AncestorName) : nullptr;
}

}  // namespace vessaro
