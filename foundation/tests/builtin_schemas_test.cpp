/*
 * Checks the two built-in markup schemas against tables that describe their element types in a
 * short text notation. Helpers turn a TSGML_DTD_Element into the same notation, so a mismatch
 * shows up as two readable strings. ExpectTypesAsListed compares in both directions: the rows must
 * be found in the schema, and the schema may hold no type beyond the rows except its root. The
 * remaining tests cover the shared inline elements with and without xJump, which elements may
 * nest, and two behaviours of built documents: finding TOC elements and normalizing whitespace.
 */
#include "foundation/markup/builtin_schemas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/document_element.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// One element type as listed: content kind, BlocksImplicitEnd, breaks and
// whitespace modes; attributes sorted by name ("!" required, "?=" implied
// with a default, "=" default, values in parentheses); allowed children;
// TOC, IsCollection, deprecation, templates and display-name rules.
struct Row {
    // Must have the exact spelling of the definition. The look-up also finds a type under another
    // letter case, so the name is compared once more after it.
    const char* name;
    // In "mixed 1 1001 201" the type blocks an implicit end, has breaks before its start tag and
    // after its end tag but none inside, and has EdgeWhitespaceMode 2, PreserveWhitespace 0 and
    // IsBlock 1.
    const char* layout;
    // In "B?=0 G?=0 Name R?=0" the attributes B, G and R are implied with the default 0, while
    // Name is implied without one.
    const char* attributes;
    // Compared as a set, so order and letter case do not matter. "—" means that the type has no
    // list at all, which differs from "none", a list without entries.
    const char* children;
    // The parts must stand in the order in which Notes() adds them and be joined by "; ", because
    // the whole string is compared.
    const char* notes;
};

