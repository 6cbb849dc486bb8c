// Parsed files kept for a later pass: handed out once, only while the file
// is unchanged, and taken by the tree processor instead of a new parse.

#include "foundation/markup/kept_documents.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/markup/document_loading.h"
#include "foundation/markup/tree_processor.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Replaces the document parsers with one that notes the file name and returns a ready document, so
// that parsed shows whether a file went through a parser at all.
class KeptDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        schema.AddElementType(schema.Name, 1, kContentMixed);
        schema.Prepare();
        // The lambda captures the fixture, so TearDown has to put the saved parsers back before
        // the fixture goes away.
        savedParsers = SetDocumentParsers({[this](const std::string& fileName, TSGML_DTD* s) {
                                parsed.push_back(fileName);
                                return Document(s);
                            },
                            nullptr});
    }
    void TearDown() override { SetDocumentParsers(std::move(savedParsers)); }
    DocumentParsers savedParsers;

    IntfPtr<IqsQ4RMLDocument> Document(TSGML_DTD* s) {
        IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(s));
        document->GetContainer()->AddSubItem(TE(*s, s->Name, {}));
        return document;
    }
    // Keeps a document for the file, answering its root.
    TSGML_element* Keep(KeptDocuments& kept, const std::string& file) {
        IntfPtr<IqsQ4RMLDocument> document = Document(&schema);
        // Read before the document is moved away. Callers use the pointer only to compare
        // identity, not to own the root.
        TSGML_element* root = document->GetRootElement();
        kept.Keep(file, MarkupFileVersionOf(file), &schema, std::move(document));
        return root;
    }

    ScratchDirectory scratch;
    TSGML_DTD schema{UniqueSchemaName("Kept")};
    std::vector<std::string> parsed;
};

TEST_F(KeptDocumentsTest, ARootIsHandedOutOnceForItsSchema) {
    const std::string file = scratch.Write("a.topics", "<a/>");
    KeptDocuments kept(1 << 20);
    TSGML_DTD other{UniqueSchemaName("Other")};
    other.Prepare();
    Keep(kept, file);
    // Asking with the wrong schema also drops the kept document: the next Keep is accepted, and it
    // is that second root which is handed out below. Had the first one stayed, the second would
    // have been ignored.
    EXPECT_EQ(kept.TakeRoot(file, &other), nullptr) << "another schema";
    TSGML_element* root = Keep(kept, file);
    Keep(kept, file);  // kept already: the first stays
    std::unique_ptr<TSGML_element> taken = kept.TakeRoot(file, &schema);
    EXPECT_EQ(taken.get(), root);
    EXPECT_EQ(kept.TakeRoot(file, &schema), nullptr) << "handed out twice";
    EXPECT_EQ(kept.TakeRoot(scratch.File("never.topics"), &schema), nullptr);
}

TEST_F(KeptDocumentsTest, AChangedFileOrOneBeyondTheLimitIsParsedAgain) {
    const std::string changed = scratch.Write("changed.topics", "<a/>");
    const std::string same = scratch.Write("same.topics", "<a/>");
    // Two files of 4 bytes each fill the limit of 8 exactly and are both kept. The 10 bytes of
    // big.topics go beyond it.
    KeptDocuments kept(8);
    Keep(kept, changed);
    Keep(kept, same);
    const std::string big = scratch.Write("big.topics", "<aaaaaaa/>");
    Keep(kept, big);  // 4 + 4 bytes kept already
    scratch.Write("changed.topics", "<b/>");
    struct stat status {};
    ASSERT_EQ(::stat(changed.c_str(), &status), 0);
    timespec times[2] = {status.st_atim, status.st_mtim};
    // "<b/>" is as long as "<a/>", so the size does not give the change away. Moving the
    // modification time a full second ahead makes it visible however coarse the file system's
    // clock is.
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, changed.c_str(), times, 0), 0);
    EXPECT_EQ(kept.TakeRoot(changed, &schema), nullptr);
    EXPECT_EQ(kept.TakeRoot(big, &schema), nullptr);
    EXPECT_TRUE(kept.TakeRoot(same, &schema));
    // Taking frees room for more; Clear frees the rest.
    Keep(kept, big);
    kept.Clear();
    EXPECT_EQ(kept.TakeRoot(big, &schema), nullptr);
}

TEST_F(KeptDocumentsTest, TheProcessorTakesAKeptTreeInsteadOfParsingTheFile) {
    const std::string file = scratch.Write("a.topics", "<a/>");
    KeptDocuments kept(1 << 20);
    Keep(kept, file);
    TqsSGMLProcessor processor(&schema);
    // The processor is given a pointer, and kept is declared ahead of it so that it lives longer.
    processor.SetKeptDocuments(&kept);
    EXPECT_TRUE(processor.ConvertFile(file, ""));
    EXPECT_TRUE(parsed.empty());
    EXPECT_TRUE(processor.ConvertFile(file, ""));  // handed out already: parsed
    // Two conversions but one name: the first used the kept tree and never reached the parser.
    EXPECT_EQ(parsed, std::vector<std::string>{file});
}

}  // namespace
