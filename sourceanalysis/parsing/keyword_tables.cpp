/*
 * Turns words of source text into small ids by a perfect hash: two character weights plus the
 * length name one slot, and one comparison settles the match. The word lists fix the ids and the
 * weight constants fix the slots. Both feed two structures, per-thread tables that remember their
 * last probe and shared const indexes that keep no such state. Compiler-directive names and
 * operators do without the hash and use a linear scan and a binary search.
 */
#include "sourceanalysis/parsing/keyword_tables.h"

#include <algorithm>
#include <memory>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/parsing/keyword_index.h"

namespace vessaro {

namespace {

// A word's position is its id, so the order must match ReservedWordId and the length
// kReservedWordCount. A changed word also needs weights that still give every word its own slot.
const std::vector<std::string>& ReservedWords() {
    static const std::vector<std::string> words = {
        "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor",
        "dispinterface", "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization",
        "finally", "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization",
        "interface", "is", "label", "library", "mod", "nil", "not", "object", "of", "or", "out", "packed",
        "procedure", "program", "property", "raise", "record", "repeat", "resourcestring", "set", "shl", "shr",
        "string", "stringresource", "then", "threadvar", "to", "try", "type", "unit", "until", "uses", "var",
        "while", "with", "xor"};
    return words;
}

// The order is tied to Directive and the length to kDirectiveCount in the same way.
const std::vector<std::string>& Directives() {
    static const std::vector<std::string> words = {
        "absolute", "abstract", "assembler", "automated", "cdecl", "default", "deprecated", "dispid", "dynamic",
        "experimental", "export", "external", "far", "forward", "implements", "index", "inline", "message", "name",
        "near", "nodefault", "overload", "override", "pascal", "platform", "private", "protected", "public",
        "published", "read", "readonly", "register", "reintroduce", "resident", "safecall", "static", "stdcall",
        "stored", "strict", "virtual", "write", "writeonly"};
    return words;
}

// The weights that make each table's hash a minimal perfect hash of its
// words; both hash the first character and the one at position
// min(length, kKeywordHashPosition).
constexpr int kKeywordHashPosition = 6;

struct KeywordWeights {
    const char* chars;
    std::vector<int> weights;
};

// With these weights "resourcestring" gets 14 - 7 - 7 = 0 and "in" gets 2 + 23 + 39 = 64, the two
// ends of the range the 65 words fill.
const KeywordWeights kReservedWordWeights = {
    "abcdefghilmnoprstuvwxy", {-3, 6, 21, 4, 10, 27, 27, 15, 23, 12, 6, 39, 32, 47, -7, 6, 2, 16, 13, 34, 18, 5}};
const KeywordWeights kDirectiveWeights = {
    "abcdefgilmnoprstuvwx", {3, -6, 24, -3, -6, 31, 41, 18, 0, -8, 14, 15, 4, 1, -2, 21, 6, -3, 9, 13}};

// Each word goes into the slot of its own hash, which the weights make a
// minimal perfect hash.
void LoadKeywords(TqsHashTable& table, int slotCount, const std::vector<std::string>& words) {
    std::vector<int> slots, ids;
    for (size_t i = 0; i < words.size(); ++i) {
        // Hash is virtual, so this uses the table's own formula, the same one Find will apply.
        slots.push_back(static_cast<int>(table.Hash(words[i])));
        ids.push_back(static_cast<int>(i));
    }
    table.LoadSlots(slotCount, words, slots, ids);
}

// Leaves id untouched when the word is not found.
bool FindIn(TqsHashTable& table, std::string_view text, int& id) {
    if (!table.Find(text)) return false;
    id = table.FoundObject();
    return true;
}

}  // namespace

void TqsHashTable::SetCharWeights(std::string_view chars, const std::vector<int>& weights, bool caseSensitive) {
    QS_ASSERT(chars.size() == weights.size(), "QS_HashTable");
    // Characters not listed weigh 0, and nothing remains from an earlier call.
    weights_.fill(0);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (caseSensitive) {
            weights_[static_cast<unsigned char>(chars[i])] = weights[i];
        } else {
            weights_[static_cast<unsigned char>(UpCaseChar(chars[i]))] = weights[i];
            weights_[static_cast<unsigned char>(LowCaseChar(chars[i]))] = weights[i];
        }
    }
}

void TqsHashTable::LoadSlots(int slotCount, const std::vector<std::string>& words, const std::vector<int>& slots,
                             const std::vector<int>& objects) {
    QS_ASSERT(words.size() == slots.size() && words.size() == objects.size(), "QS_HashTable");
    // slotCount is the highest valid slot number, not the size. Slot numbers must be distinct, as
    // a later word replaces an earlier one in the same slot.
    slots_.assign(static_cast<size_t>(slotCount) + 1, {});
    for (size_t i = 0; i < words.size(); ++i) {
        if (slots[i] < 0 || slots[i] > slotCount)
            throw EListError("List index out of bounds (" + std::to_string(slots[i]) + ")");
        slots_[static_cast<size_t>(slots[i])] = {words[i], objects[i]};
    }
}

