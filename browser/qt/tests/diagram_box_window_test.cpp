// The diagram page's box through the real widgets, offscreen, on the
// sample database: the box under the mouse turns blue, a click opens the
// class's page, a right click shows its diagram; in edit mode boxes are
// dragged and resized; the "Diagram" button's copies reach the clipboard.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/diagram_data_module.h"
#include "browser/diagramkit/vertex.h"
#include "browser/qt/diagram_box_widget.h"
#include "browser/qt/diagram_picture_saving.h"
#include "browser/qt/main_window.h"
#include "browser/qt/statistics_window.h"
#include "browser/statistics.h"
#include "browser/tests/sample_database.h"
#include "foundation/files/processes.h"
#include "foundation/host/scripted_host.h"
#include "foundation/metafile/emf_canvas.h"
#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// Takes the part of the data path before its known tail: "/work/browser/qt/tests/data" becomes
// "/work". When the tail is absent, the relative path three levels up stands in.
std::string SourceRoot() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::string path = data ? data : "data";
    const std::string own = "/browser/qt/tests/data";
    const size_t at = path.rfind(own);
    return at == std::string::npos ? std::string("../../..") : path.substr(0, at);
}

// The lowest byte is red and the third is blue, the reverse of Qt's order. 0xF0CAA6 therefore
// becomes red 166, green 202, blue 240, a light blue. The shifts bind tighter than the masks, so
// no brackets are needed.
QColor Rgb(std::int32_t color) { return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF); }

}  // namespace

