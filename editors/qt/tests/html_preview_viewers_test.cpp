// The preview viewers through a real QTextBrowser: both kinds show a
// generated preview, the file kind writes its file at the first preview
// only, an in-page link scrolls to its anchor and any other link opens
// nothing.

#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "editors/previews/preview_generators.h"
#include "editors/previews/tests/preview_fixture.h"
#include "editors/qt/html_preview_viewers.h"
#include "foundation/base/errors.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/xml_writer.h"
#include "foundation/qt/readable_colour.h"
#include "foundation/tests/scratch_directory.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// The user's cache directory points into the scratch directory for the scope.
class ScratchCache {
public:
    // Changes the environment of the whole test process, so a viewer has to be made after this
    // object to see the scratch path.
    ScratchCache() {
        // The old value is copied into a string, since the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.Path().c_str(), 1);
    }
    ~ScratchCache() {
        // A variable that was not set is removed again rather than set to an empty value, which is
        // why old_ is optional.
        if (old_)
            setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    // A copy would put the environment back twice, the first time while the other object still
    // needs the scratch path.
    ScratchCache(const ScratchCache&) = delete;
    ScratchCache& operator=(const ScratchCache&) = delete;
    std::string PreviewFile() const { return dir_.File("vessaro/htmlviewer.htm"); }
    std::string Read(const std::string& name) const { return dir_.Read(name); }

private:
    // Destroyed after the destructor's body has run, so the variable no longer names this
    // directory when the member goes.
    ScratchDirectory dir_;
    std::optional<std::string> old_;
};

// Parses a small help topic and runs it through the help source generator. The escaped title
// stands for "Shapes <b> & more", which shows whether the generator escapes it again on its way
// into the page.
std::string TopicPreview() {
    std::unique_ptr<TSGML_element> root = testing_support::ParsePreviewDocument(
        "<!DOCTYPE QSHelpSource><QSHelpSource><Topic ID=\"t\" Title=\"Shapes &lt;b&gt; &amp; more\">"
        "<P>Draws shapes.</P><Note>Call Paint first.</Note></Topic></QSHelpSource>",
        &TheHelpSourceDTD());
    IntfPtr<TqsEditorPreview_HelpSource> generator(new TqsEditorPreview_HelpSource(testing_support::PreviewTemplate()));
    // The same object seen through its generator interface, the form that GeneratePreview is
    // given.
    IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> asGenerator(generator.get());
    return testing_support::GeneratePreview(*asGenerator, root.get()).text;
}

// A page taller than the browser: a link to an anchor at its end, a link to
// another page and one to the network.
std::string LinkPage() {
    std::string html = "<p><a href=\"#end\">to the end</a></p><p><a href=\"other.htm\">other page</a></p>"
                       "<p><a href=\"http://example.com/\">network</a></p>";
    // Eighty paragraphs push the anchor far below the 200 pixels that Show gives the browser, so
    // reaching it needs a scroll that the test can measure.
    for (int i = 0; i < 80; ++i) html += "<p>line " + std::to_string(i) + "</p>";
    return html + "<p><a name=\"end\"></a>The end</p>";
}

void Show(QTextBrowser& browser) {
    browser.resize(360, 200);
    browser.show();
    // Lets the browser handle its show and resize events, so that positions and the scroll range
    // belong to the final size when the tests use them.
    QApplication::processEvents();
}

// Clicks the middle of the first occurrence of the text.
void ClickText(QTextBrowser& browser, const QString& text) {
    // A text that is not in the document gives a null cursor, and the test fails here instead of
    // clicking at a meaningless place.
    const QTextCursor found = browser.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser.document());
    // For a match from 10 to 20 this is position 15, well inside the link and away from its edges.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    // cursorRect gives viewport coordinates, so the click goes to the viewport and not to the
    // browser widget around it.
    const QPoint point = browser.cursorRect(middle).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
}

TEST(HTMLPreviewViewers, BothKindsShowATopicPreview) {
    const std::string html = TopicPreview();
    for (int kind : {kHTMLViewerText, kHTMLViewerFile}) {
        SCOPED_TRACE(kind);
        // Made anew for each kind, so a file written for one kind cannot satisfy or spoil the
        // check of the other.
        const ScratchCache cache;
        THTMLViewerCreation made = CreateHTMLViewer(kind, nullptr);
        // The viewer is created without a parent, so the test takes over the browser and deletes
        // it.
        std::unique_ptr<QTextBrowser> browser(made.browser);
        ASSERT_TRUE(browser && made.viewer);
        made.viewer->ShowHTML(html);
        Show(*browser);
        const QString shown = browser->toPlainText();
        // The title shows as written, its markup characters included.
        EXPECT_TRUE(shown.contains(QStringLiteral("Topic Shapes <b> & more"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Draws shapes."))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Call Paint first."))) << shown.toStdString();
        // The text kind must leave the cache untouched; just the file kind may have created the
        // file.
        EXPECT_EQ(std::filesystem::exists(cache.PreviewFile()), kind == kHTMLViewerFile);
    }
}

