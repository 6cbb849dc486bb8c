// The pick list's and the element inspector's logic as tables, over a
// small schema with summaries, an enumerated attribute and a collection.

#include <gtest/gtest.h>

#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/element_picker.h"
#include "editors/xml/xml_syntax_memo.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {
namespace {

using namespace schema_building;

// Built on first use and kept for the whole run, so the type pointers that tests and callbacks
// hold stay valid. A change made to it by one test would show in the next.
TSGML_DTD& PresenterSchema() {
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("PresenterDoc");
        TSGML_DTD_Element* t = Define(*s, "Title", kContentMixed, 0, "0000", "000");
        t->Summary = "The title";
        t = Define(*s, "Topic", kContentMixed, 0, "0000", "000");
        // ID has no list of values while Kind has two, which gives the inspector tests one
        // free-text row and one pick-list row.
        Attributes(t, {{"ID"}, {"Kind", kAttributeImplied, "", {"Normal", "Popup"}}});
        t->IsCollection = 1;
        Define(*s, "Rule", kContentEmpty, 0, "0000", "000");
        Define(*s, "Body", kContentMixed, 0, "0000", "000");
        s->Prepare();
        // ID gets a summary and Kind stays without one; the documentation test relies on that
        // difference.
        s->FindElementType("Topic")->FindAttributeDef("ID")->Summary = "The topic's identity";
        return s;
    }();
    return *schema;
}

// --- Pick list ---

class RecordingCallback : public TInterfacedObject, public IqsXMLElementPickerCallback {
public:
    // Keeps every pick in order, so a test can tell a second pick from a first. The pointers
    // belong to the schema.
    void ElementPicked(IqsXMLTextEditorAndDriver*, const TSGML_DTD_Element* type) override { picked.push_back(type); }
    std::vector<const TSGML_DTD_Element*> picked;
};

// Images: Title on 3, Topic a collection (1), the rest ordinary (0).
class FixedImages : public TInterfacedObject, public IqsXMLEditor_SchemaImageList {
public:
    int GetImageIndex(const TSGML_element*) override { return 0; }
    // An ordinary type gives 0 here, yet the row test expects -1 for Body and Rule: index 0 is to
    // appear as no image in the list.
    int GetImageIndexForType(const TSGML_DTD_Element* type) override {
        return type->Name == "Title" ? 3 : type->IsCollection ? 1 : 0;
    }
    ImageListControl* GetImageList() override { return nullptr; }
    std::string GetSchemaName() override { return "PresenterDoc"; }
    bool GetOwnsImageList() override { return false; }
    void SetOwnsImageList(bool) override {}
};

class PickListPresenter : public testing::Test {
protected:
    // Each test starts with the list already shown. The window's callback counts the times the
    // memo is asked to take the focus, which is how the closing tests see the focus return to the
    // text.
    void SetUp() override {
        memo.SetWindow({nullptr, [this] { ++focusCount; }});
        pair->SetEditor(&memo);
        pair->SetDriver(MakeInterface<TqsXMLEditorDriver_SyntaxMemo>());
        TSGML_DTD& s = PresenterSchema();
        // This order fixes the row numbers used below: Body 0, Rule 1, Title 2, Topic 3.
        for (const char* name : {"Body", "Rule", "Title", "Topic"}) list.emplace_back(name, s.FindElementType(name));
        presenter.ShowList(IntfPtr<IqsXMLTextEditorAndDriver>(pair.get()), list, 13, {100, 200},
                           MakeInterface<FixedImages>(), IntfPtr<IqsXMLElementPickerCallback>(callback.get()));
    }

    // Declared first and so destroyed last, after the pair and the presenter that were set up with
    // it.
    TqsXMLSyntaxMemo memo;
    int focusCount = 0;
    IntfPtr<TqsXMLTextEditorAndDriver> pair = MakeInterface<TqsXMLTextEditorAndDriver>();
    IntfPtr<RecordingCallback> callback = MakeInterface<RecordingCallback>();
    ElementTypeList list;
    TqsElementPickListPresenter presenter;
};

// Rule is defined with empty content, so its row shows the empty-element form; the other three
// show a plain start tag. Only Title has a summary to show.
TEST_F(PickListPresenter, RowsShowTheTagFormTheSummaryAndTheImage) {
    ASSERT_EQ(presenter.Rows().size(), 4u);
    const struct {
        const char* element;
        const char* description;
        int image;
    } expected[] = {
        {"<Body>", "", -1}, {"<Rule/>", "", -1}, {"<Title>", "The title", 3}, {"<Topic>", "", 1}};
    // The trace names the failing row, since the three checks inside look alike for every row.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(presenter.Rows()[i].element, expected[i].element);
        EXPECT_EQ(presenter.Rows()[i].description, expected[i].description);
        EXPECT_EQ(presenter.Rows()[i].imageIndex, expected[i].image);
    }
    EXPECT_EQ(presenter.Caption(), "Element");
    EXPECT_EQ(presenter.FocusedRow(), 0);
    EXPECT_TRUE(presenter.Visible());
}

