// The preview generators around their converters: the writer they lend, what
// a failing run leaves behind, the schemas they need, and the add-ins the
// XML editor finds them through.

#include <gtest/gtest.h>

#include <string>

#include "editors/previews/preview_addins.h"
#include "editors/previews/preview_generators.h"
#include "editors/previews/tests/preview_fixture.h"
#include "foundation/base/errors.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/tests/application_fixture.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {
namespace {

using testing_support::GeneratePreview;
using testing_support::ParsePreviewDocument;
using testing_support::PreviewSchemas;
using testing_support::PreviewTemplate;
using testing_support::PreviewTestSchema;

// A writer whose write of a text holding the marker fails.
class FailingWriter : public TqsXMLWriter {
public:
    explicit FailingWriter(std::string marker) : TqsXMLWriter(false, false), marker_(std::move(marker)) {}
    // The marker is looked for within a single call, so it has to arrive whole in one write; a
    // marker split over two writes would pass unnoticed. Texts written before it are already in
    // the writer when the exception leaves.
    void WriteString(std::string_view text) override {
        if (text.find(marker_) != std::string_view::npos) throw Exception("disk full");
        TqsXMLWriter::WriteString(text);
    }

private:
    std::string marker_;
};

// Two authors make the converter open a list, and the writer fails at the second name. The
// exception therefore leaves the converter in the middle of the list, the point at which both the
// writer slot and the list state could be left wrong.
TEST(PreviewGenerators, AFailedRunPutsTheConvertersWriterBackAndEndsTheList) {
    std::unique_ptr<TSGML_element> root = ParsePreviewDocument(
        "<!DOCTYPE QSUnitDoc><QSUnitDoc><Authors><Author>Ann</Author><Author>Bo</Author></Authors></QSUnitDoc>",
        &TheUnitDocDTD());
    ASSERT_TRUE(root);
    IntfPtr<TqsEditorPreview_UnitDoc> generator(new TqsEditorPreview_UnitDoc(PreviewTemplate()));
    // Kept to compare addresses later: the same writer object has to come back, not just one that
    // behaves alike.
    const IntfPtr<IqsWriter> own = generator->Converter().GetWriter();
    ASSERT_TRUE(own);
    IntfPtr<IqsXMLWriter> failing(new FailingWriter("Bo"));
    EXPECT_THROW(generator->GenerateHTML(root->FindSubElement("Authors", 1), failing), Exception);
    EXPECT_EQ(generator->Converter().GetWriter().get(), own.get());
    // The list's several-items state ended with the failed run: an author
    // shown alone is no list item.
    EXPECT_EQ(GeneratePreview(*generator, root->FindSubElement("Author", 2)).body, "Ann");
    // The run in between succeeded, so this covers the normal way out of GenerateHTML as the check
    // before it covered the failing one.
    EXPECT_EQ(generator->Converter().GetWriter().get(), own.get());
}

// The generator is made outside the EXPECT_THROW, so a template file that does not exist must not
// fail the constructor. The error belongs to the run, at a time when the caller's writer is
// already in the slot.
TEST(PreviewGenerators, AMissingTemplateFailsTheRunAndPutsTheWriterBack) {
    std::unique_ptr<TSGML_element> root =
        ParsePreviewDocument("<!DOCTYPE QSHelpSource><QSHelpSource><Topic ID=\"t\" Title=\"T\"><P>x</P></Topic></QSHelpSource>", &TheHelpSourceDTD());
    ASSERT_TRUE(root);
    IntfPtr<TqsEditorPreview_HelpSource> generator(new TqsEditorPreview_HelpSource(PreviewTemplate() + ".missing"));
    const IntfPtr<IqsWriter> own = generator->Converter().GetWriter();
    IntfPtr<IqsXMLWriter> writer(new TqsXMLWriter(false, false));
    EXPECT_THROW(generator->GenerateHTML(root.get(), writer), Exception);
    EXPECT_EQ(generator->Converter().GetWriter().get(), own.get());
}

TEST(PreviewGenerators, RootAndWriterMustBeGiven) {
    std::unique_ptr<TSGML_element> root =
        ParsePreviewDocument("<!DOCTYPE QSHelpSource><QSHelpSource><Topic ID=\"t\" Title=\"T\"><P>x</P></Topic></QSHelpSource>", &TheHelpSourceDTD());
    IntfPtr<TqsEditorPreview_HelpSource> generator(new TqsEditorPreview_HelpSource(PreviewTemplate()));
    // Each of the two calls leaves out one argument and gives the other, so each reaches its own
    // assertion in GenerateHTML.
    EXPECT_THROW(generator->GenerateHTML(root.get(), nullptr), EAssertionFailed);
    EXPECT_THROW(generator->GenerateHTML(nullptr, IntfPtr<IqsXMLWriter>(new TqsXMLWriter(false, false))),
                 EAssertionFailed);
}

TEST(PreviewGenerators, SchemaAndCategoryGeneratorsNeedTheirSchema) {
    // Its provider answers null for any name until the end of the test, when the destructor
    // removes it again.
    const PreviewSchemas none(false);
    // Written as try and catch because the message is compared too, which EXPECT_THROW cannot do.
    // ADD_FAILURE reports the case in which the constructor returns without raising.
    try {
        TqsEditorPreview_DatabaseSchemaDoc generator(PreviewTemplate());
        ADD_FAILURE() << "made without its schema";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to find DTD: QSDatabaseSchemaDoc");
    }
    try {
        TqsEditorPreview_CategoryDoc generator(PreviewTemplate());
        ADD_FAILURE() << "made without its schema";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to find DTD: QSCategoryDoc");
    }
}

// Each generator here is used for two runs, since the state in question lives in its converter; a
// new generator for the second run would prove nothing.
TEST(PreviewGenerators, EachRunStartsWithoutTheLastRunsTableOrPath) {
    const PreviewSchemas schemas;
    std::unique_ptr<TSGML_element> db = ParsePreviewDocument(
        "<!DOCTYPE QSDatabaseSchemaDoc><QSDatabaseSchemaDoc><DBTables><DBTable Name=\"Orders\"><DBColumns>"
        "<DBColumn Name=\"Id\"/></DBColumns></DBTable></DBTables></QSDatabaseSchemaDoc>",
        PreviewTestSchema("QSDatabaseSchemaDoc"));
    ASSERT_TRUE(db);
    IntfPtr<TqsEditorPreview_DatabaseSchemaDoc> tables(new TqsEditorPreview_DatabaseSchemaDoc(PreviewTemplate()));
    EXPECT_NE(GeneratePreview(*tables, db.get()).body.find("<TD>Table <b>Orders</b>"), std::string::npos);
    // The column lies four levels below the root, through DBTables, DBTable and DBColumns. Shown
    // alone, it has no table handler run before it, so the name must be empty and not the Orders
    // of the run above.
    EXPECT_NE(GeneratePreview(*tables, db->FindSubElement("DBColumn", 4)).body.find("<TD>Table <b></b>"),
              std::string::npos);

    std::unique_ptr<TSGML_element> categories = ParsePreviewDocument(
        "<!DOCTYPE QSCategoryDoc><QSCategoryDoc><Category Name=\"A\"><SubCategories><Category Name=\"B\"/>"
        "</SubCategories></Category></QSCategoryDoc>",
        PreviewTestSchema("QSCategoryDoc"));
    ASSERT_TRUE(categories);
    IntfPtr<TqsEditorPreview_CategoryDoc> paths(new TqsEditorPreview_CategoryDoc(PreviewTemplate()));
    // The page is thrown away; the run only serves to take the converter through the path A.B
    // before the next one.
    GeneratePreview(*paths, categories.get());
    // B is now the element shown, so its path is B alone. With a path left from the first run the
    // cell would hold more than B and the text would not be found.
    EXPECT_NE(GeneratePreview(*paths, categories->FindSubElement("SubCategories", 2)->FindSubElement("Category", 1))
                  .body.find("<TD>B</TD>"),
              std::string::npos);
}

class PreviewAddInsTest : public ApplicationFixture {};

TEST_F(PreviewAddInsTest, TheFiveGeneratorsAreFoundByDocumentType) {
    // Asked before anything is queued, so the look-up has to answer nil and not raise.
    EXPECT_FALSE(FindHTMLPreviewGenerator("QSHelpSource"));
    // Queueing comes first, because the call after it is what brings the queued add-ins into the
    // application.
    QueueHTMLPreviewGenerators();
    // As the program starts: the internal container's add-ins installed.
    app->RegisterAutoRegistered(true);
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kHTMLPreviewGeneratorsCategory);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetName(), "HTML PreviewGenerators");
    EXPECT_EQ(category->GetDescription(), "Used in XML editors for generating HTML preview");
    // An exact count, so an add-in too many fails the test just as a missing one does.
    ASSERT_EQ(category->GetAddIns()->GetCount(), 5);
    // Needed for the last two names in the loop, whose generators raise while being made if their
    // schema is not found.
    const PreviewSchemas schemas;
    for (const char* name : {"QSHelpSource", "QSUnitDoc", "QSGrammar", "QSDatabaseSchemaDoc", "QSCategoryDoc"}) {
        SCOPED_TRACE(name);
        IntfPtr<IqsAddIn> addIn = category->GetAddIns()->FindByName(name);
        ASSERT_TRUE(addIn);
        EXPECT_EQ(addIn->GetCaption(), std::string(name) + " HTML Preview Generator");
        EXPECT_EQ(addIn->GetDescription(), "");
        EXPECT_TRUE(FindHTMLPreviewGenerator(name));
    }
    // Now the category exists and only the add-in is lacking, a different way to nil than the one
    // at the start of the test. The empty name has to end the same way.
    EXPECT_FALSE(FindHTMLPreviewGenerator("QSNodeSet"));
    EXPECT_FALSE(FindHTMLPreviewGenerator(""));
}

}  // namespace
}  // namespace vessaro