// Each test starts with the main window open on its own copy of the sample database and with
// TSmplShape's diagram shown. The helpers find boxes by class name and send mouse events straight
// to the diagram widget, and tests read the result from the box model or from the painted picture.
class BrowserDiagramBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample_ = new ScratchDirectory;
        ASSERT_EQ(browser_tests::WriteSampleLibraryDatabase(SourceRoot() + "/samples/SampleLib",
                                                           sample_->File("cache"), sample_->File("SampleLib.q4r")),
                  4);
    }
    static void TearDownTestSuite() {
        delete sample_;
        sample_ = nullptr;
    }

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", scratch_.File("config").c_str(), 1);
        // The database with a plain-HTML page of TSmplGroup beside it.
        std::filesystem::copy_file(sample_->File("SampleLib.q4r"), scratch_.File("SampleLib.q4r"));
        std::filesystem::create_directory(scratch_.File("html"));
        // Only TSmplGroup gets a page, so a click on its box has a file to open. Write's result is
        // kept as the path the opener is expected to receive.
        page_ = scratch_.Write("html/IDH_Class_TSmplGroup.htm", "<html>TSmplGroup</html>");
        SetUIHost(&host_);
        settings_ = std::make_unique<TVessaroBrowserSettings>(RegistryStore());
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->resize(900, 600);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->Connect(scratch_.File("SampleLib.q4r")));
        // TSmplShape is the class asked for, which makes its box the black one in the tests that
        // follow; the other boxes have the light fill.
        ASSERT_TRUE(window_->ShowClassWithoutTopic("TSmplShape"));
        ASSERT_TRUE(window_->ShowPage(QStringLiteral("Inheritance diagrams")));
        // The page's layout settles here, before the tests read widget sizes and box positions.
        QApplication::processEvents();
    }
    void TearDown() override {
        window_.reset();
        settings_.reset();
        SetUIHost(nullptr);
        // PageOpenedByClicking replaces the opener with a script in the scratch directory, and the
        // setting outlives the window, so it is put back for later tests.
        SetDocumentOpener("xdg-open");
        EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    }

    TBrowserDiagramBoxWidget& Widget() { return *window_->DiagramBox(); }
    TDCDiagramBox& Box() { return Widget().Box(); }
    // The search runs anew on each call, so the result belongs to the diagram shown at that
    // moment. A reference held across a change of diagram may not.
    TDCVertex& VertexOf(const std::string& name) {
        for (TDCObject* object : Box().Vertices()) {
            auto& vertex = static_cast<TDCVertex&>(*object);
            if (static_cast<TVertexData*>(vertex.DataObject.get())->VertexClassName == name) return vertex;
        }
        ADD_FAILURE() << "no vertex " << name;
        // ADD_FAILURE records the failure without leaving the function, and a reference has to be
        // returned, so the first box stands in. That needs a diagram with at least one box.
        return static_cast<TDCVertex&>(*Box().Vertices().front());
    }
    // The centre is in unscaled diagram coordinates and equals a widget position only at 100 %,
    // the scale in the tests that use it.
    QPoint CentreOf(const std::string& name) {
        const TPoint centre = VertexOf(name).Centre();
        return {centre.X, centre.Y};
    }
    // Mouse events as the platform sends them, with the buttons held.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(Widget().mapToGlobal(at)), button, held, Qt::NoModifier);
        // sendEvent delivers at once, so the widget has handled the event when the helper returns
        // and its state can be checked directly.
        QApplication::sendEvent(&Widget(), &event);
    }
    void Hover(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // Clicks the box of that class with a document opener that records what
    // it is given; the first thing it was given.
    std::string PageOpenedByClicking(const std::string& name) {
        const std::string record = scratch_.File("opened.txt");
        // A record left by an earlier call would end the wait below at once and return the old
        // page.
        std::filesystem::remove(record);
        // The script writes to a .part file and renames it when done. The record thus appears
        // complete, and the waiting loop cannot read half a line.
        const std::string opener = scratch_.Write(
            "opener.sh", "#!/bin/sh\necho \"$@\" >> " + record + ".part\nmv " + record + ".part " + record + "\n");
        // The opener is started as a program, so the script needs the execute permission.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        SetDocumentOpener(opener);
        const QPoint box = CentreOf(name);
        Hover(box);
        Press(box, Qt::LeftButton);
        Release(box, Qt::LeftButton);
        // The opener runs detached: its record comes on its own time.
        for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The wait ends after about 20 seconds, 2000 times 10 ms. If there is still no record, the
        // line stays empty and the caller's comparison fails.
        std::ifstream in(record);
        std::string line;
        std::getline(in, line);
        return line;
    }
    // The held buttons describe the state after the event: a press includes its own button, a
    // release no longer does.
    void Press(QPoint at, Qt::MouseButton button) { Send(QEvent::MouseButtonPress, at, button, button); }
    void Release(QPoint at, Qt::MouseButton button) { Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton); }
    // The path has two moves with the left button held, by way of the midpoint. From (100, 50) to
    // (130, 70) the widget sees (115, 60) and then the end, so a tool that adds up partial moves
    // is tested as well.
    void Drag(QPoint from, QPoint to) {
        Hover(from);
        Press(from, Qt::LeftButton);
        const QPoint middle = (from + to) / 2;
        Send(QEvent::MouseMove, middle, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Release(to, Qt::LeftButton);
    }
    // The colour inside a box, clear of its name and its corner handles.
    QColor InsideColour(const std::string& name) {
        // The point is 6 pixels in and 2 down from the box's corner. It is taken from unscaled
        // coordinates, so this helper fits a picture at 100 % only.
        const TDCVertex& vertex = VertexOf(name);
        return Widget().Picture().pixelColor(vertex.Left + 6, vertex.Top + 2);
    }
    void ChooseEditMode() {
        for (QRadioButton* radio : window_->findChildren<QRadioButton*>())
            if (radio->text() == QStringLiteral("\"Edit\" Mode")) QTest::mouseClick(radio, Qt::LeftButton);
        // A radio button that was missing or did not react shows here. The ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(Box().Actor(), &window_->DiagramModule().EditActor);
    }

    static ScratchDirectory* sample_;
    ScratchDirectory scratch_;
    std::string page_;
    ScriptedUserInterfaceHost host_;
    std::unique_ptr<TVessaroBrowserSettings> settings_;
    std::unique_ptr<TBrowserMainWindow> window_;
};

ScratchDirectory* BrowserDiagramBox::sample_ = nullptr;

TEST_F(BrowserDiagramBox, TheClassAskedForIsBlackAndTheBoxUnderTheMouseTurnsBlue) {
    ASSERT_GE(Box().Vertices().size(), 3u);
    EXPECT_EQ(Box().Actor(), &window_->DiagramModule().BrowseActor);
    EXPECT_EQ(InsideColour("TSmplShape"), QColor(Qt::black));
    EXPECT_EQ(InsideColour("TSmplGroup"), Rgb(0xF0CAA6));
    // The box is as large as the scroll area's viewport at least.
    EXPECT_GE(Widget().width(), Box().CalcExtent().Right);

    // The highlight overrides the box's own fill for as long as the mouse is on it. Afterwards
    // TSmplGroup goes back to the light fill and TSmplShape to black, so each box has to recover
    // its own colour and not a common one.
    Hover(CentreOf("TSmplGroup"));
    EXPECT_EQ(InsideColour("TSmplGroup"), QColor(Qt::blue));
    EXPECT_EQ(InsideColour("TSmplShape"), QColor(Qt::black));
    Hover(CentreOf("TSmplShape"));
    EXPECT_EQ(InsideColour("TSmplGroup"), Rgb(0xF0CAA6));
    EXPECT_EQ(InsideColour("TSmplShape"), QColor(Qt::blue));
    // A point 2 pixels inside the bottom-right corner serves as empty space: moving there must end
    // the highlight without starting another.
    Hover({Widget().width() - 2, Widget().height() - 2});
    EXPECT_EQ(InsideColour("TSmplShape"), QColor(Qt::black));
}

