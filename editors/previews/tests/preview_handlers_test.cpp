// Every handler of the five previews: a small fragment in, the exact HTML
// after the page head out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editors/previews/preview_generators.h"
#include "editors/previews/tests/preview_fixture.h"
#include "foundation/markup/builtin_schemas.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {
namespace {

using testing_support::GeneratePreview;
using testing_support::ParsePreviewDocument;
using testing_support::PreviewSchemas;
using testing_support::PreviewTemplate;
using testing_support::PreviewTestSchema;

// Checks the five previews from one list of rows, each giving a document, the element of it to
// show and the exact HTML expected. The test parses the document against the schema that SchemaOf
// picks, has MakeGenerator build a generator, and compares what follows the page head. Both
// functions switch on the row's Kind, so a new kind needs a case in each. The string builders
// ahead of the rows hold HTML that rows share, spelled character for character as the converters
// write it, so a change to a converter's output has to be repeated there.
enum class Kind { HelpSource, UnitDoc, Grammar, SchemaDoc, CategoryDoc };


// The table header of a Topic or TopicBook.
std::string TopicBar(const char* border, const char* kind, const std::string& title) {
    // The first literal is wrapped in std::string because two plain char pointers cannot be added.
    // The title goes in as given, so a row whose title has special characters must pass it already
    // escaped.
    return std::string("<br><TABLE BORDER=\"") + border +
           "\" WIDTH=\"100%\" BGCOLOR=\"#000000\"><TR><TD><Font Size=2 Color=White><B>" + kind + "</B> " + title +
           "</Font></TD></TR></Table>";
}

// Stops inside the open font element: the row adds the heading text and then kBarEnd. Being a
// plain char pointer, it needs a std::string next to it before another literal can be added.
const char* const kGroupBar = "<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#000000\"><TR><TD><font color=\"#FFFFFF\">";
// The grey counterpart of the group bar for a single member, left open in the same way. The row
// adds the kind of member and its name in bold.
const char* const kMemberBar = "<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#cccccc\"><TR><TD><font color=\"#000000\">";
// Closes the font, cell, row and table that the bar openings leave open. The Example row uses it
// too, after a green opening of its own.
const char* const kBarEnd = "</Font></TD></TR></Table>";

// The name appears twice, in the anchor and in the heading, and must be escaped by the caller for
// both. The anchor is MetaSymbol_ followed by the name, the same form that the links to
// metasymbols in the rows point to. The doubled space before the style is part of the expected
// text.
std::string Rule(const std::string& name, const std::string& content) {
    return "<br><A Name=MetaSymbol_" + name + "></A><TABLE BORDER=\"1\" WIDTH=\"50%\" BGCOLOR=\"#000000\"><TR><TD>" +
           "<Font Size=2 Color=White><B>" + name + "</B> (Metasymbol Rule)</Font></TD></TR></Table>" +
           "<table border=\"0\" bgcolor=\"#FFFED9\"  style=\"margin-top: 0; margin-bottom: 10;\"> <tr> <td>" + content +
           "</td></tr></Table><P />";
}

// The name is inserted as given, so the row for a table called a>b passes it with the sign already
// escaped.
std::string TableBar(const std::string& name) {
    return "<p><Table Border=\"1\" Width=\"100%\" BGColor=\"#00FFFF\"><TR><TD><font size=4 color=\"#000000\">Table <b>" +
           name + "</b></Font></TD></TR></Table><p>";
}

// The table may be empty: a column shown without its table still gets the second cell, with
// nothing between the bold tags.
std::string ColumnBar(const std::string& name, const std::string& table) {
    return "<p><Table Border=\"1\" Width=\"100%\" BGColor=\"#FFFF00\"><TR><TD><font color=\"#000000\">Column <b>" +
           name + "</b></Font></TD><TD>Table <b>" + table + "</b></TD></TR></Table><p>";
}

// Ends with the grey table still open. A row appends one table row per property and then the
// closing table tag with the two paragraph tags that follow it.
const char* const kPropertiesHead =
    "<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#000000\"><TR><TD><font color=\"#FFFFFF\">Properties "
    "</Font></TD></TR></Table><Table Border=\"0\" Width=\"100%\" BGColor=\"#CCCCCC\">";

std::string CategoryBar(const std::string& titleCell, const std::string& path) {
    return "<Table Border=\"1\" Width=\"100%\" BGColor=\"#00FFFF\"><TR><b>" + titleCell + "<TD>" + path +
           "</TD></b></TR></Table><p>";
}

// Makes the optional first argument of CategoryBar; rows for categories without a title pass an
// empty string instead.
std::string TitleCell(const std::string& title) {
    return "<TD><font size=4 color=\"#000000\">" + title + "</Font></TD>";
}

// These openings leave their elements open, and each row closes them at the end of its own text.
// They are std::string objects so that a row can add literals to them directly.
const std::string kHs = "<!DOCTYPE QSHelpSource><QSHelpSource>";
const std::string kUd = "<!DOCTYPE QSUnitDoc><QSUnitDoc>";
// Goes one level further than the root and opens the rule R, so a grammar row starts inside a rule
// and closes it as well. The row on escaped names needs another rule name and spells out its whole
// document.
const std::string kGr = "<!DOCTYPE QSGrammar><QSGrammar><MetaSymbolRule Name=\"R\">";
// Opens DBTables too, so a row begins with its DBTable and has two elements to close at the end.
const std::string kDb = "<!DOCTYPE QSDatabaseSchemaDoc><QSDatabaseSchemaDoc><DBTables>";
const std::string kCat = "<!DOCTYPE QSCategoryDoc><QSCategoryDoc>";

// One case of the test. The order of the fields matters, since the rows are written as plain brace
// lists without field names.
struct Row {
    // Only shown when a check fails, to tell which row it was.
    std::string name;
    Kind kind;
    std::string document;
    // The name of the element to show; empty stands for the root of the document.
    std::string element;
    // Everything after the page head, compared exactly, so a space too many is a failure.
    std::string html;
};

// Several List rows pin down how the sign after an item follows from Min and Max. Without a
// delimiter, Min 1 with Max 1 gives no sign, Max 1 alone gives a question mark, Min 1 with a Max
// of x gives a plus, and neither bound, or Min 3, gives a star. With a delimiter the item is
// written once and then a bracket with delimiter and item repeats: Min 2 puts a plus after that
// bracket, while Min 0 puts a star there and wraps the whole in a second bracket with a question
// mark.
std::vector<Row> HandlerRows() {
    // A comma as a literal of the grammar: the quotes stand outside the green bold text. There is
    // no space at the end, so the rows add the one that follows it.
    const std::string lit = "\"<Font Color=Green><B>,</B></Font>\"";
    // The link to the rule of a metasymbol called Item, also without the space that follows a
    // symbol in a sequence.
    const std::string item = "<A HREF=\"#MetaSymbol_Item\"><B>Item</B></A>";
    // Spaces in the grammar rows are easy to misread. A symbol is followed by one, so the two
    // tokens of GroupSequence end in a space before the bracket, and in GroupOr the separator
    // brings its own, making two before the bar. The literal with an empty value in MetaSymbolRule
    // leaves just its space, hence the two at the end. CategoriesNested follows the path through
    // A, A.B, back to A for A.C, and afresh for the last category, whose blank summary writes
    // nothing.
    return {
        // Topic files.
        {"NSR", Kind::HelpSource, kHs + "<Topic ID=\"t\" Title=\"T\"><NSR>Head</NSR>Text</Topic></QSHelpSource>",
         "NSR", "<hr>Head<hr>"},
        {"Topic", Kind::HelpSource, kHs + "<Topic ID=\"t\" Title=\"T\"><NSR>Head</NSR>Text</Topic></QSHelpSource>",
         "Topic", TopicBar("0", "Topic", "T") + "<hr>Head<hr>Text"},
        {"TopicTitleEscaped", Kind::HelpSource,
         kHs + "<Topic ID=\"t\" Title=\"1 > 0 &amp; &lt;b&gt; &quot;q&quot;\">Text</Topic></QSHelpSource>", "Topic",
         TopicBar("0", "Topic", "1 &gt; 0 &amp; &lt;b&gt; &quot;q&quot;") + "Text"},
        {"TopicBook", Kind::HelpSource,
         kHs + "<TopicBook Title=\"Book\"><Topic ID=\"a\" Title=\"A\">Text</Topic></TopicBook></QSHelpSource>",
         "TopicBook", TopicBar("4", "TopicBook", "Book") + TopicBar("0", "Topic", "A") + "Text"},
        {"TopicEx", Kind::HelpSource,
         kHs + "<TopicEx ID=\"x\"><Title>Big &amp; one</Title><Body>Text</Body></TopicEx></QSHelpSource>",
         "TopicEx", TopicBar("0", "Topic", "Big &amp; one") + "<hr>Big &amp; one<hr>Text"},
        {"TopicExWithoutTitle", Kind::HelpSource,
         kHs + "<TopicEx ID=\"x\"><Body>Text</Body></TopicEx></QSHelpSource>", "TopicEx",
         TopicBar("0", "Topic", "Untitled") + "Text"},
        {"HelpSourceMarkup", Kind::HelpSource, kHs + "<Topic ID=\"t\" Title=\"T\"><B>bold</B></Topic></QSHelpSource>",
         "B", "<B>bold</B>"},
        // Unit docs.
        {"Group", Kind::UnitDoc, kUd + "<Classes><Class Name=\"TA\"/></Classes></QSUnitDoc>", "Classes",
         kGroupBar + std::string("Classes") + kBarEnd + kMemberBar + "Class <b>TA</b>" + kBarEnd},
        {"MemberNameEscaped", Kind::UnitDoc,
         kUd + "<Classes><Class Name=\"TList&lt;T>\"/></Classes></QSUnitDoc>", "Class",
         kMemberBar + std::string("Class <b>TList&lt;T&gt;</b>") + kBarEnd},
        {"Const", Kind::UnitDoc, kUd + "<Constants><Const Name=\"Max\"/></Constants></QSUnitDoc>", "Const",
         kMemberBar + std::string("Const <b>Max</b>") + kBarEnd},
        {"Params", Kind::UnitDoc,
         kUd + "<Routines><Routine Name=\"F\"><Params><Param Name=\"A\"><Desc>first</Desc></Param>"
               "<Param Name=\"B\"><Desc></Desc></Param></Params></Routine></Routines></QSUnitDoc>",
         "Params",
         kGroupBar + std::string("Parameters") + kBarEnd +
             "<Table Border=\"0\" Width=\"100%\" BGColor=\"#DDDDDD\"><TR><TD>A</TD><TD>first</TD></TR>"
             "<TR><TD>B</TD><TD></TD></TR></Table>"},
        {"Exceptions", Kind::UnitDoc,
         kUd + "<Routines><Routine Name=\"F\"><Exceptions><Exception Name=\"EError\"><Desc>bad</Desc></Exception>"
               "</Exceptions></Routine></Routines></QSUnitDoc>",
         "Exceptions",
         kGroupBar + std::string("Exceptions") + kBarEnd +
             "<Table Border=\"0\" Width=\"100%\" BGColor=\"#DDDDDD\"><TR><TD>EError</TD><TD>bad</TD></TR></Table>"},
        {"Desc", Kind::UnitDoc, kUd + "<Desc>Some <b>text</b></Desc></QSUnitDoc>", "Desc",
         "<p><strong>Description</strong><br>Some <B>text</B>"},
        {"DescEmpty", Kind::UnitDoc, kUd + "<Desc> </Desc></QSUnitDoc>", "Desc", ""},
        {"Returns", Kind::UnitDoc,
         kUd + "<Routines><Routine Name=\"F\"><Returns>a count</Returns></Routine></Routines></QSUnitDoc>", "Returns",
         "<p><strong>Returns</strong><br>a count"},
        {"SeeAlso", Kind::UnitDoc, kUd + "<SeeAlso>other</SeeAlso></QSUnitDoc>", "SeeAlso",
         "<p><strong>See Also: </strong>other<p>"},
        {"ExampleWithoutTitle", Kind::UnitDoc, kUd + "<Examples><Example>code</Example></Examples></QSUnitDoc>",
         "Example",
         "<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#ccffcc\"><TR><TD><font color=\"#000000\">Example" +
             std::string(kBarEnd) + "code<p>"},
        {"AuthorsOne", Kind::UnitDoc, kUd + "<Authors><Author>Ann</Author></Authors></QSUnitDoc>", "Authors",
         "<p><strong>Author</strong><br>Ann<p>"},
        {"AuthorsTwo", Kind::UnitDoc, kUd + "<Authors><Author>Ann</Author><Author>Bo</Author></Authors></QSUnitDoc>",
         "Authors", "<p><strong>Authors</strong><ul><li>Ann</li><li>Bo</li></ul>"},
        {"CatRefsTwo", Kind::UnitDoc, kUd + "<CatRefs><CatRef>A</CatRef><CatRef>B</CatRef></CatRefs></QSUnitDoc>",
         "CatRefs", "<p><strong>Categories</strong><ul><li>A</li><li>B</li></ul>"},
        {"CatRefsOne", Kind::UnitDoc, kUd + "<CatRefs><CatRef>A</CatRef></CatRefs></QSUnitDoc>", "CatRefs",
         "<p><strong>Category</strong><br>A<p>"},
        // Grammars.
        {"MetaSymbolRule", Kind::Grammar,
         kGr + "<MetaSymbol Name=\"Expr\" Occur=\"?\"/><Token Name=\"Ident\"/><Literal Value=\";\" Occur=\"*\"/>"
               "<Literal Value=\"\"/></MetaSymbolRule></QSGrammar>",
         "",
         Rule("R", "<A HREF=\"#MetaSymbol_Expr\"><B>Expr</B></A>? <A HREF=\"#Token_Ident\">Ident</A> "
                   "\"<Font Color=Green><B>;</B></Font>\"*  ")},
        {"GroupOr", Kind::Grammar,
         kGr + "<Group type=\"or\" BR=\"yes\" Occur=\"+\"><Token Name=\"A\"/><Token Name=\"B\"/></Group>"
               "</MetaSymbolRule></QSGrammar>",
         "Group", "<br/>[<A HREF=\"#Token_A\">A</A>  | <A HREF=\"#Token_B\">B</A> ]+ "},
        {"GroupSequence", Kind::Grammar,
         kGr + "<Group><Token Name=\"A\"/><Token Name=\"B\"/></Group></MetaSymbolRule></QSGrammar>", "Group",
         "[<A HREF=\"#Token_A\">A</A> <A HREF=\"#Token_B\">B</A> ] "},
        {"ListMin0WithDelimiter", Kind::Grammar,
         kGr + "<List Min=\"0\"><ListItem MetaSymbol=\"Item\"/><Delimiter Literal=\",\"/></List>"
               "</MetaSymbolRule></QSGrammar>",
         "List",
         "<Span style=\"background-color:#FFFF00\">[" + item + " [" + lit + " " + item + " ]*]?</Span> "},
        {"ListMin2WithDelimiters", Kind::Grammar,
         kGr + "<List Min=\"2\"><StartDelimiter Literal=\"(\"/><ListItem MetaSymbol=\"Item\"/>"
               "<Delimiter Literal=\",\"/><EndDelimiter Token=\"Close\"/></List></MetaSymbolRule></QSGrammar>",
         "List",
         "<Span style=\"background-color:#FFFF00\">\"<Font Color=Green><B>(</B></Font>\" " + item + " [" + lit +
             " " + item + " ]+<A HREF=\"#Token_Close\">Close</A> </Span> "},
        {"ListWithoutMinMax", Kind::Grammar,
         kGr + "<List><ListItem Token=\"T\"/></List></MetaSymbolRule></QSGrammar>", "List",
         "<Span style=\"background-color:#FFFF00\"><A HREF=\"#Token_T\">T</A>*</Span> "},
        {"ListMax1", Kind::Grammar, kGr + "<List Max=\"1\"><ListItem Token=\"T\"/></List></MetaSymbolRule></QSGrammar>",
         "List", "<Span style=\"background-color:#FFFF00\"><A HREF=\"#Token_T\">T</A>?</Span> "},
        {"ListMin1", Kind::Grammar,
         kGr + "<List Min=\"1\" Max=\"x\"><ListItem Token=\"T\"/></List></MetaSymbolRule></QSGrammar>", "List",
         "<Span style=\"background-color:#FFFF00\"><A HREF=\"#Token_T\">T</A>+</Span> "},
        {"ListMin1Max1", Kind::Grammar,
         kGr + "<List Min=\"1\" Max=\"1\"><ListItem Token=\"T\"/></List></MetaSymbolRule></QSGrammar>", "List",
         "<Span style=\"background-color:#FFFF00\"><A HREF=\"#Token_T\">T</A></Span> "},
        {"ListMin3", Kind::Grammar,
         kGr + "<List Min=\"3\"><ListItem Token=\"T\"/></List></MetaSymbolRule></QSGrammar>", "List",
         "<Span style=\"background-color:#FFFF00\"><A HREF=\"#Token_T\">T</A>*</Span> "},
        {"GrammarNameEscaped", Kind::Grammar,
         "<!DOCTYPE QSGrammar><QSGrammar><MetaSymbolRule Name=\"a>b\"><Token Name=\"&lt;t>\"/>"
         "</MetaSymbolRule></QSGrammar>",
         "", Rule("a&gt;b", "<A HREF=\"#Token_&lt;t&gt;\">&lt;t&gt;</A> ")},
        // Database-schema docs.
        {"DBTable", Kind::SchemaDoc,
         kDb + "<DBTable Name=\"Orders\"><Doc><Summary>All orders</Summary><Desc>Long</Desc></Doc>"
               "<AutoProperties><Property Name=\"Rows\" Value=\" 12 \"/><Property Name=\"Key\"> Id </Property>"
               "</AutoProperties><DBColumns><DBColumn Name=\"Id\"/></DBColumns></DBTable></DBTables>"
               "</QSDatabaseSchemaDoc>",
         "DBTables",
         TableBar("Orders") + "All orders<p><b>Description</b><br>Long<p>" + kPropertiesHead +
             "<TR><TD>Rows</TD><TD>12</TD></TR><TR><TD>Key</TD><TD>Id</TD></TR></Table><p><p>" +
             ColumnBar("Id", "Orders") + "<br>"},
        {"DBColumnOutsideTable", Kind::SchemaDoc,
         kDb + "<DBTable Name=\"Orders\"><DBColumns><DBColumn Name=\"Free\"><Doc><Summary>Loose</Summary>"
               "<Desc>More</Desc></Doc><AutoProperties><Property Name=\"Type\" Value=\"int\"/></AutoProperties>"
               "</DBColumn></DBColumns></DBTable></DBTables></QSDatabaseSchemaDoc>",
         "DBColumn",
         ColumnBar("Free", "") + "Loose<br>" + kPropertiesHead + "<TR><TD>Type</TD><TD>int</TD></TR></Table><p><p>" +
             "<p><b>Description</b><br>More<p>"},
        {"DBTableNameEscaped", Kind::SchemaDoc,
         kDb + "<DBTable Name=\"a>b\"><AutoProperties/></DBTable></DBTables></QSDatabaseSchemaDoc>", "DBTable",
         TableBar("a&gt;b")},
        // Category files.
        {"Category", Kind::CategoryDoc,
         kCat + "<Category Name=\"A\"><Doc><Title>First</Title><Summary>Sum</Summary><Desc>Long</Desc></Doc>"
                "</Category></QSCategoryDoc>",
         "", CategoryBar(TitleCell("First"), "A") + "Sum<p><p><b>Description</b><br>Long<p>"},
        {"CategoriesNested", Kind::CategoryDoc,
         kCat + "<Category Name=\"A\"><SubCategories><Category Name=\"B\"><Title>Bee</Title></Category>"
                "</SubCategories><Summary>after</Summary><SubCategories><Category Name=\"C\"/></SubCategories>"
                "</Category><Category Name=\"D&amp;E\"><Summary> </Summary></Category></QSCategoryDoc>",
         "",
         CategoryBar("", "A") + CategoryBar(TitleCell("Bee"), "A.B") + "after<p>" + CategoryBar("", "A.C") +
             CategoryBar("", "D&amp;E")},
    };
}

// Returns the interface, as GeneratePreview takes it. The generators for schema docs and category
// docs raise unless their schema can be found by name, so a PreviewSchemas object has to be alive
// during the call.
IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> MakeGenerator(Kind kind) {
    const std::string t = PreviewTemplate();
    switch (kind) {
        case Kind::HelpSource: return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_HelpSource(t));
        case Kind::UnitDoc: return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_UnitDoc(t));
        case Kind::Grammar: return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_Grammar(t));
        case Kind::SchemaDoc:
            return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_DatabaseSchemaDoc(t));
        case Kind::CategoryDoc: return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_CategoryDoc(t));
    }
    // Each enumerator returns above, so only a value outside the enum gets here, and it yields a
    // nil pointer.
    return {};
}

