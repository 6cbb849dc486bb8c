// The inline and block elements of help-source text.

#include "foundation/base/string_list.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {

using namespace schema_building;

namespace {

// The children a type gets through AllowCommon. Parts that belong to one kind of parent, such as
// LI, TR, TD, Title and Body, are absent and are named by those parents instead. WriteToFile is
// listed here but defined by the help-source constructor.
const char* const kCommonSet[] = {
    "A", "Strong", "Small", "Big", "DelphiCode", "InlineDelphiCode", "Code", "InlineCode", "DelphiTypeDecl",
    "IfHTML", "IfWinHelp", "WriteToFile", "Table", "Tab", "PopupTopic", "Raw", "RawData", "BH", "B", "I", "EM",
    "UL", "OL", "Group", "Related", "Button", "HR", "Br", "RawRTF", "rtf", "img", "jump", "popup", "font",
    "colordef", "color", "JumpTarget", "p", "h1", "h2", "h3", "h4", "h5", "h6", "See", "Note", "Warning", "Tip",
    "RawHTML", "Section", "SimpleSection", "RawXML", "Filename", "Pre", "CodeBlock", "U", "Div", "Span",
};

void DefineXJump(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "xJump", kContentEmpty, 0, "0000", "000");
    t->DeprecationNote = "Use &lt;See> instead";
    Attributes(t, {{"Class"}, {"Routine"}, {"Method"}, {"Property"}, {"Unit"}, {"Text"}});
    t->AddDisplayNameAttRef("Text");
}

// Text and character formatting.
void DefineInlineElements(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "A", kContentMixed, 0, "0000", "000");
    Attributes(t, {{"Class"}, {"HRef"}, {"Methods"}, {"Name"}, {"Rel"}, {"Rev"}, {"Title"}, {"URN"}, {"Target"}});
    // A short list of its own in place of the common set: A is not in it, so a link cannot
    // directly contain another link.
    Allow(t, {"RAW", "B", "I", "IMG", "BR"});

    for (const char* name : {"B", "Big", "EM", "I", "Small", "Strong", "U"})
        AllowCommon(Define(s, name, kContentMixed, 1, "0000", "000"), {}, {name});
    AllowCommon(Define(s, "BH", kContentMixed, 1, "1001", "201"), {}, {"BH"});

    // The only break is the one after the end tag, the last of the four flags.
    Define(s, "Br", kContentEmpty, 0, "0001", "001");

    t = Define(s, "Button", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"Caption"}, {"Macro"}});
    t->AddDisplayNameAttRef("Caption");

    t = Define(s, "Color", kContentMixed, 0, "0000", "000");
    // The three numbers are optional with a default of 0, whereas ColorDef below requires them and
    // still states the same default.
    Attributes(t, {{"Name"}, {"R", kAttributeImplied, "0"}, {"G", kAttributeImplied, "0"},
                   {"B", kAttributeImplied, "0"}});
    AllowCommon(t);
    t->DeprecationNote = "Use Font instead";

    t = Define(s, "ColorDef", kContentEmpty, 0, "0000", "000");
    Attributes(t, {Required("Name"), Required("R", "0"), Required("G", "0"), Required("B", "0")});
    AllowCommon(t);
    t->DeprecationNote = "Not implemented";

    Define(s, "Filename", kContentMixed, 1, "0000", "000");

    t = Define(s, "Font", kContentMixed, 0, "0000", "000");
    Attributes(t, {{"Face"}, {"Color"}, {"Size"}, {"Points"}});
    // Adds topic-level elements to the common set, so a Font can enclose whole topics. The
    // help-source root allows Font as a direct child, which makes this usable at the top of a
    // document.
    AllowCommon(t, {"Nsr", "Topic", "TopicEx", "CategoryTOC", "TOCLinkGenerator", "TopicBook", "WT", "ClassTopic",
                    "PropertyTopic", "EventTopic", "BrowseSequence"});
    t->AddDisplayNameAttRef("Face");

    for (const char* name : {"IfHTML", "IfWinHelp"}) AllowCommon(Define(s, name, kContentMixed, 1, "0000", "000"));

    t = Define(s, "Span", kContentMixed, 1, "0000", "000");
    Attributes(t, {{"Class"}, {"Style"}});
    // Only Div is taken out, so spans may nest but a block cannot sit directly in one.
    AllowCommon(t, {}, {"Div"});

    t = Define(s, "Style", kContentMixed, 1, "0000", "000");
    Attributes(t, {{"Title"}, {"Type"}});
}

