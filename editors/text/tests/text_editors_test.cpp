// The five language editors through the documents' Open with the registered
// add-ins: which editor a file opens in, word wrap, icons, the modified flag,
// byte-exact saving and files that cannot be read or written.

#include <gtest/gtest.h>

#include "editors/text/tests/text_editors_fixture.h"
#include "editors/text/text_editor_kinds.h"
#include "editors/text/text_editor_pictures.h"
#include "foundation/base/errors.h"
#include "framework/application/document_interfaces.h"

namespace vessaro {
namespace {

// Opens files from the scratch directory through the documents and checks the editor that takes
// them, its memo and the bytes on disk. The tests reach the memo through the document's master
// view, edit it there and expect the document to follow with its modified flag and its saving. A
// kind number from 0 to 4 ties an editor to its icon and its colouring script.
class TextEditors : public TextEditorsFixture {};

TEST_F(TextEditors, TheAddInsRegisterInTheirOrder) {
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kDocumentEditorAddInsCategory);
    ASSERT_TRUE(category);
    std::vector<std::string> names;
    for (int i = 0; i < category->GetAddIns()->GetCount(); ++i)
        names.push_back(category->GetAddIns()->GetItem(i)->GetName());
    // This order is not that of the kind numbers: Java registers first but has kind 2.
    EXPECT_EQ(names, (std::vector<std::string>{"JavaTextEditor", "CPPTextEditor", "BasicTextEditor",
                                               "PascalTextEditor", "HTMLTextEditor"}));
}

TEST_F(TextEditors, AFileOpensInTheEditorOfItsExtension) {
    // Extensions match in either case, as "Shapes.PAS" and "page.HTML" show, and "util.h" goes to
    // kind 3 with the C++ files. A file named just "pas" has no extension and finds no editor.
    const struct {
        const char* file;
        int kind;  // -1: no editor
    } cases[] = {
        {"Shapes.PAS", 0}, {"Project.dpr", 0}, {"Module.bas", 1}, {"Main.java", 2}, {"util.h", 3},
        {"index.htm", 4},  {"page.HTML", 4},   {"notes.txt", -1}, {"pas", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.Write(c.file, "x := 1;\r\n");
        // Messages pile up over the whole loop, so a case compares with the count before it: one
        // more without an editor, none more with one.
        const size_t shownBefore = Shown().size();
        IntfPtr<IqsDocument> document = Open(path);
        if (c.kind < 0) {
            EXPECT_FALSE(document);
            ASSERT_EQ(Shown().size(), shownBefore + 1);
            EXPECT_EQ(Shown().back(), "Sorry, no editor for: " + path);
            continue;
        }
        TqsTextEditor* editor = EditorOf(document.get());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->Kind(), c.kind);
        EXPECT_EQ(editor->Memo().GetText(), "x := 1;\r\n");
        // Word wrap is on for kind 4, the HTML editor, and off for the other four.
        EXPECT_EQ(editor->Memo().WordWrap(), c.kind == 4);
        EXPECT_TRUE(editor->Memo().Parser()) << "coloured by " << TextEditorKindOf(c.kind).scriptName;
        EXPECT_TRUE(editor->Memo().Controller());
        // The icons lie in the window's shared list from the base index on, in kind order:
        // "Main.java" has kind 2 and so base + 2.
        EXPECT_EQ(document->GetImageIndex(), TextEditorsIconBase() + c.kind);
        EXPECT_EQ(Shown().size(), shownBefore);
        document->Close(soDontSave);
    }
}

TEST_F(TextEditors, AJavaFilesIconIsTheThirdOfTheMergedSet) {
    ImageListControl& documentImages = *window.DocumentTypeImages();
    const TdmSyntaxMemoTextEditors& module = TextEditorsDataModule();
    ASSERT_EQ(module.imgDocIndicators.Count(), 5);
    ASSERT_EQ(module.imgEditorCommand.Count(), 4);
    // The shared list may hold other images as well, so its count is checked as a lower bound
    // while the module's own lists have exact sizes.
    ASSERT_GE(documentImages.Count(), TextEditorsIconBase() + 5);
    IntfPtr<IqsDocument> document = Open(dir.Write("Main.java", "class Main {}\n"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetImageIndex(), TextEditorsIconBase() + 2);
    // Compares the pixels because a right index alone would not show that the right picture was
    // merged there.
    EXPECT_EQ(documentImages.Image(document->GetImageIndex()).Pixels, module.imgDocIndicators.Image(2).Pixels);
    // Neighbouring pictures must differ, or the comparison above would pass with the wrong one.
    EXPECT_NE(module.imgDocIndicators.Image(2).Pixels, module.imgDocIndicators.Image(1).Pixels);
    // The strip's magenta is the transparent colour.
    ASSERT_TRUE(module.imgDocIndicators.Mask(2));
    EXPECT_EQ(module.imgDocIndicators.Mask(2)->At(0, 15), 1u);
}

TEST_F(TextEditors, TheDocumentsModifiedFlagFollowsTheMemos) {
    IntfPtr<IqsDocument> document = Open(dir.Write("a.pas", "begin\r\nend."));
    TqsTextEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    TqsSyntaxMemo& memo = editor->Memo();
    EXPECT_FALSE(document->GetModified());
    // Length 0 makes this a pure insertion behind "begin", so the saved file later reads "begin
    // x".
    memo.ReplaceRange(5, 0, " x");
    EXPECT_TRUE(document->GetModified());
    memo.Undo();
    // The flag follows the undo position: undoing back to the loaded text clears it, and redoing
    // sets it again.
    EXPECT_FALSE(document->GetModified());
    memo.Redo();
    EXPECT_TRUE(document->GetModified());
    document->Save();
    EXPECT_FALSE(document->GetModified());
    EXPECT_FALSE(memo.GetModified());
    EXPECT_EQ(dir.Read("a.pas"), "begin x\r\nend.");
}

TEST_F(TextEditors, SavingWritesTheMemosBytesExactly) {
    // Mixes what a conversion would alter: a lone \xe9, which is not valid UTF-8, beside the valid
    // pair \xc3\xa9, and CR LF, LF and CR as line ends.
    const std::string bytes = "unit U;\r\n{ caf\xe9 \xc3\xa9 }\nvar\rx: Integer;\r\n\r\nend.";
    IntfPtr<IqsDocument> document = Open(dir.Write("u.pas", bytes));
    TqsTextEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    // Swaps four bytes for four, so the rest keeps its offsets and the expected file is "UNIT"
    // plus the original from byte 4.
    editor->Memo().ReplaceRange(0, 4, "UNIT");
    document->Save();
    EXPECT_EQ(dir.Read("u.pas"), "UNIT" + bytes.substr(4));
    document->SaveAs(dir.File("copy.pas"));
    EXPECT_EQ(dir.Read("copy.pas"), "UNIT" + bytes.substr(4));
}

TEST_F(TextEditors, AFileThatCannotBeReadOrWrittenIsNamedAndTheTextKept) {
    const std::string missing = dir.File("gone.pas");
    try {
        Open(missing);
        // FAIL returns from the test, so the handler below sees just the error thrown by Open.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // The failed Open leaves no document behind in the list.
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);

    IntfPtr<IqsDocument> document = Open(dir.Write("keep.pas", "abc"));
    TqsTextEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    editor->Memo().ReplaceRange(3, 0, "d");
    // The folder does not exist, so the file cannot be created there.
    const std::string nowhere = dir.File("no/such/folder/keep.pas");
    try {
        document->SaveAs(nowhere);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere), std::string::npos) << error.what();
    }
    // After the failed save the edit is still in the memo, the document still counts as modified
    // and the old file is untouched, so the user can save elsewhere.
    EXPECT_EQ(editor->Memo().GetText(), "abcd");
    EXPECT_TRUE(document->GetModified());
    EXPECT_EQ(dir.Read("keep.pas"), "abc");
}

TEST_F(TextEditors, TheWindowsActionsReachTheMemoAndTheView) {
    IntfPtr<IqsDocument> document = Open(dir.Write("a.cpp", "int x;"));
    TqsTextEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsPlainTextView(0));
    IntfPtr<IqsControlSpecificMessageHighlighter> highlighter = editor->GetMessageHighlighter(nullptr);
    ASSERT_TRUE(highlighter);
    // Asking twice must give the same object; the first one is still held, so equal addresses
    // cannot come from reused memory.
    EXPECT_EQ(highlighter.get(), editor->GetMessageHighlighter(nullptr).get());
    EXPECT_EQ(highlighter->GetControl(), &editor->Memo());
    editor->CloseWindow();
    // The test still holds the document, so a count of 0 means that closing the window took it out
    // of the documents' list.
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
}

}  // namespace
}  // namespace vessaro
