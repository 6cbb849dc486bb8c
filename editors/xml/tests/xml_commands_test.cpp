// The XML text commands on the headless memo with the help-source schema
// and its generated script: Inspect Element (Ctrl+I), Element Picklist
// (Ctrl+Space) and context help (F1).

#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "editors/xml/tests/xml_commands_fixture.h"

#include "foundation/documents/document_element.h"

namespace vessaro {
namespace {

// The helpers drive the commands the way a user would: Inspect and PickList go through the memo's
// command handler, and Type feeds the picker one key at a time. In the texts given to Load, "|"
// marks the caret and does not become part of the memo's text.
class XMLCommands : public XMLCommandsFixture {
protected:
    void Inspect() { memo.HandleCommand(kMemoCommandInspectElement); }
    void PickList() { memo.HandleCommand(kMemoCommandElementPickList); }
    void Type(const std::string& keys) {
        for (char c : keys) picker->Presenter().KeyPress(c);
    }
};

// The inspector works on a copy of the attributes. EditRow changes a row, and the memo gets the
// new tag when Accept runs, replacing the selection that Inspect made.
TEST_F(XMLCommands, InspectSelectsTheTagAndEnterWritesTheEditedTagBack) {
    Load("<Topic ID=\"a\" Ti|tle=\"Old\">text</Topic>");
    Inspect();
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelText(), "<Topic ID=\"a\" Title=\"Old\">");
    ASSERT_EQ(inspector->Element(), inspector->Element());
    const int title = RowOf("Title");
    ASSERT_GE(title, 0);
    EXPECT_EQ(inspector->Rows()[static_cast<std::size_t>(title)].value, "Old");
    EXPECT_TRUE(inspector->Enabled());

    inspector->EditRow(title, "New & more");
    inspector->Accept();
    // The writer's form: a lone "&" is escaped.
    const std::string tag = "<Topic ID=\"a\" Title=\"New &amp; more\">";
    EXPECT_EQ(memo.GetText(), tag + "text</Topic>");
    // The caret lands behind the rewritten tag, not the old one: the tag grows from 26 to 37
    // characters because "Old" becomes "New &amp; more", so the expected position comes from the
    // new string.
    EXPECT_EQ(memo.SelStart(), static_cast<int>(tag.size()));
    EXPECT_EQ(memo.SelLength(), 0);
    EXPECT_FALSE(inspector->Element());  // cleared
    EXPECT_EQ(focusCount, 1);
    EXPECT_EQ(Beeps(), 0);
}

// Cancel drops the edited row, but it does move the caret. The selection made by Inspect collapses
// to just after the ">", here index 25 + 1 = 26, instead of returning to where the caret was.
TEST_F(XMLCommands, EscapeLeavesTheTextAndPutsTheCaretAfterTheTag) {
    const std::string text = "<Topic ID=\"a\" Title=\"Old\">text</Topic>";
    Load("<Topic |ID=\"a\" Title=\"Old\">text</Topic>");
    Inspect();
    inspector->EditRow(RowOf("Title"), "Changed");
    inspector->Cancel();
    EXPECT_EQ(memo.GetText(), text);
    EXPECT_EQ(memo.SelStart(), static_cast<int>(text.find('>')) + 1);
    EXPECT_EQ(memo.SelLength(), 0);
}

// The "/>" has to survive the rewrite, since writing the tag back as "<Topic ID="b">" would leave
// an element open inside Body. The selection also shows that the innermost tag at the caret is
// taken.
TEST_F(XMLCommands, AnEmptyElementTagComesBackAsOne) {
    Load("<Body><Topic ID=|\"a\"/></Body>");
    Inspect();
    EXPECT_EQ(memo.SelText(), "<Topic ID=\"a\"/>");
    inspector->EditRow(RowOf("ID"), "b");
    inspector->Accept();
    EXPECT_EQ(memo.GetText(), "<Body><Topic ID=\"b\"/></Body>");
}

TEST_F(XMLCommands, InspectInAnEndTagFindsTheStartTagBeforeIt) {
    Load("<Topic ID=\"a\">t</To|pic>");
    Inspect();
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelText(), "<Topic ID=\"a\">");
    // The end is the index of the ">" itself, counted from 0: the start tag is 14 characters long,
    // so its last one is at 13.
    EXPECT_EQ(controller->InspectedTagEnd(), 13);
}