// A new element type needs a row here, since ExpectTypesAsListed reports types without one. Rows
// are looked up by name, so their order is free, but the attributes inside a row must follow the
// order of the definitions.
const Row kHelpSourceTypes[] = {
    {"A", "mixed 0 0000 000", "Class HRef Methods Name Rel Rev Target Title URN", "RAW, B, I, IMG, BR", "display attribute Title; display attribute Name"},
    {"B", "mixed 1 0000 000", "", "common set minus B", ""},
    {"BH", "mixed 1 1001 201", "", "common set minus BH", ""},
    {"Big", "mixed 1 0000 000", "", "common set minus Big", ""},
    {"Body", "mixed 1 1001 201", "", "common set", ""},
    {"Br", "empty 0 0001 001", "", "—", ""},
    {"BrowseSequence", "empty 0 0000 000", "Name!", "—", "display attribute Name"},
    {"Button", "empty 0 0000 000", "Caption Macro", "—", "display attribute Caption"},
    {"Caption", "mixed 1 1001 201", "Align Class ID Lang", "common set", ""},
    {"CategoryTOC", "empty 0 1001 000", "", "—", "TOC"},
    {"ClassTopic", "mixed 1 1111 201", "A B BuildTag ID! K Macro Name Title Window", "common set + nsr, style", "TOC; deprecated: \"Use Topic instead\"; display attribute Title; display attribute Name"},
    {"Code", "cdata 1 1001 310", "", "—", ""},
    {"CodeBlock", "text 1 1001 310", "Lang", "—", "templates \"<![CDATA[\" / \"]]>\""},
    {"Col", "empty 1 0000 000", "Width", "—", ""},
    {"Color", "mixed 0 0000 000", "B?=0 G?=0 Name R?=0", "common set", "deprecated: \"Use Font instead\"; display attribute Name"},
    {"ColorDef", "empty 0 0000 000", "B!=0 G!=0 Name! R!=0", "common set", "deprecated: \"Not implemented\"; display attribute Name"},
    {"Contents", "empty 0 0000 000", "Comment Include Link", "—", "display attribute Include"},
    {"Default", "empty 0 0000 000", "HelpFile Title Window", "—", "display attribute Title"},
    {"DelphiCode", "cdata 1 1001 310", "", "—", ""},
    {"DelphiTypeDecl", "cdata 1 0000 310", "", "—", ""},
    {"Div", "mixed 1 1001 201", "Class Style", "common set", ""},
    {"QSHelpSource", "mixed 1 1111 201", "", "Topic, TopicEx, CategoryTOC, TOCLinkGenerator, TopicBook, TopicLink, TopicFileLink, Contents, Default, BrowseSequence, ClassTopic, PropertyTopic, EventTopic, Font, ColorDef, WT, WriteToFile", ""},
    {"EM", "mixed 1 0000 000", "", "common set minus EM", ""},
    {"EventTopic", "mixed 1 1111 201", "A B BuildTag Class ID! K Macro Name Title Window", "common set + nsr, style", "TOC; deprecated: \"Use Topic instead\"; display attribute Title; display attribute Name"},
    {"Filename", "mixed 1 0000 000", "", "—", ""},
    {"Font", "mixed 0 0000 000", "Color Face Points Size", "common set + Nsr, Topic, TopicEx, CategoryTOC, TOCLinkGenerator, TopicBook, WT, ClassTopic, PropertyTopic, EventTopic, BrowseSequence", "display attribute Face"},
    {"Group", "mixed 1 1001 000", "", "common set", "deprecated: \"Only relevant in RTF template files\""},
    {"H1", "mixed 1 1001 201", "", "—", ""},
    {"H2", "mixed 1 1001 201", "", "—", ""},
    {"H3", "mixed 1 1001 201", "", "—", ""},
    {"H4", "mixed 1 1001 201", "", "—", ""},
    {"H5", "mixed 1 1001 201", "", "—", ""},
    {"H6", "mixed 1 1001 201", "", "—", ""},
    {"HR", "empty 0 1111 001", "Type(Single|Double|Dotted)?=Single", "—", "display attribute Type"},
    {"I", "mixed 1 0000 000", "", "common set minus I", ""},
    {"IfHTML", "mixed 1 0000 000", "", "common set", ""},
    {"IfWinHelp", "mixed 1 0000 000", "", "common set", ""},
    {"Img", "empty 0 0000 000", "Align(Middle|Left|Right) Alt Class Macro Src!", "—", "display attribute Src"},
    {"InlineCode", "cdata 1 0000 310", "", "—", ""},
    {"InlineDelphiCode", "cdata 1 0000 310", "", "—", ""},
    {"Jump", "empty 0 0000 000", "A File ID K Text Window", "—", "display attribute Text"},
    {"JumpTarget", "empty 0 0000 000", "ID!", "—", "display attribute ID"},
    {"LI", "mixed 0 1001 201", "Class Dingbat Skip", "common set", ""},
    {"Note", "mixed 1 1001 201", "", "common set minus Note, Warning, Tip", ""},
    {"NSR", "mixed 1 1111 201", "", "common set", ""},
    {"OL", "choice 1 1111 201", "Class SeqNum", "LI, OL, UL", "templates \"<LI>\" / \"</LI>\""},
    {"P", "mixed 0 1001 201", "Align(Left|Right|Center|Justify)=Left Class Style", "common set minus P, Note, Tip, Warning, Pre, BH, UL, OL, Related, HR, h1, h2, h3, h4, h5, h6", ""},
    {"Popup", "empty 0 0000 000", "ID! Text", "—", "display attribute Text"},
    {"PopupTopic", "mixed 1 1111 200", "Text!", "common set", "display attribute Text"},
    {"Pre", "mixed 1 1001 310", "", "common set minus Pre", ""},
    {"PropertyTopic", "mixed 1 1111 201", "A B BuildTag Class ID! K Macro Name Title Window", "common set + nsr, style", "TOC; deprecated: \"Use Topic instead\"; display attribute Title; display attribute Name"},
    {"Raw", "empty 0 0000 000", "Text", "—", "deprecated: \"Use CDATA sections instead\""},
    {"RawData", "cdata 1 0000 310", "", "—", ""},
    {"RawHTML", "cdata 1 0000 310", "", "—", ""},
    {"RawRTF", "cdata 1 0000 310", "", "—", ""},
    {"RawXML", "cdata 1 0000 310", "", "—", ""},
    {"Related", "empty 0 0000 000", "A K Text", "—", ""},
    {"RTF", "cdata 1 0000 310", "", "—", "deprecated: \"Use RawRTF instead. Renamed to be consistent with RawHTML etc.\""},
    {"Section", "choice 1 1111 201", "Class", "Title, Body", "TOC; templates \"<Title>\" / \"</Title><Body></Body>\"; display child Title"},
    {"See", "empty 0 0000 000", "Class Const DBTable Event File Interface Method Property Routine Text Type Unit Var Window", "—", "display attribute Text"},
    {"SimpleSection", "choice 1 1111 201", "Class", "Title, Body", "TOC; templates \"<Title>\" / \"</Title><Body></Body>\"; display child Title"},
    {"Small", "mixed 1 0000 000", "", "common set minus Small", ""},
    {"Span", "mixed 1 0000 000", "Class Style", "common set minus Div", ""},
    {"Strong", "mixed 1 0000 000", "", "common set minus Strong", ""},
    {"Style", "mixed 1 0000 000", "Title Type", "—", "display attribute Title"},
    {"Tab", "empty 0 0000 000", "", "—", "deprecated: \"Only relevant in RTF template files\""},
    {"Table", "choice 1 1111 201", "Align(Left|Right|Center) BGColor Border CellPadding CellSpacing Class Style Width", "Caption, TR, Col", ""},
    {"TD", "mixed 1 0000 201", "Align(Left|Right|Center|Justify) BGColor Class ColSpan NoWrap RowSpan Style VAlign Width", "common set", ""},
    {"TH", "mixed 1 0000 201", "Align BGColor ColSpan NoWrap RowSpan VAlign", "common set", ""},
    {"Tip", "mixed 1 1001 201", "", "common set minus Note, Warning, Tip", ""},
    {"Title", "mixed 1 1001 201", "", "em, strong", ""},
    {"TOCLinkGenerator", "empty 0 1001 000", "Name! Title", "—", "TOC; display attribute Title; display attribute Name"},
    {"Topic", "mixed 0 1111 201", "A B BuildTag Class HelpContext ID K Macro Title Window", "common set + nsr, style", "TOC; display attribute Title"},
    {"TopicBook", "choice 0 1111 201", "Title!", "TopicBook, Topic, TopicEx, CategoryTOC, TOCLinkGenerator, TopicLink, TopicFileLink, BrowseSequence", "TOC; display attribute Title"},
    {"TopicEx", "mixed 1 1111 201", "A B BuildTag Class HelpContext ID K Macro Window", "Title, Body", "TOC; templates \"<Title>\" / \"</Title><Body></Body>\"; display child Title"},
    {"TopicFileLink", "empty 1 1001 000", "Name!", "—", "TOC; display attribute Name"},
    {"TopicLink", "empty 0 1001 000", "Class ID Interface Title Unit", "—", "TOC; display attribute Title"},
    {"TR", "choice 1 1001 201", "Align(Left|Right|Center|Justify) Class Style VAlign", "TD, TH", ""},
    {"U", "mixed 1 0000 000", "", "common set minus U", ""},
    {"UL", "choice 1 1111 201", "Class Dingbat", "LI, OL, UL", "templates \"<LI>\" / \"</LI>\""},
    {"Warning", "mixed 1 1001 201", "", "common set minus Note, Warning, Tip", ""},
    {"WriteToFile", "mixed 1 1001 310", "Name!", "common set + Topic, TopicEx, CategoryTOC, TOCLinkGenerator, TopicBook, TopicLink, TopicFileLink, Contents, Default, BrowseSequence, ClassTopic, PropertyTopic, EventTopic, WT minus WriteToFile", "deprecated: \"Only used interally (if at all)\"; display attribute Name"},
    {"WT", "mixed 1 1111 201", "Control Form HelpContext ID!", "common set", "TOC; display attribute ID"},
};

