#pragma once
// Named objects of the semantic model and the bases of the unit-level
// declarations.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/persistence/filer.h"
#include "sourceanalysis/doctags/documented_object.h"

namespace vessaro {

class TOPascal_Unit;

// Reads or writes a byte-sized enumeration.
template <class E>
void HandleByteEnum(IqsFiler& filer, E& value) {
    auto byte = static_cast<std::uint8_t>(value);
    filer.HandleByte(byte);
    value = static_cast<E>(byte);
}

class TqsPersistentNamedSemanticObject : public TqsDocumentedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsPersistentNamedSemanticObject";

    std::string_view ClassName() const override { return kClassName; }
    std::string GetName() const override { return Name; }
    // Tags, then the name as a short string.
    void ReadWrite(IqsFiler& filer) override;

    std::string Name;
};

class TOPascal_NamedSemanticObject : public TqsPersistentNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_NamedSemanticObject";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    virtual std::string GetDeclarationText() const { return {}; }
    // The declaring unit.
    virtual TOPascal_Unit* GetUnit() const = 0;

    // The hint directive deprecated followed the declaration.
    bool DeprecatedHint = false;
};

class TOPascal_UnitLevelNamedSemanticObject : public TOPascal_NamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_UnitLevelNamedSemanticObject";

    std::string_view ClassName() const override { return kClassName; }
    TqsDocumentedPersistentObject* GetOwner() const override;
    TOPascal_Unit* GetUnit() const override { return Unit; }

    // The declaring unit; not owned, not stored.
    TOPascal_Unit* Unit = nullptr;
};

class TOPascal_UnitLevelNamedSemanticObjectWithDeclaration : public TOPascal_UnitLevelNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_UnitLevelNamedSemanticObjectWithDeclaration";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;
    std::string GetDeclarationText() const override { return Declaration; }

    // As the parser captured it.
    std::string Declaration;
};

}  // namespace vessaro