// Links, pictures and other empty elements.
void DefineReferenceElements(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "Img", kContentEmpty, 0, "0000", "000");
    // The fourth argument of Align lists its permitted values and so makes it enumerated; the
    // empty third argument means that none of them is named as the default.
    Attributes(t, {Required("Src"), {"Alt"}, {"Macro"}, {"Class"},
                   {"Align", kAttributeImplied, "", {"Middle", "Left", "Right"}}});
    t->AddDisplayNameAttRef("Src");

    t = Define(s, "Jump", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"ID"}, {"Text"}, {"File"}, {"Window"}, {"A"}, {"K"}});
    t->AddDisplayNameAttRef("Text");

    t = Define(s, "JumpTarget", kContentEmpty, 0, "0000", "000");
    Attributes(t, {Required("ID")});
    t->AddDisplayNameAttRef("ID");

    t = Define(s, "Popup", kContentEmpty, 0, "0000", "000");
    Attributes(t, {Required("ID"), {"Text"}});
    t->AddDisplayNameAttRef("Text");

    // Unlike its neighbours here, this type has content, and the common set at that. Its
    // whitespace digits are "200", so block is 0 where the topic types have 1.
    t = Define(s, "PopupTopic", kContentMixed, 1, "1111", "200");
    Attributes(t, {Required("Text")});
    AllowCommon(t);
    t->AddDisplayNameAttRef("Text");

    t = Define(s, "Raw", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"Text"}});
    t->DeprecationNote = "Use CDATA sections instead";

    t = Define(s, "Related", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"Text"}, {"A"}, {"K"}});

    t = Define(s, "See", kContentEmpty, 0, "0000", "000");
    // No attribute is required, so the schema itself does not insist that a See names a target.
    Attributes(t, {{"Class"}, {"Interface"}, {"Type"}, {"Var"}, {"Const"}, {"Routine"}, {"Method"}, {"Property"},
                   {"Event"}, {"Unit"}, {"File"}, {"Text"}, {"DBTable"}, {"Window"}});
    t->AddDisplayNameAttRef("Text");

    t = Define(s, "Tab", kContentEmpty, 0, "0000", "000");
    t->DeprecationNote = "Only relevant in RTF template files";
}

// Code and raw output: CDATA, so markup inside is not parsed.
void DefineCodeElements(TSGML_DTD& s) {
    // Both groups use "310": edge mode 3, preserve 1, block 0. They differ in the breaks: these
    // two get one before the start tag and one after the end tag, the inline and raw types get
    // none.
    for (const char* name : {"Code", "DelphiCode"}) Define(s, name, kContentCData, 1, "1001", "310");
    for (const char* name :
         {"DelphiTypeDecl", "InlineCode", "InlineDelphiCode", "RawData", "RawHTML", "RawRTF", "RawXML"})
        Define(s, name, kContentCData, 1, "0000", "310");
    // Same settings as RawRTF, so older documents using this name are still accepted, with a
    // deprecation note.
    Define(s, "RTF", kContentCData, 1, "0000", "310")->DeprecationNote =
        "Use RawRTF instead. Renamed to be consistent with RawHTML etc.";

    // Text only rather than CDATA, so markup characters in the code would count as markup. The
    // templates therefore wrap the content in a CDATA section, in which less-than signs and
    // ampersands need no escaping.
    TSGML_DTD_Element* t = Define(s, "CodeBlock", kContentTextOnly, 1, "1001", "310");
    Attributes(t, {{"Lang"}});
    Templates(t, "<![CDATA[", "]]>");

    // Has the breaks and whitespace modes of Code but mixed content, so elements inside it are
    // parsed.
    AllowCommon(Define(s, "Pre", kContentMixed, 1, "1001", "310"), {}, {"Pre"});
}