// The common set of this schema is empty, so these rows spell out the children by name. P is the
// one type here with a list that exists but allows nothing.
const Row kMetaSchemaTypes[] = {
    {"QSSchema", "choice 1 1111 000", "ExplicitSchemaName(yes|no) Name!", "Doc, SetDefs, ElementTypes", "display attribute Name"},
    {"ElementTypes", "choice 1 1111 000", "", "ElementType", "IsCollection"},
    {"SetDefs", "choice 1 1111 000", "", "ElementSetDef", "IsCollection"},
    {"ElementSetDef", "choice 1 1111 000", "Name!", "Doc, Any, IncludeSet, ExcludeSet, IncludeElement, ExcludeElement", "display attribute Name"},
    {"IncludeSet", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"ExcludeSet", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"IncludeElement", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"ExcludeElement", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"ElementType", "choice 1 1111 000", "IsCollection(yes|no) IsRootCandidate(yes|no) Name!", "Doc, AttDefs, DisplayNames, Mixed, Choice, Any, Empty, CData", "display attribute Name"},
    {"Mixed", "choice 1 1111 000", "", "Any, IncludeElement, IncludeSet, ExcludeElement", ""},
    {"Choice", "choice 1 1111 000", "MaxOccur MinOccur", "Any, IncludeElement, IncludeSet, ExcludeElement", ""},
    {"Any", "empty 1 1111 000", "namespace(##any|##other|##local)", "—", ""},
    {"Empty", "empty 1 1111 000", "", "—", ""},
    {"CData", "empty 1 1111 000", "", "—", ""},
    {"Doc", "choice 1 1111 000", "", "Summary, Desc, Deprecated, Keywords", ""},
    {"Summary", "mixed 1 1001 000", "", "—", ""},
    {"Desc", "mixed 1 1001 000", "", "p, note, warning, tip", ""},
    {"Deprecated", "mixed 1 1001 000", "", "—", ""},
    {"Keywords", "mixed 1 1001 000", "", "—", ""},
    {"AttDefs", "choice 1 1111 000", "", "AttDef", "IsCollection"},
    {"AttDef", "choice 1 1111 000", "Default Name! Required(yes|no)", "Doc, Enumeration", "display attribute Name"},
    {"Enumeration", "choice 1 1111 000", "", "EnumItem", ""},
    {"EnumItem", "choice 1 1001 000", "Name!", "Doc", "display attribute Name"},
    {"DisplayNames", "choice 1 1111 000", "", "AttRef, ElementRef", "IsCollection"},
    {"AttRef", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"ElementRef", "empty 1 1111 000", "Name!", "—", "display attribute Name"},
    {"Note", "mixed 1 1001 201", "", "p", ""},
    {"Warning", "mixed 1 1001 201", "", "p", ""},
    {"Tip", "mixed 1 1001 201", "", "p", ""},
    {"P", "mixed 0 1001 201", "Align(Left|Right|Center|Justify)=Left", "none (an empty allowed list)", ""},
};