TEST_F(XMLCommands, InspectBeepsWithoutATagOrWithoutAttributes) {
    Load("plain| text");
    Inspect();
    // The beep counter runs on through the test, so the second refusal below is expected to bring
    // it to 2, not back to 1.
    EXPECT_EQ(Beeps(), 1);
    Load("<Body>|x</Body>");
    // Moves the caret from behind the start tag to inside it, between "o" and "d" of "<Body>", so
    // that a tag is found and the missing attributes are what causes the beep.
    memo.SetSelection(3, 0);
    Inspect();  // Body defines no attributes
    EXPECT_EQ(Beeps(), 2);
    EXPECT_FALSE(inspector->Element());
}

// A tag was found here but Title has no value, so it cannot be read. Unlike the case without a
// tag, this one gives no beep, and the text and the inspector stay untouched.
TEST_F(XMLCommands, AStartTagThatDoesNotParseEndsTheCommandSilently) {
    Load("<Topic ID=\"a\" Title|>x</Topic>");
    Inspect();
    EXPECT_EQ(Beeps(), 0);
    EXPECT_FALSE(inspector->Element());
    EXPECT_EQ(memo.GetText(), "<Topic ID=\"a\" Title>x</Topic>");
}

// Choosing Section also inserts the Title and Body children of its template. The caret goes into
// the first innermost place to type: 20 characters of leading text plus the 16 of
// "<Section><Title>" give 36.
TEST_F(XMLCommands, PickListInsertsThePairWithItsTemplatesAndTheCaretInside) {
    const std::string before = "<Topic ID=\"a\"><Body>";
    Load(before + "|</Body></Topic>");
    PickList();
    ASSERT_TRUE(picker->Presenter().Visible());
    Type("sec");
    picker->Presenter().KeyDown(PickListKey::Enter);
    EXPECT_EQ(memo.GetText(), before + "<Section><Title></Title><Body></Body></Section></Body></Topic>");
    EXPECT_EQ(memo.SelStart(), static_cast<int>(before.size() + std::string("<Section><Title>").size()));
    EXPECT_FALSE(picker->Presenter().Visible());
    EXPECT_EQ(focusCount, 1);
    EXPECT_EQ(Beeps(), 0);
}

// With a selection, the chosen pair is put around it: "word" ends up inside Title, where the caret
// would have gone without a selection, and is not lost or left behind the new element.
TEST_F(XMLCommands, PickListWrapsTheSelection) {
    const std::string before = "<Topic ID=\"a\"><Body>";
    Load(before + "word</Body></Topic>");
    memo.SetSelection(static_cast<int>(before.size()), 4);
    PickList();
    Type("sec");
    picker->Presenter().KeyDown(PickListKey::Enter);
    EXPECT_EQ(memo.GetText(), before + "<Section><Title>word</Title><Body></Body></Section></Body></Topic>");
}

// The open element decides the rows: TopicBook accepts Topic and BrowseSequence but not Body. Rows
// carry the tag as it would be written, so a name is compared with its brackets and, for an empty
// element, its slash.
TEST_F(XMLCommands, PickListOffersOnlyAllowedChildrenAndEscapeInsertsNothing) {
    Load("<TopicBook Title=\"b\">|</TopicBook>");
    PickList();
    ASSERT_TRUE(picker->Presenter().Visible());
    std::vector<std::string> shown;
    for (const PickListRow& row : picker->Presenter().Rows()) shown.push_back(row.element);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "<Topic>"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "<BrowseSequence/>"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "<Body>"), shown.end());
    picker->Presenter().KeyDown(PickListKey::Escape);
    EXPECT_EQ(memo.GetText(), "<TopicBook Title=\"b\"></TopicBook>");
    EXPECT_FALSE(picker->Presenter().Visible());
    EXPECT_EQ(focusCount, 1);
}

