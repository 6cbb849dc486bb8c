#pragma once
// Unit-level declarations other than classes, interfaces and routines, and
// the entries of uses clauses.

#include <cstdint>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"

namespace vessaro {

class TOPascal_Constant : public TOPascal_UnitLevelNamedSemanticObjectWithDeclaration {
public:
    static constexpr std::string_view kClassName = "TOPascal_Constant";
    std::string_view ClassName() const override { return kClassName; }
};

class TOPascal_VariableDeclaration : public TOPascal_UnitLevelNamedSemanticObjectWithDeclaration {
public:
    static constexpr std::string_view kClassName = "TOPascal_VariableDeclaration";
    std::string_view ClassName() const override { return kClassName; }
};

// A type that is neither a class, an interface nor an event type.
class TOPascal_OtherType : public TOPascal_UnitLevelNamedSemanticObjectWithDeclaration {
public:
    static constexpr std::string_view kClassName = "TOPascal_OtherType";
    static constexpr std::uint8_t kRecordType = 0;
    static constexpr std::uint8_t kOtherKind = 1;

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    std::uint8_t KindFlag = kRecordType;
};

class TOPascal_ResourceString : public TOPascal_UnitLevelNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_ResourceString";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;
    std::string GetDeclarationText() const override { return Value; }

    std::string Value;
};

// A method-pointer type: procedure ... of object or function ... of object.
class TOPascal_EventType : public TOPascal_UnitLevelNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_EventType";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    // 1 for a procedure type, 0 for a function type.
    std::uint8_t IsProcedure = 0;
    std::string ResultType;
    std::string Parameters;
};

// One entry of a uses clause.
class TOPascal_UnitName : public TqsPersistentNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_UnitName";

    std::string_view ClassName() const override { return kClassName; }
    TqsDocumentedPersistentObject* GetOwner() const override { return nullptr; }
};

}  // namespace vessaro
