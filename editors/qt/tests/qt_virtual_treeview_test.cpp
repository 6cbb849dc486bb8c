// The tree view's Qt control over a document of 10,000 elements: clicks,
// the wheel, the scroll bars and the keys reach the tree's core.

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "editors/qt/qt_virtual_treeview.h"
#include "editors/xml/xml_element_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/markup_parser.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// The schema is built on the first call and then shared by all the tests. The static keeps
// ownership, so callers must not delete the pointer.
TSGML_DTD* AnySchema() {
    static const std::unique_ptr<TSGML_DTD> schema = MakeAnyElementSchema("QtTreeviewTestDoc", false);
    return schema.get();
}

// <doc> with 100 <s>, each with 99 <t/>: 10,001 elements.
IntfPtr<IqsQ4RMLDocument> LargeDocument() {
    std::string text = "<doc>";
    for (int s = 0; s < 100; ++s) {
        text += "<s>";
        for (int t = 0; t < 99; ++t) text += "<t/>";
        text += "</s>";
    }
    text += "</doc>";
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("large", false, "", true));
    // The source is given the address of the string's own buffer. The address is taken after the
    // last append, because growing the string could move the buffer, and the string has to live
    // until ParseMemory returns.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    return parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, AnySchema(), nullptr);
}

class QtVirtualTreeview : public ::testing::Test {
protected:
    // The tree gets its node creator, node info and painter before Reload builds it from them. One
    // object serves as both painter and hit tester, so clicks are judged by the same object that
    // draws the rows.
    void SetUp() override {
        document = LargeDocument();
        ASSERT_TRUE(document);
        TqsVirtualTreeview& tree = widget.Tree();
        const IntfPtr<TqsXMLNodeCreator> creator = MakeInterface<TqsXMLNodeCreator>();
        const IntfPtr<TqsXMLTreeNodeInfo> info = MakeInterface<TqsXMLTreeNodeInfo>();
        creator->SetDocument(document);
        tree.SetNodeCreator(creator);
        tree.SetNodeInfoProvider(info);
        const IntfPtr<TqsStandardTreeViewNodePainter> painter =
            MakeInterface<TqsStandardTreeViewNodePainter>(tree, info);
        tree.SetNodePainter(painter);
        tree.SetNodeHitTester(painter);
        tree.Reload();
        // The fixed size matters to the click points and to the length of a page. The events are
        // processed here so that the show and the resize have reached the widget before a test
        // reads its viewport or scroll bars.
        widget.resize(300, 200);
        widget.show();
        widget.activateWindow();
        widget.setFocus();
        QApplication::processEvents();
    }
    // The tree's own root is only a container, and its first child stands for <doc>. The height of
    // the container is the height of all rows shown.
    TqsVirtualTreeNode* Root() { return widget.Tree().GetRoot()->GetFirstChild(); }
    QWidget* Viewport() { return widget.viewport(); }
    // Expands the document element and every <s>.
    void ExpandAll() {
        // The root comes first, since the loop walks the children that expanding it makes
        // available. Afterwards 1 + 100 + 9,900 = 10,001 rows are shown, 160,016 pixels at 16 a
        // row.
        Root()->Expand(false);
        for (int i = 0; i < Root()->GetChildCount(); ++i) Root()->GetChild(i)->Expand(false);
    }

    // One wheel step in angle units (a notch is 120; up and left positive).
    void Wheel(QPoint angle) {
        // The point lies inside the viewport even when a test narrows the widget to 60 pixels. The
        // pixel delta is left null, so only the angle can move the view, and sendEvent returns
        // after the event is handled, so a test can check the offset at once.
        const QPointF at(20, 50);
        QWheelEvent event(at, Viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &event);
    }

    // Members are destroyed in reverse order, so the widget with its tree goes before this
    // reference to the document is released.
    IntfPtr<IqsQ4RMLDocument> document;
    TQtVirtualTreeview widget;
};

TEST_F(QtVirtualTreeview, ClickOnTheExpandButtonExpandsAndOnTheTextFocuses) {
    // Rows are 16 pixels high, so y = 8 is the middle of the first row, and x = 6 falls on its
    // expand button.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(Root()->IsExpanded());
    EXPECT_EQ(100, Root()->GetChildCount());
    // The rows are <doc> and its 100 collapsed <s>: 101 * 16 = 1616 pixels, far more than the 200
    // pixel high widget, hence the scroll bar's range.
    EXPECT_EQ(16 * 101, widget.Tree().GetRoot()->GetHeight());
    EXPECT_GT(widget.verticalScrollBar()->maximum(), 0);
    // The second row: the first <s>, one level in.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_EQ(Root()->GetChild(0), widget.Tree().GetFocusedNode());
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_TRUE(Root()->GetChild(0)->IsExpanded());
    // The view has not scrolled, so the same point still hits the button of <doc> and now
    // collapses it.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(Root()->IsExpanded());
}

TEST_F(QtVirtualTreeview, TheWheelScrollsThreeRowsANotch) {
    ExpandAll();
    const QPointF at(50, 50);
    // One notch down is -120 and moves three rows, 3 * 16 = 48 pixels. The tree and the scroll bar
    // must agree on the new position.
    QWheelEvent down(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &down);
    EXPECT_EQ(48, widget.Tree().GetScrollTop());
    EXPECT_EQ(48, widget.verticalScrollBar()->value());
    QWheelEvent up(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &up);
    EXPECT_EQ(0, widget.Tree().GetScrollTop());
}

