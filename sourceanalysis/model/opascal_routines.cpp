/*
 * Stores routines and methods and answers questions about them through the group they belong to. A
 * routine holds no name or unit of its own: both are fetched through Group, which is not filed and
 * must be set again after reading. A method's stored form is the routine's followed by its own
 * fields.
 */
#include "sourceanalysis/model/opascal_routines.h"

#include <array>

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";

// Indexed by the stored kind code, so the order must match TOPascal_RoutineKind.
constexpr std::array<const char*, 7> kRoutineKindTexts = {
    "function",       "procedure",       "constructor",      "destructor",
    "class function", "class procedure", "class constructor"};

constexpr std::array<const char*, 5> kVisibilityTexts = {"Private", "Protected", "Public", "Published",
                                                          "Automated"};

constexpr std::uint8_t kAbstractFlag = 1;
constexpr std::uint8_t kReintroducedFlag = 2;

}  // namespace

std::string GetRoutineKindText(std::uint8_t kind) {
    // Bit 7 is masked off before the lookup: 0x83 gives 3, "destructor", while 0x87 gives 7 and
    // fails the assertion.
    const unsigned code = kind & 0x7F;
    QS_ASSERT(code < kRoutineKindTexts.size(), kUnit);
    return kRoutineKindTexts[code];
}

std::string GetVisibilityText(std::uint8_t visibility) {
    const unsigned code = visibility & 0x7F;
    QS_ASSERT(code < kVisibilityTexts.size(), kUnit);
    return kVisibilityTexts[code];
}

void TOPascal_RoutineOrMethod::ReadWrite(IqsFiler& filer) {
    TqsDocumentedPersistentObject::ReadWrite(filer);
    filer.HandleWord(OverloadIndex);
    HandleByteEnum(filer, Kind);
    filer.HandleShortString(ResultType);
    filer.HandleMediumString(Parameters);
    filer.HandleMediumString(Signature);
    filer.HandleBoolean(IsOverload);
    filer.HandleShortString(Reserved);
}

TqsDocumentedPersistentObject* TOPascal_RoutineOrMethod::GetOwner() const { return Group; }

std::string TOPascal_RoutineOrMethod::GetRoutineName() const {
    QS_ASSERT(Group != nullptr, kUnit);
    return Group->Name;
}

std::string TOPascal_RoutineOrMethod::GetUnitName() const {
    QS_ASSERT(Group != nullptr, kUnit);
    const TOPascal_Unit* unit = Group->GetUnit();
    QS_ASSERT(unit != nullptr, kUnit);
    return unit->Name;
}

TqsDocumentedPersistentObject* TOPascal_RoutineOrMethod::GetGroupOwner() const {
    // Unlike the name lookups above, this accepts a missing group and returns null.
    return Group ? Group->GetOwner() : nullptr;
}

void TOPascal_RoutineOrMethod::MarkDeprecated() {
    TJavaDocTags* tags = GetOrCreateDocTags();
    // The check makes repeated calls harmless.
    if (!tags->HasTag(TJavaDocTagType::Deprecated)) tags->AddNewTag(TJavaDocTagType::Deprecated);
}

void TOPascal_Method::ReadWrite(IqsFiler& filer) {
    TOPascal_RoutineOrMethod::ReadWrite(filer);
    HandleByteEnum(filer, Binding);
    HandleByteEnum(filer, CallingConvention);
    // Both booleans share one stored byte: abstract and reintroduced together give 3. The byte is
    // packed before the call and unpacked after it, so the same code serves writing, where the
    // values come back unchanged, and reading.
    std::uint8_t flags = (IsAbstract ? kAbstractFlag : 0) | (IsReintroduced ? kReintroducedFlag : 0);
    filer.HandleByte(flags);
    IsAbstract = (flags & kAbstractFlag) != 0;
    IsReintroduced = (flags & kReintroducedFlag) != 0;
    filer.HandleString(MessageExpression);
    HandleByteEnum(filer, Visibility);
}

}  // namespace vessaro
