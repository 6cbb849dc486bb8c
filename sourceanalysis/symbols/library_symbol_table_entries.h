#pragma once
// The entries of the library symbol table: one per unit, and within a unit
// one per class, interface, routine, other type, variable, constant and
// resource string. Classes and interfaces carry their ancestor's name and
// the names of their properties, methods and events, each member with its
// information byte (info_byte_wrappers.h) as the string's object.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/string_list.h"
#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TL1OPascalSymbolTable;
class TL1OPascalSymbolTable_Unit;

// A member list keeps each member's information byte in place of the
// string's object; these convert between the two.
TObject* InfoByteAsObject(std::uint8_t infoByte);
std::uint8_t InfoByteAt(const TStringList& members, int index);

class TL1OPascalSymbolTable_ClassOrInterface : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_ClassOrInterface";

    std::string_view ClassName() const override { return kClassName; }
    // Name, ancestor name (short string), the property, method and event
    // names, then one byte per property, per method and per event.
    void ReadWrite(IqsFiler& filer) override;

    // The entry of the ancestor in the table's merged lists; null here.
    virtual TL1OPascalSymbolTable_ClassOrInterface* GetAncestor() const { return nullptr; }

    // Appended under the name with the byte; duplicates are not checked.
    void AddProperty(std::string name, std::uint8_t infoByte);
    void AddMethod(std::string name, std::uint8_t infoByte);
    void AddEvent(std::string name, std::uint8_t infoByte);
    const TStringList& Properties() const { return properties_; }
    const TStringList& Methods() const { return methods_; }
    const TStringList& Events() const { return events_; }

    // Some member of the list has a visibility (decoded 0 to 3) in the set.
    bool HasMemberInVisibilities(const TStringList* members, TOPascal_Visibilities visibilities) const;
    bool HasPropertiesInVisibilities(TOPascal_Visibilities visibilities) const;
    bool HasMethodsInVisibilities(TOPascal_Visibilities visibilities) const;
    bool HasEventsInVisibilities(TOPascal_Visibilities visibilities) const;
    // This entry or, up the ancestor entries, one that is not TObject or
    // IUnknown itself, has such a member. A cycle of ancestors ends the walk
    // with a user warning.
    bool InheritsPropertiesInVisibilities(TOPascal_Visibilities visibilities) const;
    bool InheritsMethodsInVisibilities(TOPascal_Visibilities visibilities) const;
    bool InheritsEventsInVisibilities(TOPascal_Visibilities visibilities) const;

    std::string AncestorName;
    // The owning unit entry; not stored.
    TL1OPascalSymbolTable_Unit* Unit = nullptr;

private:
    template <class HasMember>
    bool InheritsMember(HasMember hasMember) const;

    TStringList properties_;
    TStringList methods_;
    TStringList events_;
};

class TL1OPascalSymbolTable_Class : public TL1OPascalSymbolTable_ClassOrInterface {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Class";

    std::string_view ClassName() const override { return kClassName; }
    // The class entry of the ancestor name in the merged class list; null
    // when there is none or the unit belongs to no table. The unit must be
    // set.
    TL1OPascalSymbolTable_ClassOrInterface* GetAncestor() const override;

    // The highest visibility (0 private to 4 automated) the output being
    // built shows; set by the build, not stored.
    std::uint8_t MaxVisibility = 2;
};

class TL1OPascalSymbolTable_Interface : public TL1OPascalSymbolTable_Class {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Interface";

    std::string_view ClassName() const override { return kClassName; }
    // The interface entry of the ancestor name in the merged interface list.
    TL1OPascalSymbolTable_ClassOrInterface* GetAncestor() const override;
};

class TL1OPascalSymbolTable_Routine : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Routine";

    std::string_view ClassName() const override { return kClassName; }

    // Not stored.
    TL1OPascalSymbolTable_Unit* Unit = nullptr;
};

class TL1OPascalSymbolTable_OtherType : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_OtherType";
    std::string_view ClassName() const override { return kClassName; }
};

class TL1OPascalSymbolTable_Variable : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Variable";
    std::string_view ClassName() const override { return kClassName; }
};

class TL1OPascalSymbolTable_Constant : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Constant";
    std::string_view ClassName() const override { return kClassName; }
};

class TL1OPascalSymbolTable_ResourceString : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_ResourceString";
    std::string_view ClassName() const override { return kClassName; }
};

class TL1OPascalSymbolTable_Unit : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable_Unit";

    TL1OPascalSymbolTable_Unit();
    ~TL1OPascalSymbolTable_Unit() override;

    std::string_view ClassName() const override { return kClassName; }
    // Writing sorts the seven lists first; then the name and the lists as
    // medium keyed lists: interfaces, classes, routines, other types,
    // variables, constants, resource strings. Reading sets the unit of the
    // class, interface and routine entries.
    void ReadWrite(IqsFiler& filer) override;

    // A new entry appended to the list of its kind; duplicates are not
    // checked.
    TL1OPascalSymbolTable_Class* AddClass(const std::string& name);
    TL1OPascalSymbolTable_Interface* AddInterface(const std::string& name);
    TL1OPascalSymbolTable_Routine* AddRoutine(const std::string& name);
    TL1OPascalSymbolTable_OtherType* AddOtherType(const std::string& name);
    TL1OPascalSymbolTable_Variable* AddVariable(const std::string& name);
    TL1OPascalSymbolTable_Constant* AddConstant(const std::string& name);
    TL1OPascalSymbolTable_ResourceString* AddResourceString(const std::string& name);

    int ClassCount() const { return classes_->Count(); }
    TL1OPascalSymbolTable_Class* GetClass(int index) const;
    int InterfaceCount() const { return interfaces_->Count(); }
    TL1OPascalSymbolTable_Interface* GetInterface(int index) const;
    int RoutineCount() const { return routines_->Count(); }
    TL1OPascalSymbolTable_Routine* GetRoutine(int index) const;
    // The routine list holds the name (ignoring case).
    bool HasRoutine(std::string_view name) const;

    // The names with their entries.
    const TStringList& Interfaces() const { return *interfaces_; }
    const TStringList& Classes() const { return *classes_; }
    const TStringList& Routines() const { return *routines_; }
    const TStringList& OtherTypes() const { return *otherTypes_; }
    const TStringList& Variables() const { return *variables_; }
    const TStringList& Constants() const { return *constants_; }
    const TStringList& ResourceStrings() const { return *resourceStrings_; }

    // The owning table; not stored.
    TL1OPascalSymbolTable* Table = nullptr;

private:
    TOwnedNameList interfaces_;
    TOwnedNameList classes_;
    TOwnedNameList routines_;
    TOwnedNameList otherTypes_;
    TOwnedNameList variables_;
    TOwnedNameList constants_;
    TOwnedNameList resourceStrings_;
};

}  // namespace vessaro