std::int64_t TqsHashTable::Hash(std::string_view word) const {
    if (word.empty()) return 0;
    return std::int64_t{Weight(word.front())} + Weight(word.back()) + static_cast<std::int64_t>(word.size());
}

std::int64_t TqsHashTable2::Hash(std::string_view word) const {
    if (word.empty()) return 0;
    // Short words use their last character, and the lower bound of 1 keeps the index valid for a
    // limit of 0 or less. For "interface" the sixth character counts: 9 + 23 + 27 = 59.
    const size_t position = std::min(word.size(), static_cast<size_t>(std::max(positionLimit_, 1)));
    return static_cast<std::int64_t>(word.size()) + Weight(word.front()) + Weight(word[position - 1]);
}

bool TqsHashTable::Find(std::string_view word) {
    probed_ = Hash(word);
    // Arbitrary words can hash outside the table: among the reserved words "rr" gives -12 and "pp"
    // gives 96.
    if (probed_ < 0 || probed_ >= SlotCount()) return false;
    const auto& slot = slots_[static_cast<size_t>(probed_)];
    // A valid slot proves nothing yet: "foo" hashes to 62, the slot of "finalization". On a miss
    // found_ keeps the id of the last hit, so FoundObject counts only after Find returned true.
    if (!SameText(slot.first, word)) return false;
    found_ = slot.second;
    return true;
}

// One table per thread: a look-up keeps its probe and find in the table,
// and the work threads of a build colour code at once.
TqsHashTable& ReservedWordTable() {
    thread_local const std::unique_ptr<TqsHashTable2> table = [] {
        auto t = std::make_unique<TqsHashTable2>(kKeywordHashPosition);
        // The weights must come before LoadKeywords; without them the hash is just the length, and
        // "as" and "do" would share slot 2.
        t->SetCharWeights(kReservedWordWeights.chars, kReservedWordWeights.weights, false);
        LoadKeywords(*t, kReservedWordCount, ReservedWords());
        return t;
    }();
    return *table;
}

TqsHashTable& DirectiveTable() {
    thread_local const std::unique_ptr<TqsHashTable2> table = [] {
        auto t = std::make_unique<TqsHashTable2>(kKeywordHashPosition);
        t->SetCharWeights(kDirectiveWeights.chars, kDirectiveWeights.weights, false);
        LoadKeywords(*t, kDirectiveCount, Directives());
        return t;
    }();
    return *table;
}

bool IsReservedWord(std::string_view text, int& id) { return FindIn(ReservedWordTable(), text, id); }

bool IsDirective(std::string_view text, int& id) { return FindIn(DirectiveTable(), text, id); }

// One instance serves all threads: its initialization runs once, and Find changes nothing.
const TqsKeywordIndex& ReservedWordIndex() {
    static const TqsKeywordIndex index(kReservedWordWeights.chars, kReservedWordWeights.weights,
                                       kKeywordHashPosition, ReservedWords());
    return index;
}

const TqsKeywordIndex& DirectiveIndex() {
    static const TqsKeywordIndex index(kDirectiveWeights.chars, kDirectiveWeights.weights, kKeywordHashPosition,
                                       Directives());
    return index;
}

// An id outside the list, negative ones included, makes at() throw std::out_of_range.
std::string GetReservedWordText(int id) { return ReservedWords().at(static_cast<size_t>(id)); }

std::string GetDirectiveText(int id) { return Directives().at(static_cast<size_t>(id)); }

std::uint8_t GetCompilerDirectiveKind(std::string_view name) {
    static const std::pair<std::string_view, std::uint8_t> kinds[] = {
        {"Define", cdDefine}, {"Else", cdElse},   {"Endif", cdEndif},     {"ElseIf", cdElseIf},
        {"If", cdIf},         {"IfDef", cdIfDef}, {"IfEnd", cdIfEnd},     {"IfnDef", cdIfnDef},
        {"IfOpt", cdIfOpt},   {"I", cdInclude},   {"Include", cdInclude}, {"UnDef", cdUnDef}};
    // Whole names are compared, so "IfDef" is not taken for "If" and the order of the entries does
    // not matter.
    for (const auto& [text, kind] : kinds)
        if (SameText(name, text)) return kind;
    return cdUninteresting;
}

bool IsOperator(std::string_view text) {
    static const std::vector<std::string> operators = [] {
        std::vector<std::string> list = {"*",  "/",   "div", "mod", "and", "shl", "shr", "as", "+",  "-",
                                         "or", "xor", "<",   "<=",  ">",   ">=",  "=",   "<>", "in", "is"};
        // The binary search below needs this order, made by the same comparison; the list itself
        // is not written in sorted order. Words missing from it, such as "not", are no operators
        // here.
        std::sort(list.begin(), list.end(),
                  [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        return list;
    }();
    return std::binary_search(operators.begin(), operators.end(), std::string(text),
                              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

}  // namespace vessaro
