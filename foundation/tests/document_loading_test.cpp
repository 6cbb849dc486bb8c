#include "foundation/markup/document_loading.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class DocumentLoading : public ::testing::Test {
protected:
    void SetUp() override {
        schema.AddElementType(schema.Name, 1, kContentMixed);
        schema.Prepare();
        // The lambdas capture this fixture, so TearDown has to take them out again before it is
        // destroyed.
        savedParsers =
            SetDocumentParsers({[this](const std::string& fileName, TSGML_DTD* s) { return Parse(fileName, s); },
                                [this](const std::string& source, std::string_view text, TSGML_DTD* s) {
                                    return Parse(source + ":" + std::string(text), s);
                                }});
    }
    void TearDown() override { SetDocumentParsers(std::move(savedParsers)); }

    // Gives a document for sources starting with "good", none for others.
    IntfPtr<IqsQ4RMLDocument> Parse(const std::string& source, TSGML_DTD* s) {
        // Recorded before the decision, so refused requests show up in asked as well.
        asked.push_back(source);
        if (source.rfind("good", 0) != 0) return nullptr;
        IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(s));
        document->GetContainer()->AddSubItem(TE(*s, s->Name, {}));
        return document;
    }

    TSGML_DTD schema{UniqueSchemaName("Loading")};
    std::vector<std::string> asked;
    DocumentParsers savedParsers;
};

TEST_F(DocumentLoading, LoadsThroughTheInstalledParser) {
    EXPECT_TRUE(LoadDocumentFromFile("good.xml", &schema)->GetRootElement());
    // Here good is the text, not the source name. The parser sees InMemory:good, which lacks the
    // prefix, so it gives no document.
    EXPECT_THROW(LoadDocumentFromString("good", &schema), EAbort);
    // The caller owns the returned root, which stays usable without its document.
    std::unique_ptr<TSGML_element> root = LoadRootElementFromFile("good.xml", &schema);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), schema.Name);
    EXPECT_EQ(asked, (std::vector<std::string>{"good.xml", "InMemory:good", "good.xml"}));
}

TEST_F(DocumentLoading, NoDocumentStopsSilently) {
    EXPECT_THROW(LoadDocumentFromFile("bad.xml", &schema), EAbort);
    // The plain parse function returns null where the loading functions throw.
    EXPECT_EQ(ParseDocumentText("bad", "text", &schema), nullptr);
    SetDocumentParsers({});
    try {
        LoadDocumentFromFile("good.xml", &schema);
        ADD_FAILURE() << "no exception";
    } catch (const EAbort&) {
        ADD_FAILURE() << "a missing parser is no silent stop";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("Internal error: No markup parser is installed.", 0), 0u);
    }
}

}  // namespace
