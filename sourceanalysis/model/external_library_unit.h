#pragma once
// The outline of a parsed unit that a project parse keeps while the units
// that use it are read: its classes, interfaces and event types, and the
// names of the units it uses. The rest of the unit is freed; what the
// outline keeps names as its unit a stand-in that holds only the name.

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_Class;
class TOPascal_Interface;
class TOPascal_Unit;

class TqsExternalLibraryUnit : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsExternalLibraryUnit";

    // Empty lists, for reading.
    TqsExternalLibraryUnit();
    // Takes the unit's name, its classes, interfaces, event types and uses
    // names; the classes and interfaces drop their method groups (kept
    // aside, freed with the outline) and the unit is freed. The unit must be
    // given.
    explicit TqsExternalLibraryUnit(std::unique_ptr<TOPascal_Unit> unit);
    ~TqsExternalLibraryUnit() override;

    std::string_view ClassName() const override { return kClassName; }
    // The name, then (sorted first when writing) the classes, interfaces and
    // event types, then the two uses lists.
    void ReadWrite(IqsFiler& filer) override;

    int ClassCount() const { return ListCount(classes_.get()); }
    int InterfaceCount() const { return ListCount(interfaces_.get()); }
    int EventTypeCount() const { return ListCount(eventTypes_.get()); }
    TOPascal_Class* GetClass(int index) const;
    TOPascal_Interface* GetInterface(int index) const;
    // Null once released.
    const TStringList* Classes() const { return classes_.get(); }
    const TStringList* Interfaces() const { return interfaces_.get(); }
    const TStringList* EventTypes() const { return eventTypes_.get(); }
    const TStringList* InterfaceUseNames() const { return interfaceUseNames_.get(); }
    const TStringList* ImplementationUseNames() const { return implementationUseNames_.get(); }

    // Frees the classes, the interfaces, both name lists and the dropped
    // method groups; the event types stay, and so does the stand-in unit
    // they name.
    void ReleaseOutline();
    // What ReleaseOutline frees, taken out for the caller to free (on
    // another thread, say): the unit is then as released.
    struct Outline {
        TOwnedNameList classes;
        TOwnedNameList interfaces;
        std::unique_ptr<TStringList> interfaceUseNames;
        std::unique_ptr<TStringList> implementationUseNames;
        // Freed first: their methods belong to the classes and interfaces.
        std::vector<TOwnedNameList> droppedMethodGroups;
    };
    Outline TakeOutline();

    // The unit the kept declarations name as theirs: the parsed unit's name
    // only, living as long as the outline (the parsed unit itself is gone).
    const TOPascal_Unit& NameOnlyUnit() const { return *nameOnlyUnit_; }

private:
    // Points what the lists hold at the stand-in unit.
    void NameTheStandInAsUnit();

    std::unique_ptr<TOPascal_Unit> nameOnlyUnit_;
    TOwnedNameList classes_;
    TOwnedNameList interfaces_;
    TOwnedNameList eventTypes_;
    std::unique_ptr<TStringList> interfaceUseNames_;
    std::unique_ptr<TStringList> implementationUseNames_;
    // The method groups the classes and interfaces dropped; freed first.
    std::vector<TOwnedNameList> droppedMethodGroups_;
};

}  // namespace vessaro