// Under a dark palette the preview's text still stands out from the page's
// paper: the generated page colours its background, not its text.
TEST(HTMLPreviewViewers, APreviewIsReadableUnderADarkPalette) {
    QWidget dark;
    QPalette colours = dark.palette();
    colours.setColor(QPalette::Base, QColor(30, 30, 30));
    colours.setColor(QPalette::Text, QColor(230, 230, 230));
    colours.setColor(QPalette::Window, QColor(45, 45, 48));
    colours.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Set on the parent before the browser is created, so that the browser inherits the dark
    // colours as it would inside a dark window.
    dark.setPalette(colours);
    QTextBrowser* browser = CreatePreviewBrowser(&dark);
    TqsXMLEditor_HTMLViewer_PBear viewer(browser);
    viewer.ShowHTML(TopicPreview());
    const QTextCursor found = browser->document()->find(QStringLiteral("Draws shapes."));
    ASSERT_FALSE(found.isNull());
    const QTextCharFormat format = found.charFormat();
    // The colour really used for the text: the one set on the characters if there is one,
    // otherwise the palette's text colour.
    const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                         : browser->palette().color(QPalette::Text);
    const QTextFrameFormat body = browser->document()->rootFrame()->frameFormat();
    // Looks for the background from the inside out: the paragraph's own, then the page's, then the
    // palette's base colour. Comparing the ink with the palette alone would miss a page that
    // brings its own paper.
    const QColor paper = found.blockFormat().hasProperty(QTextFormat::BackgroundBrush)
                             ? found.blockFormat().background().color()
                         : body.hasProperty(QTextFormat::BackgroundBrush) ? body.background().color()
                                                                          : browser->palette().color(QPalette::Base);
    EXPECT_GE(ContrastRatio(ink, paper), 4.5) << ink.name().toStdString() << " on " << paper.name().toStdString();
}

TEST(HTMLPreviewViewers, TheFileKindWritesItsFileAtTheFirstPreviewOnly) {
    // Stands before the viewer so that the viewer's file path falls in the scratch directory, as
    // the PreviewFile check below confirms.
    const ScratchCache cache;
    QTextBrowser* made = CreatePreviewBrowser(nullptr);
    std::unique_ptr<QTextBrowser> browser(made);
    IntfPtr<TqsXMLEditor_HTMLViewer_IE> viewer(new TqsXMLEditor_HTMLViewer_IE(browser.get()));
    EXPECT_EQ(viewer->PreviewFile(), cache.PreviewFile());
    viewer->ShowHTML("<p>first preview</p>");
    EXPECT_EQ(cache.Read("vessaro/htmlviewer.htm"), "<p>first preview</p>");
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(QString::fromStdString(cache.PreviewFile())));
    // Kept beside the content check: together they show that the second preview neither changed
    // the file nor wrote it again.
    const auto written = std::filesystem::last_write_time(cache.PreviewFile());
    viewer->ShowHTML("<p>second preview</p>");
    // The browser has to show the new text even though the file still holds the first preview.
    EXPECT_EQ(browser->toPlainText(), QStringLiteral("second preview"));
    EXPECT_EQ(cache.Read("vessaro/htmlviewer.htm"), "<p>first preview</p>");
    EXPECT_EQ(std::filesystem::last_write_time(cache.PreviewFile()), written);
    // An empty text clears the preview.
    viewer->ShowHTML("");
    EXPECT_TRUE(browser->toPlainText().isEmpty());
}

TEST(HTMLPreviewViewers, AnInPageLinkScrollsAndOtherLinksOpenNothing) {
    for (int kind : {kHTMLViewerText, kHTMLViewerFile}) {
        SCOPED_TRACE(kind);
        const ScratchCache cache;
        THTMLViewerCreation made = CreateHTMLViewer(kind, nullptr);
        std::unique_ptr<QTextBrowser> browser(made.browser);
        made.viewer->ShowHTML(LinkPage());
        Show(*browser);
        // Source and text are recorded before any click, as a link that opened something would
        // change at least one of them.
        const QUrl source = browser->source();
        const QString text = browser->toPlainText();
        // These links are clicked first, while the page is still at the top and the expected
        // scroll value is 0. The in-page link comes last because it scrolls the links away.
        for (const char* link : {"other page", "network"}) {
            SCOPED_TRACE(link);
            ClickText(*browser, QString::fromLatin1(link));
            EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
            EXPECT_EQ(browser->source(), source);
            EXPECT_EQ(browser->toPlainText(), text);
        }
        ClickText(*browser, QStringLiteral("to the end"));
        EXPECT_GT(browser->verticalScrollBar()->value(), 0);
        // The unchanged text shows that the click moved within the page and did not load another
        // one.
        EXPECT_EQ(browser->toPlainText(), text);
    }
}

TEST(HTMLPreviewViewers, TheSettingChoosesTheKind) {
    // This kind is a known number that is refused by an exception, unlike the unknown numbers
    // further down.
    try {
        CreateHTMLViewer(kHTMLViewerUnsupported, nullptr);
        ADD_FAILURE() << "kind 2 made a viewer";
    } catch (const EAssertionFailed& e) {
        // rfind with start 0 finds the text at the very beginning or not at all, so this is a test
        // for a prefix and the message may go on after it.
        EXPECT_EQ(std::string(e.what()).rfind("Mozilla not yet supported", 0), 0u) << e.what();
    }
    // Numbers outside the known kinds do not throw; they give a result whose browser and viewer
    // are both null, which a caller has to check.
    for (int kind : {-1, 3, 99}) {
        const THTMLViewerCreation made = CreateHTMLViewer(kind, nullptr);
        EXPECT_FALSE(made.browser);
        EXPECT_FALSE(made.viewer);
    }
}

}  // namespace
}  // namespace vessaro