// Must name the schema of the same document type that MakeGenerator serves for this kind, since
// the parsed tree is handed to that generator.
TSGML_DTD* SchemaOf(Kind kind) {
    switch (kind) {
        case Kind::HelpSource: return &TheHelpSourceDTD();
        case Kind::UnitDoc: return &TheUnitDocDTD();
        // The last three kinds take their schema straight from the fixture's own map and not
        // through the provider, so parsing does not depend on a PreviewSchemas object. An unknown
        // name would give null.
        case Kind::Grammar: return PreviewTestSchema("QSGrammar");
        case Kind::SchemaDoc: return PreviewTestSchema("QSDatabaseSchemaDoc");
        case Kind::CategoryDoc: return PreviewTestSchema("QSCategoryDoc");
    }
    return nullptr;
}

TEST(PreviewHandlers, EachHandlerWritesItsHTMLAfterThePageHead) {
    // Stays installed for the whole loop, because the generators that look up a schema are made
    // anew inside it.
    const PreviewSchemas schemas;
    for (const Row& row : HandlerRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<TSGML_element> root = ParsePreviewDocument(row.document, SchemaOf(row.kind));
        // ASSERT leaves the test function, so a document that does not parse also stops the rows
        // after it. The EXPECT checks further down only record a mismatch and let the loop go on.
        ASSERT_TRUE(root);
        // The limit of 100 levels is far beyond the nesting of these documents, so a row can name
        // an element at whatever depth it lies.
        TSGML_element* element = row.element.empty() ? root.get() : root->FindSubElement(row.element, 100);
        ASSERT_TRUE(element);
        // Made anew for each row, so nothing an earlier row left in a converter can affect this
        // one.
        IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> generator = MakeGenerator(row.kind);
        const testing_support::PreviewPage page = GeneratePreview(*generator, element);
        // If the head is missing, GeneratePreview puts the whole text into body, so the comparison
        // below fails too; the text printed here shows what came instead.
        EXPECT_TRUE(page.headFirst) << page.text;
        EXPECT_EQ(page.body, row.html);
    }
}

}  // namespace
}  // namespace vessaro