// Paragraphs, headings, notes, lists and sections.
void DefineBlockElements(TSGML_DTD& s) {
    AllowCommon(Define(s, "Body", kContentMixed, 1, "1001", "201"));

    TSGML_DTD_Element* t = Define(s, "Div", kContentMixed, 1, "1001", "201");
    Attributes(t, {{"Class"}, {"Style"}});
    // Nothing is taken out, so a Div may directly contain another Div.
    AllowCommon(t);

    t = Define(s, "Group", kContentMixed, 1, "1001", "000");
    AllowCommon(t);
    t->DeprecationNote = "Only relevant in RTF template files";

    // No child list is set for the headings, unlike the other mixed block types around them.
    for (const char* name : {"H1", "H2", "H3", "H4", "H5", "H6"}) Define(s, name, kContentMixed, 1, "1001", "201");

    t = Define(s, "HR", kContentEmpty, 0, "1111", "001");
    Attributes(t, {{"Type", kAttributeImplied, "Single", {"Single", "Double", "Dotted"}}});
    t->AddDisplayNameAttRef("Type");

    // BlocksImplicitEnd is 0 here and for P, while the lists that hold the items have 1.
    t = Define(s, "LI", kContentMixed, 0, "1001", "201");
    Attributes(t, {{"Class"}, {"Dingbat"}, {"Skip"}});
    AllowCommon(t);

    // Each of the three excludes all three, so a Note can directly hold neither a Note nor a Tip.
    for (const char* name : {"Note", "Tip", "Warning"})
        AllowCommon(Define(s, name, kContentMixed, 1, "1001", "201"), {}, {"Note", "Warning", "Tip"});

    AllowCommon(Define(s, "NSR", kContentMixed, 1, "1111", "201"));

    t = Define(s, "OL", kContentElementChoice, 1, "1111", "201");
    Attributes(t, {{"Class"}, {"SeqNum"}});
    // A list may stand directly inside a list, without an LI around it. The templates supply one
    // empty LI.
    Allow(t, {"LI", "OL", "UL"});
    Templates(t, "<LI>", "</LI>");

    t = Define(s, "UL", kContentElementChoice, 1, "1111", "201");
    Attributes(t, {{"Class"}, {"Dingbat"}});
    Allow(t, {"LI", "OL", "UL"});
    Templates(t, "<LI>", "</LI>");

    t = Define(s, "P", kContentMixed, 0, "1001", "201");
    // Align uses the default state with Left, whereas the optional enumerated attributes elsewhere
    // in this schema are implied.
    Attributes(t, {{"Class"}, {"Style"}, {"Align", kAttributeDefault, "Left", {"Left", "Right", "Center", "Justify"}}});
    // Takes out paragraphs, headings, notes and lists, so these cannot sit directly in a P. Other
    // common names such as Table, Div and Code stay allowed.
    AllowCommon(t, {}, {"P", "Note", "Tip", "Warning", "Pre", "BH", "UL", "OL", "Related", "HR", "h1", "h2", "h3",
                        "h4", "h5", "h6"});

    for (const char* name : {"Section", "SimpleSection"}) {
        t = Define(s, name, kContentElementChoice, 1, "1111", "201");
        Attributes(t, {{"Class"}});
        // A section holds only Title and Body. Body takes the common set, which includes Section
        // and SimpleSection, so sections nest through Body and never directly.
        Allow(t, {"Title", "Body"});
        t->IsTOCElement = 1;
        Templates(t, "<Title>", "</Title><Body></Body>");
        t->AddDisplayNameElementRef("Title");
    }

    // Replaces the common set with two names, so a title cannot directly hold links, pictures or
    // blocks.
    Allow(Define(s, "Title", kContentMixed, 1, "1001", "201"), {"em", "strong"});
}

void DefineTableElements(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "Caption", kContentMixed, 1, "1001", "201");
    Attributes(t, {{"Align"}, {"Class"}, {"ID"}, {"Lang"}});
    AllowCommon(t);

    Attributes(Define(s, "Col", kContentEmpty, 1, "0000", "000"), {{"Width"}});

    t = Define(s, "Table", kContentElementChoice, 1, "1111", "201");
    Attributes(t, {{"Class"},
                   {"Style"},
                   {"Align", kAttributeImplied, "", {"Left", "Right", "Center"}},
                   {"Border"},
                   {"Width"},
                   {"CellPadding"},
                   {"CellSpacing"},
                   {"BGColor"}});
    // Rows are direct children of the table; the schema has no grouping element between Table and
    // TR.
    Allow(t, {"Caption", "TR", "Col"});

    // Cells have no breaks of their own. TR below has "1001", so line breaks fall around rows, not
    // between cells.
    t = Define(s, "TD", kContentMixed, 1, "0000", "201");
    Attributes(t, {{"Width"},
                   {"Align", kAttributeImplied, "", {"Left", "Right", "Center", "Justify"}},
                   {"VAlign"},
                   {"ColSpan"},
                   {"RowSpan"},
                   {"NoWrap"},
                   {"BGColor"},
                   {"Class"},
                   {"Style"}});
    AllowCommon(t);

    t = Define(s, "TH", kContentMixed, 1, "0000", "201");
    // Shorter than the list for TD: Width, Class and Style are absent, and Align is free text
    // instead of one of four values.
    Attributes(t, {{"Align"}, {"VAlign"}, {"ColSpan"}, {"RowSpan"}, {"NoWrap"}, {"BGColor"}});
    AllowCommon(t);

    t = Define(s, "TR", kContentElementChoice, 1, "1001", "201");
    Attributes(t, {{"Class"}, {"Style"}, {"Align", kAttributeImplied, "", {"Left", "Right", "Center", "Justify"}},
                   {"VAlign"}});
    Allow(t, {"TD", "TH"});
}

}  // namespace

// The common list must be complete and handed over before the Define functions run, since they
// build child lists from it through AllowCommon. It holds 58 names, or 59 with xJump.
void DefineHelpSourceInlineElements(TSGML_DTD& schema, bool withXJump) {
    auto common = std::make_unique<TStringList>();
    for (const char* name : kCommonSet) common->Add(name);
    if (withXJump) {
        DefineXJump(schema);
        common->Add("xJump");
    }
    // Ownership passes to the schema here and common is null afterwards, so any further name has
    // to be added above this line.
    schema.SetCommonSubElements(std::move(common));
    DefineInlineElements(schema);
    DefineReferenceElements(schema);
    DefineCodeElements(schema);
    DefineBlockElements(schema);
    DefineTableElements(schema);
}

}  // namespace vessaro
