#pragma once
// Routines and methods: one overload each, gathered by name into groups
// (opascal_groups.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"

namespace vessaro {

class TOPascal_RoutineOrMethodGroup;

// The codes are part of the stored form.
enum class TOPascal_RoutineKind : std::uint8_t {
    Function = 0,
    Procedure = 1,
    Constructor = 2,
    Destructor = 3,
    ClassFunction = 4,
    ClassProcedure = 5,
    ClassConstructor = 6,
};

enum class TOPascal_Binding : std::uint8_t { Static = 0, Virtual = 1, Dynamic = 2, Message = 3, Override = 4 };

enum class TOPascal_CallingConvention : std::uint8_t {
    None = 0,
    Register = 1,
    Pascal = 2,
    Cdecl = 3,
    Stdcall = 4,
    Safecall = 5,
};

// Ordered: automated counts above published.
enum class TOPascal_Visibility : std::uint8_t { Private = 0, Protected = 1, Public = 2, Published = 3, Automated = 4 };

// A set of visibility codes 0 to 4.
class TOPascal_Visibilities {
public:
    constexpr TOPascal_Visibilities() = default;
    constexpr TOPascal_Visibilities(std::initializer_list<TOPascal_Visibility> visibilities) {
        for (TOPascal_Visibility v : visibilities) bits_ |= Bit(v);
    }
    constexpr bool Contains(TOPascal_Visibility v) const { return (bits_ & Bit(v)) != 0; }

private:
    static constexpr std::uint8_t Bit(TOPascal_Visibility v) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(v) < 8 ? 1u << static_cast<unsigned>(v) : 0u);
    }
    std::uint8_t bits_ = 0;
};

// "function" ... "class constructor"; only the low 7 bits count, another
// value is an assertion failure.
std::string GetRoutineKindText(std::uint8_t kind);
// "Private" ... "Automated", likewise.
std::string GetVisibilityText(std::uint8_t visibility);

class TOPascal_RoutineOrMethod : public TqsDocumentedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineOrMethod";

    std::string_view ClassName() const override { return kClassName; }
    // The key among the group's overloads: the signature.
    std::string GetName() const override { return Signature; }
    void ReadWrite(IqsFiler& filer) override;
    TqsDocumentedPersistentObject* GetOwner() const override;

    // The routine's name: its group's name (the group must be set).
    std::string GetRoutineName() const;
    // The name of the group's unit (group and unit must be set).
    std::string GetUnitName() const;
    // The group's unit or type.
    TqsDocumentedPersistentObject* GetGroupOwner() const;
    // Adds a deprecated tag unless there is one.
    void MarkDeprecated();

    // Position in the group when added.
    std::uint16_t OverloadIndex = 0;
    TOPascal_RoutineOrMethodGroup* Group = nullptr;
    bool IsOverload = false;
    TOPascal_RoutineKind Kind = TOPascal_RoutineKind::Function;
    std::string ResultType;
    // The parameter list as written, groups joined by "; ".
    std::string Parameters;
    // The parameter types alone, joined by "@".
    std::string Signature;
    // Stored, always empty.
    std::string Reserved;
    // The implementation text once attached; not stored.
    std::string Body;
};

class TOPascal_Routine : public TOPascal_RoutineOrMethod {
public:
    static constexpr std::string_view kClassName = "TOPascal_Routine";
    std::string_view ClassName() const override { return kClassName; }
};

class TOPascal_Method : public TOPascal_RoutineOrMethod {
public:
    static constexpr std::string_view kClassName = "TOPascal_Method";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    // A binding other than static, or abstract.
    bool IsNonStatic() const { return Binding != TOPascal_Binding::Static || IsAbstract; }
    bool IsVirtual() const { return Binding == TOPascal_Binding::Virtual; }
    bool IsDynamic() const { return Binding == TOPascal_Binding::Dynamic; }
    bool IsMessage() const { return Binding == TOPascal_Binding::Message; }
    bool IsOverride() const { return Binding == TOPascal_Binding::Override; }

    TOPascal_Binding Binding = TOPascal_Binding::Static;
    TOPascal_CallingConvention CallingConvention = TOPascal_CallingConvention::None;
    bool IsAbstract = false;
    bool IsReintroduced = false;
    // The expression after message.
    std::string MessageExpression;
    TOPascal_Visibility Visibility = TOPascal_Visibility::Private;
};

}  // namespace vessaro