TEST_F(QtVirtualTreeview, PartsOfANotchAddUpAsTouchpadsSendThem) {
    ExpandAll();
    // Four times -60 makes -240, two notches, so the view moves 2 * 48 = 96 pixels.
    for (int i = 0; i < 4; ++i) Wheel(QPoint(0, -60));
    EXPECT_EQ(96, widget.Tree().GetScrollTop());  // as far as two notches
    // A row takes 40 angle units, so -20 is worth 8 pixels. The view moves by whole rows and stays
    // until the rest has arrived.
    Wheel(QPoint(0, -20));
    EXPECT_EQ(96, widget.Tree().GetScrollTop());  // half a row waits
    // 40 units up are one row, 96 - 16 = 80. Had the waiting -20 been counted in, only 20 would be
    // left, less than a row, and the view would have stayed at 96.
    Wheel(QPoint(0, 40));  // the other way: what waited is dropped
    EXPECT_EQ(80, widget.Tree().GetScrollTop());
}

TEST_F(QtVirtualTreeview, ASidewaysWheelScrollsSidewaysOnly) {
    ExpandAll();
    // The widget is made narrower than its rows, as otherwise there would be nothing to scroll
    // sideways.
    widget.resize(60, 200);
    QApplication::processEvents();
    Wheel(QPoint(-120, 0));
    EXPECT_EQ(0, widget.Tree().GetScrollTop());
    EXPECT_GT(widget.Tree().GetHorizontalOffset(), 0);
}

TEST_F(QtVirtualTreeview, ScrollBarActionsBecomeScrollCodes) {
    ExpandAll();
    QScrollBar* bar = widget.verticalScrollBar();
    const int page = widget.viewport()->height();
    EXPECT_EQ(page, bar->pageStep());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(16, widget.Tree().GetScrollTop());
    EXPECT_EQ(16, bar->value());
    // The page starts from 16, and the bound leaves room for a step that is shorter than the
    // viewport because the view rests on whole rows.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int afterPage = widget.Tree().GetScrollTop();
    EXPECT_GT(afterPage, page - 16);
    EXPECT_EQ(afterPage, bar->value());
    // 80,007 is 7 pixels into a row, and the tree settles on that row's top, 80,000. The position
    // is well inside the 160,016 pixels of the expanded tree.
    bar->setSliderPosition(16 * 5000 + 7);  // dragging the thumb
    EXPECT_EQ(16 * 5000, widget.Tree().GetScrollTop());
    EXPECT_EQ(16 * 5000, widget.Tree().GetTopNode()->GetAbsoluteTop());
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(0, widget.Tree().GetScrollTop());
    EXPECT_EQ(Root(), widget.Tree().GetTopNode());
}

TEST_F(QtVirtualTreeview, ArrowKeysMoveTheFocusAndExpand) {
    widget.Tree().SetFocusedNode(Root());
    QTest::keyClick(&widget, Qt::Key_Right);
    EXPECT_TRUE(Root()->IsExpanded());
    // The first Down goes from <doc> to its first <s>, the second to the next one, which is child
    // 1.
    QTest::keyClick(&widget, Qt::Key_Down);
    QTest::keyClick(&widget, Qt::Key_Down);
    EXPECT_EQ(Root()->GetChild(1), widget.Tree().GetFocusedNode());
    QTest::keyClick(&widget, Qt::Key_Right);
    EXPECT_TRUE(Root()->GetChild(1)->IsExpanded());
    QTest::keyClick(&widget, Qt::Key_Up);
    EXPECT_EQ(Root()->GetChild(0), widget.Tree().GetFocusedNode());
    QTest::keyClick(&widget, Qt::Key_Down, Qt::ControlModifier);  // scrolls, the focus stays
    EXPECT_EQ(16, widget.Tree().GetScrollTop());
    EXPECT_EQ(Root()->GetChild(0), widget.Tree().GetFocusedNode());
    QTest::keyClick(&widget, Qt::Key_Left);
    EXPECT_FALSE(Root()->GetChild(0)->IsExpanded());
}

TEST_F(QtVirtualTreeview, EndShowsTheLastPage) {
    ExpandAll();
    widget.Tree().SetFocusedNode(Root());
    QTest::keyClick(&widget, Qt::Key_End);
    const int height = widget.Tree().GetRoot()->GetHeight();
    const int page = widget.viewport()->height();
    const int top = widget.Tree().GetScrollTop();
    // The top lies on a row's edge, so up to 15 pixels may stay blank below the last row. With a
    // page of 200 the exact value would be 160,016 - 200 = 159,816, and the next row's edge is
    // 159,824.
    EXPECT_GE(top, height - page);
    EXPECT_LT(top, height - page + 16);
    EXPECT_EQ(top, widget.verticalScrollBar()->value());
    // End moves only the view, so the focus is still on <doc>, now far above the visible rows.
    EXPECT_EQ(Root(), widget.Tree().GetFocusedNode());
    // The last row is painted at the bottom.
    TqsVirtualTreeNode* last = Root()->GetLastChild()->GetLastChild();
    EXPECT_TRUE(last->IsFullyVisible());
    QTest::keyClick(&widget, Qt::Key_Home);
    EXPECT_EQ(0, widget.Tree().GetScrollTop());
}

}  // namespace
}  // namespace vessaro
