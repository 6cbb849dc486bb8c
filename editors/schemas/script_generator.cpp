// Writes the colouring script of a schema line by line, CR LF throughout.

#include "editors/schemas/script_generator.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

// Builds a script text by joining fixed sections with lines derived from a schema.
// BuildEquivalenceClasses groups the element types first, and GenerateSchemaScript then names and
// numbers everything by a class's position in that list and by its representative. The defines,
// words, map lines and state changes must therefore all come from the same class list, or their
// names would not meet.
const char* const kCrLf = "\r\n";

// Types with a blank in their name get neither a class nor a word. Both loops over the schema must
// skip them alike, since a type without a class would give an index past the end of the list.
bool IsPseudoType(const TSGML_DTD_Element& type) { return type.Name.find(' ') != std::string::npos; }

std::string AttributeKey(const TSGML_DTD_Element& type) {
    std::string key;
    // The blank after each name keeps the borders visible: `ab`, `c` and `a`, `bc` give different
    // keys. Types without attributes share the empty key.
    for (int i = 0; i < type.GetAttributeDefCount(); ++i) key += type.GetAttributeDef(i)->Name + " ";
    return key;
}

std::string Quoted(const std::string& name) {
    std::string out = "'";
    for (char c : name) {
        out += c;
        // A quote inside the name is doubled, so `a'b` becomes 'a''b'.
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Members are compared by pointer, so `type` must come from the same schema object the classes
// were built from.
size_t ClassIndexOf(const std::vector<ElementEquivalenceClass>& classes, const TSGML_DTD_Element* type) {
    for (size_t i = 0; i < classes.size(); ++i)
        if (std::find(classes[i].members.begin(), classes[i].members.end(), type) != classes[i].members.end())
            return i;
    return classes.size();
}

}  // namespace

const std::array<const char*, kSectionCount>& ScriptSectionNames() {
    // The order must follow the ScriptSection enum, whose values serve as indexes.
    static const std::array<const char*, kSectionCount> names = {
        "MacroDefs", "Statedefines", "Header", "Language", "Words", "WordsEnd",
        "Handler", "Tokens", "Effects", "Map", "States", "Commands"};
    return names;
}

std::vector<ElementEquivalenceClass> BuildEquivalenceClasses(const TSGML_DTD& schema) {
    std::vector<ElementEquivalenceClass> classes;
    for (int i = 0; i < schema.GetElementTypeCount(); ++i) {
        const TSGML_DTD_Element* type = schema.GetElementType(i);
        if (!type || IsPseudoType(*type)) continue;
        std::string key = AttributeKey(*type);
        auto found = std::find_if(classes.begin(), classes.end(),
                                  [&](const ElementEquivalenceClass& c) { return SameText(c.key, key); });
        if (found == classes.end()) {
            classes.push_back({key, {}});
            found = classes.end() - 1;
        }
        found->members.push_back(type);
    }
    // Sorting decides the representative: members met as `td`, `body` are represented by `body`.
    // Names that compare equal stay in schema order.
    for (auto& c : classes)
        std::stable_sort(c.members.begin(), c.members.end(), [](const TSGML_DTD_Element* a, const TSGML_DTD_Element* b) {
            return CompareText(a->Name, b->Name) < 0;
        });
    return classes;
}

std::string ScriptIdentifier(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == ' ' || c == '-' || c == '.' || c == ':') c = '_';
    return out;
}

std::string PadScriptField(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    std::string out = text.substr(begin, end - begin);
    if (out.size() < 25) out.append(25 - out.size(), ' ');
    return out;
}

std::string GenerateSchemaScript(const TSGML_DTD& schema, const ScriptSections& sections, const std::string& dateText) {
    std::vector<ElementEquivalenceClass> classes = BuildEquivalenceClasses(schema);
    auto rep = [&](size_t i) { return ScriptIdentifier(classes[i].Representative()->Name); };
    const auto& s = sections.texts;
    std::string out;
    out += s[kSectionHeader];
    out += "* Schema : " + schema.Name + kCrLf;
    out += " * Date   : " + dateText;
    out += kCrLf;
    out += std::string("----------------------------*/") + kCrLf;
    out += s[kSectionMacroDefs];
    for (size_t i = 0; i < classes.size(); ++i) {
        // Each class takes two numbers in a row: class 0 gets 60 and 61, class 1 gets 62 and 63.
        out += "#define ht_TAGNAME_" + PadScriptField(rep(i)) + " " + std::to_string(60 + 2 * i) + kCrLf;
        out += "#define ht_ATTRIBUTE_IN_TAG_" + PadScriptField(rep(i)) + " " + std::to_string(61 + 2 * i) + kCrLf;
    }
    out += s[kSectionStatedefines];
    for (size_t i = 0; i < classes.size(); ++i)
        out += "#define ss_IN_TAG_" + PadScriptField(rep(i)) + " " + std::to_string(5 + i) + kCrLf;
    out += s[kSectionLanguage];
    out += s[kSectionWords];
    for (int t = 0; t < schema.GetElementTypeCount(); ++t) {
        const TSGML_DTD_Element* type = schema.GetElementType(t);
        if (!type || IsPseudoType(*type)) continue;
        size_t c = ClassIndexOf(classes, type);
        out += std::string("/* ") + kCrLf + " ---- " + type->Name + " ----" + kCrLf + "*/" + kCrLf;
        out += PadScriptField(Quoted(type->Name)) + " _non_alpha_       " + PadScriptField("ht_TAGNAME_" + rep(c)) +
               " [ss_INTAG]" + kCrLf;
        // Attribute words are written once per class, under its representative. Other members get
        // at most a note, as their tag constant already leads to the shared state.
        if (classes[c].Representative() != type) {
            if (type->GetAttributeDefCount() > 0)
                out += "/* Same attributes as: " + classes[c].Representative()->Name + " ----*/" + kCrLf;
            continue;
        }
        // Here `type` is the representative, so this state name is the one defined for the class
        // above.
        for (int a = 0; a < type->GetAttributeDefCount(); ++a)
            out += PadScriptField(Quoted(type->GetAttributeDef(a)->Name)) +
                   " _non_alpha_       ht_ATTRIBUTENAME      [ss_IN_TAG_" + ScriptIdentifier(type->Name) + "]" + kCrLf;
    }
    for (ScriptSection section : {kSectionWordsEnd, kSectionHandler, kSectionTokens, kSectionEffects, kSectionMap})
        out += s[section];
    for (size_t i = 0; i < classes.size(); ++i)
        out += PadScriptField("ht_TAGNAME_" + rep(i)) + " ht_TAGNAME" + kCrLf;
    out += s[kSectionStates];
    out += kCrLf;
    // The end of a tag clears the state of every class, whichever tag was open.
    out += "ht_TAGEND" + std::string(21, ' ') + "(-[ss_INTAG ss_ATTRIBUTES";
    for (size_t i = 0; i < classes.size(); ++i) {
        out += " ss_IN_TAG_" + rep(i);
        // The list breaks after classes 0, 5, 10 and so on, to keep lines short.
        if (i % 5 == 0) out += kCrLf + std::string(13, ' ');
    }
    out += std::string("])") + kCrLf;
    // A tag name swaps ss_INTAG for its class's state, which is the state the attribute words
    // above are tied to.
    for (size_t i = 0; i < classes.size(); ++i)
        out += PadScriptField("ht_TAGNAME_" + rep(i)) + " (+[ss_IN_TAG_" + rep(i) + ", ss_ATTRIBUTES] -[ss_INTAG])" +
               kCrLf;
    out += s[kSectionCommands];
    return out;
}

}  // namespace vessaro