// Writes four groups: the content kind, BlocksImplicitEnd, four digits for breaks and three for
// whitespace and block modes. HR, for example, gives "empty 0 1111 001".
std::string Layout(const TSGML_DTD_Element& t) {
    // ContentKind is the index into this array, so the words must stand in the order of its
    // values. A kind inserted in the middle would rename those after it.
    static const char* const kinds[] = {"mixed", "empty", "text", "cdata", "choice", "any"};
    std::string text = std::string(kinds[t.ContentKind]) + " " + std::to_string(t.BlocksImplicitEnd) + " ";
    // The flags go through std::to_string because appending a std::uint8_t directly would add the
    // character with that code instead of a digit. Their order is before and after the start tag,
    // then before and after the end tag.
    for (std::uint8_t flag : {t.BreakBeforeStartTag, t.BreakAfterStartTag, t.BreakBeforeEndTag, t.BreakAfterEndTag})
        text += std::to_string(flag);
    text += " ";
    // These are modes and not just on or off: Code gives "310", which is EdgeWhitespaceMode 3 with
    // whitespace preserved and no block.
    for (std::uint8_t mode : {t.EdgeWhitespaceMode, t.PreserveWhitespace, t.IsBlock}) text += std::to_string(mode);
    return text;
}

// Takes the definitions in index order without sorting them, so a row listed by name also checks
// that the schema keeps its attributes in that order.
std::string Attributes(const TSGML_DTD_Element& t) {
    std::string text;
    for (int i = 0; i < t.GetAttributeDefCount(); ++i) {
        const TSGML_DTD_ElementAttribute& a = *t.GetAttributeDef(i);
        text += (i ? " " : "") + a.Name;
        // Values is null for an attribute without a fixed choice. With one, the values follow in
        // their own order, as in "Type(Single|Double|Dotted)".
        if (a.Values) {
            text += "(";
            for (int v = 0; v < a.Values->Count(); ++v) text += (v ? "|" : "") + (*a.Values)[v];
            text += ")";
        }
        // The flag must be 1 without a value list and 0 with one. If the two disagree, this marker
        // is added; it occurs in no row, so the comparison fails and shows the reason.
        if (a.IsFreeText != (a.Values ? 0 : 1)) text += "#free-text-flag";
        // A required attribute may still carry a default, as in "B!=0" of ColorDef. An implied one
        // without a default adds nothing, while the last branch writes "=" even before an empty
        // default, so that the states stay distinct.
        if (a.State == kAttributeRequired)
            text += "!" + (a.DefaultValue.empty() ? "" : "=" + a.DefaultValue);
        else if (a.State == kAttributeImplied)
            text += a.DefaultValue.empty() ? "" : "?=" + a.DefaultValue;
        else
            text += "=" + a.DefaultValue;
    }
    return text;
}

