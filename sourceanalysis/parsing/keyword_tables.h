#pragma once
// The fixed vocabulary of the Object Pascal analyser: keyword tables with a
// perfect hash, the compiler-directive names and the operators. The tables
// are process-wide and immutable, made on first use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

// A keyword table addressed by a computed slot number; every keyword is
// stored in the slot equal to its hash, so a look-up is one hash and at most
// one comparison.
class TqsHashTable : public TObject {
public:
    // Clears all weights, then gives each character its weight; when not
    // case-sensitive both ASCII cases of a letter get it.
    void SetCharWeights(std::string_view chars, const std::vector<int>& weights, bool caseSensitive);
    // slotCount + 1 empty slots, then words[i] with objects[i] in slot slots[i]
    // (0..slotCount, else EListError).
    void LoadSlots(int slotCount, const std::vector<std::string>& words, const std::vector<int>& slots,
                   const std::vector<int>& objects);
    // Compares with the word of the hashed slot ignoring ASCII case.
    bool Find(std::string_view word);
    virtual std::int64_t Hash(std::string_view word) const;

    int SlotCount() const { return static_cast<int>(slots_.size()); }
    const std::string& SlotWord(int slot) const { return slots_.at(static_cast<size_t>(slot)).first; }
    std::int64_t LastProbedSlot() const { return probed_; }
    int FoundObject() const { return found_; }

protected:
    int Weight(char c) const { return weights_[static_cast<unsigned char>(c)]; }

private:
    std::vector<std::pair<std::string, int>> slots_;
    std::array<int, 256> weights_{};
    std::int64_t probed_ = -1;
    int found_ = -1;
};

// Hashes the first character and the one at position min(length, P).
class TqsHashTable2 : public TqsHashTable {
public:
    explicit TqsHashTable2(int positionLimit) : positionLimit_(positionLimit) {}
    std::int64_t Hash(std::string_view word) const override;

private:
    int positionLimit_;
};

inline constexpr int kReservedWordCount = 65;
inline constexpr int kDirectiveCount = 42;

// Reserved-word identifiers (alphabetical order).
enum ReservedWordId : std::uint8_t {
    rwAnd, rwArray, rwAs, rwAsm, rwBegin, rwCase, rwClass, rwConst, rwConstructor, rwDestructor,
    rwDispinterface, rwDiv, rwDo, rwDownto, rwElse, rwEnd, rwExcept, rwExports, rwFile, rwFinalization,
    rwFinally, rwFor, rwFunction, rwGoto, rwIf, rwImplementation, rwIn, rwInherited, rwInitialization,
    rwInterface, rwIs, rwLabel, rwLibrary, rwMod, rwNil, rwNot, rwObject, rwOf, rwOr, rwOut, rwPacked,
    rwProcedure, rwProgram, rwProperty, rwRaise, rwRecord, rwRepeat, rwResourcestring, rwSet, rwShl, rwShr,
    rwString, rwStringresource, rwThen, rwThreadvar, rwTo, rwTry, rwType, rwUnit, rwUntil, rwUses, rwVar,
    rwWhile, rwWith, rwXor
};

// Directive identifiers (alphabetical order).
enum Directive : std::uint8_t {
    drAbsolute, drAbstract, drAssembler, drAutomated, drCdecl, drDefault, drDeprecated, drDispid, drDynamic,
    drExperimental, drExport, drExternal, drFar, drForward, drImplements, drIndex, drInline, drMessage, drName,
    drNear, drNodefault, drOverload, drOverride, drPascal, drPlatform, drPrivate, drProtected, drPublic,
    drPublished, drRead, drReadonly, drRegister, drReintroduce, drResident, drSafecall, drStatic, drStdcall,
    drStored, drStrict, drVirtual, drWrite, drWriteonly
};

// Kinds of compiler directives, by the first word after the '$'.
enum CompilerDirectiveKind : std::uint8_t {
    cdDefine = 0,
    cdElse = 1,
    cdEndif = 2,
    cdElseIf = 3,
    cdI = 4,  // never produced: "I" is cdInclude
    cdIf = 5,
    cdIfDef = 6,
    cdIfEnd = 7,
    cdIfnDef = 8,
    cdIfOpt = 9,
    cdInclude = 10,
    cdUnDef = 11,
    cdUninteresting = 12
};

// In any letter case.
bool IsReservedWord(std::string_view text, int& id);
bool IsDirective(std::string_view text, int& id);
std::string GetReservedWordText(int id);
std::string GetDirectiveText(int id);
std::uint8_t GetCompilerDirectiveKind(std::string_view name);
bool IsOperator(std::string_view text);

// The process-wide tables.
TqsHashTable& ReservedWordTable();
TqsHashTable& DirectiveTable();

// The same words as immutable indexes the lexer asks once per word, from any
// thread (keyword_index.h).
class TqsKeywordIndex;
const TqsKeywordIndex& ReservedWordIndex();
const TqsKeywordIndex& DirectiveIndex();

}  // namespace vessaro