TEST_F(BrowserDiagramBox, AClickOpensTheClassPageAndARightClickItsDiagram) {
    EXPECT_EQ(PageOpenedByClicking("TSmplGroup"), page_);
    // HighlightedId is -1 after the click although no move has taken the mouse off the box.
    EXPECT_EQ(window_->DiagramModule().HighlightedId, -1);

    // A right click on empty space does nothing; on TSmplGroup its diagram.
    const QPoint empty{Widget().width() - 2, Widget().height() - 2};
    Hover(empty);
    Press(empty, Qt::RightButton);
    Release(empty, Qt::RightButton);
    // The name is still that of the class chosen in SetUp, so the click on empty space changed no
    // diagram.
    EXPECT_EQ(window_->Navigation().BoxDiagramName(), "TSmplShape");
    const QPoint group = CentreOf("TSmplGroup");
    Hover(group);
    Press(group, Qt::RightButton);
    Release(group, Qt::RightButton);
    EXPECT_EQ(window_->Navigation().BoxDiagramName(), "TSmplGroup");
    // The focus moves with the diagram: TSmplGroup takes over the focused style and TSmplShape,
    // black until now, falls back to the normal one and its light fill.
    EXPECT_EQ(VertexOf("TSmplGroup").Style.Name, "FocusedNode");
    EXPECT_EQ(VertexOf("TSmplShape").Style.Name, "NormalNode");
    EXPECT_EQ(InsideColour("TSmplShape"), Rgb(0xF0CAA6));
}

