// The XML editor's spelling actions reach the spelling data module: live
// spelling marks a misspelled word of the text (not one in a tag), the check
// selects it, and a changed configuration reaches the open editor.

#include <gtest/gtest.h>

#include "editors/xml/tests/xml_editor_fixture.h"
#include "editors/xml/xml_editor_data_module.h"

namespace vessaro {
namespace {

class XMLEditorSpelling : public XMLEditorFixture {
protected:
    void SetUp() override {
        XMLEditorFixture::SetUp();
        SetXMLEditorDataModule(std::make_unique<TdmQ4RXMLEditor>(SpellingPlaces{}, dir.File("config"), engine));
    }
    void TearDown() override {
        XMLEditorFixture::TearDown();
        SetXMLEditorDataModule(nullptr);
    }
    OneWordEngine engine;
};

TEST_F(XMLEditorSpelling, LiveSpellingMarksTheTextsWordAndTheCheckSelectsIt) {
    const std::string text =
        "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"recieve\"><P>We recieve it.</P></Topic></QSHelpSource>";
    IntfPtr<IqsDocument> document = Open(dir.Write("Help.topics", text));
    TqsQ4RXMLEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    XMLEditorPresenter& presenter = editor->Presenter();
    TqsSyntaxMemo& memo = editor->Form().Memo();
    EXPECT_FALSE(memo.LiveSpelling());
    const int word = static_cast<int>(text.find("recieve it"));

    EXPECT_TRUE(presenter.ToggleLiveSpelling());
    ASSERT_EQ(memo.MisspelledRanges().size(), 1u);
    EXPECT_EQ(memo.MisspelledRanges()[0].start, word);
    EXPECT_EQ(memo.MisspelledRanges()[0].length, 7);

    memo.SetSelection(0, 0);
    presenter.CheckSpelling();
    EXPECT_EQ(memo.SelStart(), word);
    EXPECT_EQ(memo.SelLength(), 7);
    EXPECT_TRUE(XMLEditorDataModule().Used());

    // A changed configuration reaches the open editor, which marks again.
    const int opened = engine.opened;
    XMLEditorDataModule().AddictSpellConfigChanged();
    EXPECT_GT(engine.opened, opened);
    EXPECT_EQ(memo.MisspelledRanges().size(), 1u);

    EXPECT_FALSE(presenter.ToggleLiveSpelling());
    EXPECT_TRUE(memo.MisspelledRanges().empty());
    EXPECT_EQ(memo.GetText(), text);
    EXPECT_FALSE(document->GetModified());
}

}  // namespace
}  // namespace vessaro