// Gathers the remarks in a fixed order and joins them with "; ". A type without remarks gives an
// empty string, which is what many rows expect.
std::string Notes(const TSGML_DTD_Element& t) {
    std::vector<std::string> notes;
    if (t.IsTOCElement) notes.push_back("TOC");
    if (t.IsCollection) notes.push_back("IsCollection");
    if (t.HasDeprecationNote()) notes.push_back("deprecated: \"" + t.DeprecationNote + "\"");
    // One template is enough to list both, so a start template without an end would appear with an
    // empty second part.
    if (!t.StartTemplate.empty() || !t.EndTemplate.empty())
        notes.push_back("templates \"" + t.StartTemplate + "\" / \"" + t.EndTemplate + "\"");
    // The rules keep the order of the schema: ClassTopic has to name Title before Name. A child
    // rule whose ElementType is null is marked "(unresolved)", which no row contains, so a rule
    // that points to no type fails the test.
    for (const TSGML_DisplayName& rule : t.DisplayNames)
        notes.push_back(rule.IsAttributeRef ? "display attribute " + rule.Name
                                            : "display child " + rule.Name + (rule.ElementType ? "" : " (unresolved)"));
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
    return text;
}

// Returns at least one part: text without the separator comes back whole, and empty text gives one
// empty part. ExpectedChildren relies on this when it reads the first part unasked.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos, and npos minus start is still larger than what remains, so
        // substr takes the rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + separator.size();
    }
}

// The set has already sorted the names and dropped duplicates, so two lists with the same names
// give the same text. Callers must pass names in upper case, or letter case would count again.
std::string Canonical(const std::set<std::string>& upperNames) {
    std::string text;
    for (const std::string& name : upperNames) text += (text.empty() ? "" : ",") + name;
    return text;
}

// The allowed list as the row describes it: "—" for none, "common set"
// with "+" and "minus" parts, or the names.
std::string ExpectedChildren(const std::string& listed, const TStringList& common) {
    // Gives the same text as Children() does for a type without a list, and so keeps this case
    // apart from the empty list, which gives an empty string.
    if (listed == "—") return "(no list)";
    std::set<std::string> names;
    // rfind with position 0 can match only at the start, so this tests for a prefix. The rows that
    // do not begin with "common set" are plain name lists or "none".
    if (listed.rfind("common set", 0) != 0) {
        // For "none" the set stays empty and the result is an empty string, as for an existing
        // list without entries. The words in parentheses after "none" are only for the reader.
        if (listed.rfind("none", 0) != 0)
            for (const std::string& name : Split(listed, ", ")) names.insert(AnsiUpperCase(name));
        return Canonical(names);
    }
    for (int i = 0; i < common.Count(); ++i) names.insert(AnsiUpperCase(common[i]));
    // Drops the ten characters of "common set" and separates additions from exclusions. "common
    // set minus B" leaves " minus B", which splits into an empty part and "B"; a bare "common set"
    // gives a single empty part.
    const std::vector<std::string> minusParts = Split(listed.substr(10), " minus ");
    // The three characters of " + " are cut off before the names are split. For "common set + nsr,
    // style" this adds NSR and STYLE.
    if (minusParts[0].rfind(" + ", 0) == 0)
        for (const std::string& name : Split(minusParts[0].substr(3), ", ")) names.insert(AnsiUpperCase(name));
    // Exclusions come after additions, so they win over both the common set and the added names.
    // Erasing a name that is not in the set does nothing.
    if (minusParts.size() > 1)
        for (const std::string& name : Split(minusParts[1], ", ")) names.erase(AnsiUpperCase(name));
    return Canonical(names);
}