TEST_F(BrowserDiagramBox, AfterADamagedFileFailsTheBoxesStillJumpInTheLibraryBefore) {
    // The snapshot holds the library's name at index 0 and the counts after it, so one comparison
    // covers them all.
    const auto figures = [this] {
        std::vector<QString> texts{window_->StatisticsWindow()->LibraryName()->text()};
        for (int i = 0; i < kStatisticsRowCount; ++i) texts.push_back(window_->StatisticsWindow()->Count(i)->text());
        return texts;
    };
    const std::vector<QString> before = figures();
    ASSERT_EQ(before[0], QStringLiteral("SampleLib"));
    const size_t boxes = Box().Vertices().size();
    // The sample's database cut off after its first half.
    std::string bytes;
    {
        std::ifstream in(scratch_.File("SampleLib.q4r"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string damaged = scratch_.Write("Damaged.q4r", bytes.substr(0, bytes.size() / 2));
    // The failure message is wanted here, but the scripted host would list it as a problem. With
    // no host set it goes to the headless host, whose Shown list is read below.
    SetUIHost(nullptr);
    HeadlessHost().SetOutput(nullptr);
    EXPECT_FALSE(window_->Connect(damaged));
    // The scripted host returns at once, so the rest of the test and TearDown are watched again.
    SetUIHost(&host_);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(HeadlessHost().Shown().back().rfind(kOpeningFailedText, 0), 0u) << HeadlessHost().Shown().back();

    // The failed opening must leave no trace: figures, boxes and unit list are those of the first
    // database, and the damaged file has not moved to the front of the recent files.
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(Box().Vertices().size(), boxes);
    EXPECT_GT(window_->ListWidget("lstUnits")->count(), 0);
    EXPECT_EQ(window_->RecentFiles().Files().front(), scratch_.File("SampleLib.q4r"));
    // A click on a box opens the page beside the first database.
    EXPECT_EQ(PageOpenedByClicking("TSmplGroup"), page_);
}

TEST_F(BrowserDiagramBox, InEditModeADragMovesABoxByTheMousesDistance) {
    ChooseEditMode();
    // The rectangle is copied before the drag, because the vertex itself changes during it.
    const TRect before = VertexOf("TSmplGroup").Rect();
    Drag(CentreOf("TSmplGroup"), CentreOf("TSmplGroup") + QPoint(30, 20));
    const TRect after = VertexOf("TSmplGroup").Rect();
    EXPECT_EQ(after.Left, before.Left + 30);
    EXPECT_EQ(after.Top, before.Top + 20);
    EXPECT_EQ(after.Right, before.Right + 30);
    EXPECT_EQ(after.Bottom, before.Bottom + 20);
    // Repainted at its new place, the old place white again.
    EXPECT_EQ(InsideColour("TSmplGroup"), Rgb(0xF0CAA6));
    // The old corner plus 3 pixels lies outside the box once it has moved by 30 and 20, so a box
    // left behind by the repaint would show here.
    EXPECT_EQ(Widget().Picture().pixelColor(before.Left + 3, before.Top + 3), QColor(Qt::white));
}

TEST_F(BrowserDiagramBox, InEditModeACornerHandleResizesTheBox) {
    ChooseEditMode();
    const TRect before = VertexOf("TSmplGroup").Rect();
    // Select it, then drag its bottom-right corner.
    Hover(CentreOf("TSmplGroup"));
    // The first click only selects the box. The corner drag relies on that selection, which the
    // ASSERT below confirms before it starts.
    Press(CentreOf("TSmplGroup"), Qt::LeftButton);
    Release(CentreOf("TSmplGroup"), Qt::LeftButton);
    ASSERT_TRUE(VertexOf("TSmplGroup").Selected);
    // The drag starts exactly on the corner. Only the right and bottom edges may follow it, by 24
    // and 16; a changed left or top edge would mean that the box was moved instead.
    Drag({before.Right, before.Bottom}, {before.Right + 24, before.Bottom + 16});
    const TRect after = VertexOf("TSmplGroup").Rect();
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(after.Top, before.Top);
    EXPECT_EQ(after.Right, before.Right + 24);
    EXPECT_EQ(after.Bottom, before.Bottom + 16);
}

TEST_F(BrowserDiagramBox, TheDiagramButtonCopiesAPngAndTheBitmap) {
    QMenu* menu = window_->PictureMenu();
    ASSERT_NE(menu, nullptr);
    auto* bitmap = menu->findChild<QAction*>(QStringLiteral("mniCopyAsBitmap"));
    ASSERT_NE(bitmap, nullptr);
    // Triggering the action directly avoids opening the menu, which would wait for the user.
    bitmap->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_GT(image.width(), 80);
    // The PNG travels as bytes of its own beside the image, so it is decoded separately and the
    // sizes are compared.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), image.size());
    EXPECT_TRUE(Box().Selection().empty());

    menu->findChild<QAction*>(QStringLiteral("mniCopyAsEnhMetafile"))->trigger();
    // The clipboard owns its data and frees it when new data is set, so the pointer is fetched
    // again after each copy.
    data = QApplication::clipboard()->mimeData();
    const QByteArray emf = data->data(QStringLiteral("image/emf"));
    // The length is checked first, so that the four bytes read at offset 40 lie inside the data.
    ASSERT_GT(emf.size(), 108);
    EXPECT_EQ(ReadU32(std::string_view(emf.constData(), static_cast<size_t>(emf.size())), 40), kEmfSignature);
    // The same bytes are offered under a second type name, for programs that ask for that one.
    EXPECT_EQ(data->data(QStringLiteral("image/x-emf")), emf);
    const QImage beside = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(beside.size(), QSize(Box().Width(), Box().Height()));

    menu->findChild<QAction*>(QStringLiteral("mniCopyAsMetafile"))->trigger();
    data = QApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/wmf")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/x-wmf")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
}

TEST_F(BrowserDiagramBox, ZoomScalesTheBox) {
    window_->Navigation().ZoomChosen("200 %");
    EXPECT_EQ(Box().Scale(), 200);
    // The picture is the widget's own painted image, so at 200 % it has the widget's size and not
    // that of the unscaled diagram.
    const QImage& picture = Widget().Picture();
    EXPECT_EQ(picture.size(), Widget().size());
    EXPECT_EQ(Widget().width(), Box().Width());
    EXPECT_GE(Widget().width(), 2 * Box().CalcExtent().Right);
    const TDCVertex& group = VertexOf("TSmplGroup");
    // Vertices keep unscaled coordinates. The point at Left + 6 and Top + 2 therefore lies at 2 *
    // Left + 12 and 2 * Top + 4 in the picture.
    EXPECT_EQ(picture.pixelColor(2 * group.Left + 12, 2 * group.Top + 4), Rgb(0xF0CAA6));
}

TEST_F(BrowserDiagramBox, ShowingAClassScrollsALargeDiagramToItsBox) {
    // At 400 % the diagram is meant to outgrow the viewport, so a box may be out of sight until
    // the view scrolls to it.
    window_->Navigation().ZoomChosen("400 %");
    // A widget inside a scroll area has the viewport as its parent, and the area is the viewport's
    // parent, hence two steps up.
    auto* area = qobject_cast<QScrollArea*>(Widget().parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    QScrollArea& scroll = *area;
    for (const char* name : {"TSmplGroup", "TSmplShape"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window_->ShowClassWithoutTopic(name));
        QApplication::processEvents();
        const TDCVertex& vertex = VertexOf(name);
        // The scroll bar values are the widget position at the viewport's top-left corner, which
        // makes this the visible part in widget coordinates. The box is brought to the same
        // coordinates by the factor 4.
        const QRect shown(scroll.horizontalScrollBar()->value(), scroll.verticalScrollBar()->value(),
                          scroll.viewport()->width(), scroll.viewport()->height());
        const QRect box(4 * vertex.Left, 4 * vertex.Top, 4 * (vertex.Right - vertex.Left), 4 * (vertex.Bottom - vertex.Top));
        EXPECT_TRUE(shown.contains(box)) << box.x() << "," << box.y() << " not in " << shown.x() << "," << shown.y();
    }
}

namespace {

// The shell's own lookup answers with exit code 0 when the program can be found on the path.
bool HasProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The SVG a converter makes of the metafile; empty when it fails. The
// paths are the test's scratch files.
std::string SvgOf(const std::string& converter, const std::string& metafile) {
    // The output lies beside its source with a suffix added, as in shape.EMF.svg, so the two
    // formats do not overwrite each other's result.
    const std::string svg = metafile + ".svg";
    const std::string command = converter == "emf2svg-conv"
                                    ? "emf2svg-conv -i '" + metafile + "' -o '" + svg + "' >/dev/null 2>&1"
                                    : "wmf2svg -o '" + svg + "' '" + metafile + "' >/dev/null 2>&1";
    // A converter that fails gives an empty string, which the caller notices because it finds no
    // "<svg" in it.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(svg, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(BrowserDiagramBox, TheShapeDiagramIsSavedAsBitmapAndBothMetafiles) {
    // An empty result means success; on failure the function returns the message, as the two
    // refusals at the end show.
    ASSERT_EQ(SaveClassDiagramPicture(*window_, "TSmplShape", false, scratch_.File("shape.bmp")), "");
    std::vector<std::string> names;
    for (TDCObject* object : Box().Vertices())
        names.push_back(static_cast<TVertexData*>(static_cast<TDCVertex*>(object)->DataObject.get())->VertexClassName);
    ASSERT_GE(names.size(), 3u);
    // Sized to the diagram alone.
    EXPECT_EQ(Box().Width(), Box().CalcExtent().Right);
    const QImage bitmap(QString::fromStdString(scratch_.File("shape.bmp")), "BMP");
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(Box().Width(), Box().Height()));
    // The black fill near the corner shows that the saved picture has the class asked for as its
    // focused box, and is not just a blank sheet of the right size.
    EXPECT_EQ(bitmap.pixelColor(VertexOf("TSmplShape").Left + 3, VertexOf("TSmplShape").Top + 3), QColor(Qt::black));

    // One extension is in capitals and the other in small letters, so both spellings have to be
    // accepted.
    for (const auto& [extension, converter] : {std::pair<std::string, std::string>{"EMF", "emf2svg-conv"},
                                               std::pair<std::string, std::string>{"wmf", "wmf2svg"}}) {
        SCOPED_TRACE(extension);
        const std::string file = scratch_.File("shape." + extension);
        ASSERT_EQ(SaveClassDiagramPicture(*window_, "TSmplShape", false, file), "");
        if (!HasProgram(converter)) {
            std::cerr << converter << " is not installed (scripts/setup): the picture is not read back\n";
            // Only the reading back is skipped without a converter; that the metafile was saved
            // has been checked already.
            continue;
        }
        const std::string svg = SvgOf(converter, file);
        ASSERT_NE(svg.find("<svg"), std::string::npos);
        // Each class name must come through as one unbroken piece of text, so names drawn as
        // outlines or split into parts would fail.
        for (const std::string& name : names) EXPECT_NE(svg.find(name), std::string::npos) << name;
    }

    // A refused request, whether for its extension or for an unknown class, must also leave no
    // file behind.
    EXPECT_EQ(SaveClassDiagramPicture(*window_, "TSmplShape", false, scratch_.File("shape.gif")),
              kDiagramExtensionMessage);
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("shape.gif")));
    EXPECT_EQ(SaveClassDiagramPicture(*window_, "TNoSuchClass", false, scratch_.File("none.bmp")),
              "There is no class TNoSuchClass in the database.");
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("none.bmp")));
}