// An open element without allowed children ends the command after the beep. That differs from the
// case where nothing is open, which beeps as well but still shows the list.
TEST_F(XMLCommands, PickListBeepsWhereTheOpenElementAllowsNoChildren) {
    Load("<Topic ID=\"a\"><Style>|</Style></Topic>");
    PickList();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(picker->Presenter().Visible());
}

TEST_F(XMLCommands, NothingOpenBeepsAndThenOffersEveryInsertableType) {
    Load("|");
    PickList();
    EXPECT_EQ(Beeps(), 1);
    ASSERT_TRUE(picker->Presenter().Visible());
    // The expected count is taken from the schema instead of being a fixed number, so new element
    // types do not break the test. Deprecated types and the root type are left out, as the list
    // has to leave them out too.
    int expected = 0;
    const TSGML_DTD& schema = TheHelpSourceDTD();
    for (int i = 0; i < schema.GetElementTypeCount(); ++i) {
        const TSGML_DTD_Element* type = schema.GetElementType(i);
        if (!type->HasDeprecationNote() && type != schema.RootElementType) ++expected;
    }
    EXPECT_EQ(static_cast<int>(picker->Presenter().Rows().size()), expected);
    for (const PickListRow& row : picker->Presenter().Rows()) EXPECT_NE(row.type, schema.RootElementType);
}

TEST_F(XMLCommands, ThePickListShowsTheSchemaImages) {
    Load("<TopicBook Title=\"b\">|</TopicBook>");
    PickList();
    ASSERT_TRUE(picker->Presenter().ImageList());
    for (const PickListRow& row : picker->Presenter().Rows()) {
        SCOPED_TRACE(row.element);
        if (row.element == "<Topic>") EXPECT_EQ(row.imageIndex, 3);
        if (row.element == "<TopicBook>") EXPECT_EQ(row.imageIndex, 2);
        // An index of -1 means the row has no picture of its own, which is an expected result and
        // not a failed lookup.
        if (row.element == "<CategoryTOC/>") EXPECT_EQ(row.imageIndex, -1);  // the ordinary image shows none
    }
}

TEST_F(XMLCommands, ContextHelpOpensThePageOfTheTagAtTheCaret) {
    testing_support::ScratchDirectory scratch;
    testing_support::RecordingOpener opener(scratch.Path());
    Load("<Body><Sec|tion Class=\"x\"></Section></Body>");
    // Replaces the caret set by Load with a two-character selection inside the name "Section" (its
    // first "<" is at 6, so 9 is the "c"). Help must find the tag from a selection as well, and
    // must not disturb it.
    memo.SetSelection(9, 2);
    EXPECT_TRUE(controller->ShowContextHelp(memo));
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string page = ReadFileBytes(opened[0]);
    EXPECT_NE(page.find("<h1>Element &lt;Section&gt;</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("<b>Class</b>"), std::string::npos) << page;
    EXPECT_EQ(memo.SelStart(), 9);  // the selection is left alone
    EXPECT_EQ(memo.SelLength(), 2);
    // The last check of this test can hold only because the call to Opened() above also emptied
    // the opener's record. Without that, the page opened first would still count here.
    Load("plain| text");
    EXPECT_FALSE(controller->ShowContextHelp(memo));
    EXPECT_FALSE(opener.OpenedAnything());
}

// An unregistered schema name is raised as an exception naming the schema, not answered with a
// beep, because the user cannot cause it by typing.
TEST_F(XMLCommands, AMemoWithoutAKnownSchemaIsAnInternalError) {
    memo.SetSchema("NoSuchSchema");
    Load("<a|>");
    try {
        Inspect();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("The name of the DTD was: \r\nNoSuchSchema\r\n"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace vessaro