// Upper case on both sides lets "rtf" and "img" in the schema match "RTF" and "IMG" in a row. A
// null list and an empty one give different texts, "(no list)" and "".
std::string Children(const TSGML_DTD_Element& t) {
    if (!t.AllowedSubElements) return "(no list)";
    std::set<std::string> names;
    for (int i = 0; i < t.AllowedSubElements->Count(); ++i) names.insert(AnsiUpperCase((*t.AllowedSubElements)[i]));
    return Canonical(names);
}

// Takes the table as a reference to an array, so that N is deduced and std::begin and std::end
// work; a plain pointer would lose the number of rows.
template <std::size_t N>
void ExpectTypesAsListed(const TSGML_DTD& schema, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        const TSGML_DTD_Element* t = schema.FindElementType(row.name);
        // A missing type ends the comparison here, because the lines below dereference the
        // pointer. This form of ASSERT needs a function that returns void.
        ASSERT_TRUE(t) << row.name;
        EXPECT_EQ(t->Name, row.name);
        EXPECT_EQ(Layout(*t), row.layout) << row.name;
        EXPECT_EQ(Attributes(*t), row.attributes) << row.name;
        EXPECT_EQ(Children(*t), ExpectedChildren(row.children, *schema.CommonSubElements)) << row.name;
        EXPECT_EQ(Notes(*t), row.notes) << row.name;
    }
    // Nothing beyond the rows but the type of the documents' container.
    for (int i = 0; i < schema.GetElementTypeCount(); ++i) {
        const std::string name = schema.GetElementType(i)->Name;
        // Compares with exact letter case, so a type that differs from its row only in case counts
        // as unlisted.
        const bool listed = std::any_of(std::begin(rows), std::end(rows), [&](const Row& r) { return name == r.name; });
        // The root is recognised by its pointer, as it has no row of its own; its name and its
        // children are checked after the loop.
        EXPECT_TRUE(listed || schema.GetElementType(i) == schema.RootElementType) << name;
    }
    EXPECT_EQ(schema.RootElementType->Name, schema.Name + " (Root Element)");
    // The root allows a single child, the element named like the schema. A second entry would add
    // a comma and another name to the text.
    EXPECT_EQ(Children(*schema.RootElementType), AnsiUpperCase(schema.Name));
    EXPECT_EQ(schema.Namespace->GetURI(), schema.Name);
}

TEST(BuiltInSchemas, TheHelpSourceSchemaDefinesItsTypesAsListed) {
    ExpectTypesAsListed(TheHelpSourceDTD(), kHelpSourceTypes);
}

TEST(BuiltInSchemas, TheMetaSchemaDefinesItsTypesAsListed) {
    const TSGML_DTD& schema = TheQSSchemaDTD();
    // Checked on its own because no row of this table refers to the common set, so the comparison
    // below would not notice entries in it.
    EXPECT_EQ(schema.CommonSubElements->Count(), 0);
    ExpectTypesAsListed(schema, kMetaSchemaTypes);
}

// Unlike the rows, this is compared with order and letter case. The literals are joined without
// anything between them, so the space at the end of a line is needed: without it "WriteToFile" and
// "Table" would become one word.
const char* const kCommonSet =
    "A Strong Small Big DelphiCode InlineDelphiCode Code InlineCode DelphiTypeDecl IfHTML IfWinHelp WriteToFile "
    "Table Tab PopupTopic Raw RawData BH B I EM UL OL Group Related Button HR Br RawRTF rtf img jump popup font "
    "colordef color JumpTarget p h1 h2 h3 h4 h5 h6 See Note Warning Tip RawHTML Section SimpleSection RawXML "
    "Filename Pre CodeBlock U Div Span";

// Keeps the order and spelling of the list, where Children() would sort the names and put them in
// upper case.
std::string Joined(const TStringList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += (i ? " " : "") + list[i];
    return text;
}