// The steps build on each other: the typed prefix carries over from one to the next, so a step
// can't be moved or dropped alone. After "to" has reached Topic, Backspace searches "t" afresh and
// returns to Title, row 2. Three Backspaces after "tzz" empty the prefix and bring back row 0.
TEST_F(PickListPresenter, TypingSearchesThePrefixAndBackspaceGoesBack) {
    const struct {
        const char* keys;  // '\b' is Backspace
        int focused;
        const char* caption;
    } steps[] = {
        {"t", 2, "Element  t"},   {"I", 2, "Element  tI"},  {"\b", 2, "Element  t"}, {"o", 3, "Element  to"},
        {"\b", 2, "Element  t"},  {"zz", 2, "Element  tzz"},  // beyond every name: the focus stays
        {"\b\b\b", 0, "Element  "}, {"r", 1, "Element  r"},  {"!", 1, "Element  r"},  // "!" is not taken
        {"\b*", 0, "Element  *"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        for (const char* k = step.keys; *k; ++k) {
            // Backspace goes in as a key and the rest as characters, the two entry points the
            // presenter offers for typing.
            if (*k == '\b')
                presenter.KeyDown(PickListKey::Backspace);
            else
                presenter.KeyPress(*k);
        }
        EXPECT_EQ(presenter.FocusedRow(), step.focused);
        EXPECT_EQ(presenter.Caption(), step.caption);
    }
    EXPECT_TRUE(presenter.Visible());
}

// "t" already lands on Title and "i" keeps it there, so Enter has to hand over row 2 and not the
// first row. The list then hides and the memo gets the focus once.
TEST_F(PickListPresenter, EnterHandsTheFocusedTypeToTheCallback) {
    presenter.KeyPress('t');
    presenter.KeyPress('i');
    presenter.KeyDown(PickListKey::Enter);
    // Stops the test here if nothing was picked, as the next line indexes the vector.
    ASSERT_EQ(callback->picked.size(), 1u);
    EXPECT_EQ(callback->picked[0]->Name, "Title");
    EXPECT_FALSE(presenter.Visible());
    EXPECT_EQ(focusCount, 1);
    // Dropped after use: another Enter picks nothing.
    presenter.KeyDown(PickListKey::Enter);
    EXPECT_EQ(callback->picked.size(), 1u);
}

TEST_F(PickListPresenter, EscapePicksNothingAndGivesTheTextTheFocus) {
    presenter.KeyDown(PickListKey::Escape);
    EXPECT_TRUE(callback->picked.empty());
    EXPECT_FALSE(presenter.Visible());
    EXPECT_EQ(focusCount, 1);
}

TEST_F(PickListPresenter, AnEmptyListShowsNothing) {
    // A new presenter is needed because SetUp has already shown a list in the fixture's own. With
    // no types to offer, ShowList must leave it hidden and without rows.
    TqsElementPickListPresenter fresh;
    fresh.ShowList(IntfPtr<IqsXMLTextEditorAndDriver>(pair.get()), {}, 13, {}, nullptr,
                   IntfPtr<IqsXMLElementPickerCallback>(callback.get()));
    EXPECT_FALSE(fresh.Visible());
    EXPECT_TRUE(fresh.Rows().empty());
}

// --- Inspector ---

class RecordingListener : public TInterfacedObject, public IqsXMLElementInspectorEventHandler {
public:
    // Only the kind is kept, so tests compare the sequence of events and not the element reported
    // with them.
    void HandleElementInspectorEvent(IqsXMLElementInspector*, int kind, TSGML_element*) override {
        kinds.push_back(kind);
    }
    std::vector<int> kinds;
};

// The inspector and listener are new for each test, so no events or modified flag carry over.
// Tests own the elements and pass the inspector a plain pointer.
class InspectorPresenter : public testing::Test {
protected:
    std::unique_ptr<TSGML_element> Element(const std::string& name) {
        return TSGML_element::CreateFrom(PresenterSchema(), name, true, {}, {});
    }
    IntfPtr<TqsElementInspector> inspector = MakeInterface<TqsElementInspector>();
    IntfPtr<RecordingListener> listener = MakeInterface<RecordingListener>();
};

// An attribute that isn't set still gets its row, with an empty value, so ID comes first although
// only Kind was given one. The documentation is that of the focused row: ID's summary at the
// start, then nothing once Kind has the focus.
TEST_F(InspectorPresenter, RowsFollowTheTypesAttributesWithPickListsAndDocumentation) {
    std::unique_ptr<TSGML_element> topic = Element("Topic");
    topic->SetAttributeValue("Kind", "Popup");
    inspector->InspectElement(topic.get(), IntfPtr<IqsXMLElementInspectorEventHandler>(listener.get()), true);
    ASSERT_EQ(inspector->Rows().size(), 2u);
    EXPECT_EQ(inspector->Rows()[0].caption, "ID");
    EXPECT_EQ(inspector->Rows()[0].value, "");
    EXPECT_FALSE(inspector->Rows()[0].IsPickList());
    EXPECT_EQ(inspector->Rows()[1].caption, "Kind");
    EXPECT_EQ(inspector->Rows()[1].value, "Popup");
    EXPECT_EQ(inspector->Rows()[1].pickItems, (std::vector<std::string>{"Normal", "Popup"}));
    EXPECT_TRUE(inspector->Enabled());
    EXPECT_EQ(inspector->Documentation(), "The topic's identity");
    inspector->FocusRow(1);
    EXPECT_EQ(inspector->Documentation(), "");
}

// EditRow writes straight to the element, so there is nothing to roll back: after Cancel the ID is
// still "intro" and only the modified flag is cleared. The final list holds three kinds, which
// also shows that the edit itself reports no event.
TEST_F(InspectorPresenter, EditsGoIntoTheElementAtOnceAndKeysAreReported) {
    std::unique_ptr<TSGML_element> topic = Element("Topic");
    inspector->InspectElement(topic.get(), IntfPtr<IqsXMLElementInspectorEventHandler>(listener.get()), true);
    EXPECT_FALSE(inspector->GetModified());
    inspector->EditRow(0, "intro");
    EXPECT_EQ(topic->GetAttributeValue("ID"), "intro");
    EXPECT_TRUE(inspector->GetModified());
    inspector->Cancel();  // Escape: the edit stays, the flag goes
    EXPECT_EQ(topic->GetAttributeValue("ID"), "intro");
    EXPECT_FALSE(inspector->GetModified());
    inspector->Accept();
    inspector->Leave();
    EXPECT_EQ(listener->kinds, (std::vector<int>{kInspectorCancel, kInspectorAccept, kInspectorLeft}));
}

// The order of the three inspections matters. Topic first turns the inspector on, so the untyped
// element can show that it leaves that state alone while its rows go. Body comes last: it has a
// type but no attributes, and that turns the inspector off.
TEST_F(InspectorPresenter, TypesWithoutAttributesAndElementsWithoutType) {
    std::unique_ptr<TSGML_element> topic = Element("Topic");
    std::unique_ptr<TSGML_element> body = Element("Body");
    // Made from a name in the unknown namespace, so no schema type stands behind it and there are
    // no attributes to list.
    TSGML_element untyped(GetXMLNamespaces().GetUnknownNamespace()->FindOrAddElement("Unknown"));
    const IntfPtr<IqsXMLElementInspectorEventHandler> handler(listener.get());

    inspector->InspectElement(topic.get(), handler, false);
    EXPECT_TRUE(inspector->Enabled());
    inspector->InspectElement(&untyped, handler, false);
    EXPECT_TRUE(inspector->Rows().empty());
    EXPECT_TRUE(inspector->Enabled());  // kept
    inspector->InspectElement(body.get(), handler, false);
    EXPECT_TRUE(inspector->Rows().empty());
    EXPECT_FALSE(inspector->Enabled());
    EXPECT_EQ(inspector->Documentation(), "");
}

TEST_F(InspectorPresenter, ContextHelpOpensTheElementsPage) {
    // Declared before the opener that uses its path, so the directory outlives it.
    testing_support::ScratchDirectory scratch;
    testing_support::RecordingOpener opener(scratch.Path());
    std::unique_ptr<TSGML_element> topic = Element("Topic");
    inspector->InspectElement(topic.get(), IntfPtr<IqsXMLElementInspectorEventHandler>(listener.get()), true);
    EXPECT_TRUE(inspector->ShowContextHelp());
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    // The page is checked in the opened file itself, where the angle brackets around the element
    // name must appear escaped.
    EXPECT_NE(ReadFileBytes(opened[0]).find("<h1>Element &lt;Topic&gt;</h1>"), std::string::npos);
    // Once cleared, the inspector has no element to explain: the request must return false and
    // open nothing further.
    inspector->Clear();
    EXPECT_FALSE(inspector->ShowContextHelp());
    EXPECT_FALSE(opener.OpenedAnything());
    EXPECT_TRUE(inspector->Rows().empty());
    EXPECT_FALSE(inspector->Enabled());
}

// InspectElement isn't called here, so the fixture's listener is not connected. The three calls
// must simply return without one.
TEST_F(InspectorPresenter, NothingIsReportedWithoutAListener) {
    inspector->Accept();
    inspector->Cancel();
    inspector->Leave();
    EXPECT_TRUE(listener->kinds.empty());
}

}  // namespace
}  // namespace vessaro