// The shared help source schema must not know xJump at all, while a schema defined with the flag
// set must have it both as a type and in the common set.
TEST(BuiltInSchemas, OnlyTheUnitDocVariantOfTheSharedElementsHasXJump) {
    EXPECT_EQ(Joined(*TheHelpSourceDTD().CommonSubElements), kCommonSet);
    EXPECT_EQ(TheHelpSourceDTD().FindElementType("xJump"), nullptr);

    // A separate schema, so that the variant with xJump leaves the shared help source schema as it
    // is. The elements are defined first, then Prepare runs, and the queries follow.
    TSGML_DTD unitDoc(UniqueSchemaName("UnitDocStandIn"));
    DefineHelpSourceInlineElements(unitDoc, true);
    unitDoc.Prepare();
    // xJump must come last, with the rest of the common set unchanged in order and spelling.
    EXPECT_EQ(Joined(*unitDoc.CommonSubElements), std::string(kCommonSet) + " xJump");
    // Asked for in another letter case than the "xJump" in the common set, to show that the
    // look-up ignores case.
    const TSGML_DTD_Element* xJump = unitDoc.FindElementType("xjump");
    ASSERT_TRUE(xJump);
    EXPECT_EQ(Layout(*xJump), "empty 0 0000 000");
    EXPECT_EQ(Attributes(*xJump), "Class Method Property Routine Text Unit");
    // The entity stands in the note as written: the text holds the characters "&lt;" and not a
    // decoded bracket.
    EXPECT_EQ(Notes(*xJump), "deprecated: \"Use &lt;See> instead\"; display attribute Text");
    // Being in the common set has to take effect in the types that use it: B must accept the added
    // element as a child.
    EXPECT_TRUE(unitDoc.MustFindElement("B")->AcceptsType(xJump));
    // The call defines the shared elements only, so a type of the help source schema such as Topic
    // is not found and the result is null.
    EXPECT_EQ(unitDoc.FindElementType("Topic"), nullptr);
}

// Asks AcceptsType itself about pairs, where the tables only compare the lists of names.
TEST(BuiltInSchemas, ParagraphsAndNotesNestOnlyAsAllowed) {
    const TSGML_DTD& s = TheHelpSourceDTD();
    struct Case {
        const char* parent;
        const char* child;
        bool accepted;
    };
    // Nesting is not symmetric: a Note may hold a P, but a P may not hold a Note. Section takes
    // only Title and Body, so a paragraph has to go into its Body, and QSHelpSource takes topics
    // but no loose paragraphs.
    const Case cases[] = {
        {"P", "B", true},        {"P", "A", true},        {"P", "See", true},      {"P", "Img", true},
        {"P", "P", false},       {"P", "Note", false},    {"P", "H2", false},      {"P", "UL", false},
        {"Note", "Note", false}, {"Note", "Tip", false},  {"Note", "P", true},     {"Body", "Section", true},
        {"Section", "P", false}, {"QSHelpSource", "Topic", true}, {"QSHelpSource", "P", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.MustFindElement(c.parent)->AcceptsType(s.MustFindElement(c.child)), c.accepted)
            << c.parent << " > " << c.child;
}

// Section is marked as a TOC element in the table above, while P and Note are not. The two bodies
// differ only in their last child, so that child alone decides the answer.
TEST(BuiltInSchemas, ATopicBodyWithASectionHasTOCElements) {
    const TSGML_DTD& s = TheHelpSourceDTD();
    auto withSection = TE(s, "Body", {}, TE(s, "P", {}, T("x")), TE(s, "Section", {}, TE(s, "Title", {})));
    auto withoutSection = TE(s, "Body", {}, TE(s, "P", {}, T("x")), TE(s, "Note", {}));
    EXPECT_TRUE(withSection->HasTOCElements());
    EXPECT_FALSE(withoutSection->HasTOCElements());
}

// DelphiCode has EdgeWhitespaceMode 3 and preserves whitespace, so normalizing may touch only the
// line breaks at its two ends.
TEST(BuiltInSchemas, CodeKeepsItsTextButOneLineBreakAtEitherEnd) {
    const TSGML_DTD& s = TheHelpSourceDTD();
    // Two line breaks stand at the end and one must survive. The indentation before "begin", the
    // blank line in the middle and the two spaces after "x;" must survive as well.
    auto code = TE(s, "Topic", {}, TE(s, "DelphiCode", {}, T("\r\n  begin\r\n\r\n    x;  \r\n\r\n")));
    // Both kinds of normalizing are switched on together, so that the text is shown to survive the
    // two combined.
    code->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    // The text is read through the Topic, which finds its child by name.
    EXPECT_EQ(code->GetSubElementText("DelphiCode"), "  begin\r\n\r\n    x;  \r\n");
}

}  // namespace
