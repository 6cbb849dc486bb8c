/*
 * Tests the category system: loading category documents, building categories by hand, and
 * grouping, captioning and clearing their entries. The fixture gives each test a new system and
 * installs a provider that loading asks for the category schema. A test then loads a file or
 * creates categories directly, and reads the result back through the flat list, the top-level list
 * and the lookups by name. The schema object is shared by the whole process, while the provider
 * lookup is global and is set and cleared around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/resources/schema_services.h"
#include "output/categories/category_system.h"
#include "sourceanalysis/model/symbol_name.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

using K = TqsSymbolKind;

// The environment variable must be set before the tests run, because std::string cannot be built
// from the null pointer that getenv returns for an unset name.
std::string Data(const std::string& name) { return std::string(std::getenv("VESSARO_TEST_DATA")) + "/" + name; }

// The shipped schema, read once per process (a schema name is prepared once).
TSGML_DTD* CategoryDocSchema() {
    // The lambda runs on the first call, and later calls return the same pointer. It also
    // registers the markup parser, so SetUp has to come through here before a test loads a file.
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(Data("../../../resources/schemas/QSCategoryDoc.schema"));
    }();
    return schema.get();
}

class OneSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit OneSchemaProvider(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* FindDTD(const std::string& name) override {
        // The name must match in exact case. Built with a null schema, the provider answers null
        // for each name, which stands for an installation without the schema.
        return schema_ && name == schema_->Name ? schema_ : nullptr;
    }

private:
    TSGML_DTD* schema_;
};

class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

class CategorySystem : public ::testing::Test {
protected:
    void SetUp() override { Provide(CategoryDocSchema()); }
    void TearDown() override { SetDTDProviderLookup(nullptr); }
    void Provide(TSGML_DTD* schema) {
        // Checks the shared schema and not the argument, so that Provide(nullptr) stays allowed. A
        // failed ASSERT leaves only this helper, not its caller.
        ASSERT_TRUE(CategoryDocSchema());
        const IntfPtr<IqsDTDProvider> provider(new OneSchemaProvider(schema));
        // The lambda holds its own counted reference, which keeps the provider alive after this
        // function returns, until the lookup is replaced or cleared.
        SetDTDProviderLookup([provider] { return provider; });
    }
    IntfPtr<IqsCategoryEntry> Entry(K kind, const std::string& name) {
        IntfPtr<IqsCategoryEntry> entry = system->CreateEntry();
        auto symbol = std::make_unique<TqsSymbolName>();
        // The unit part is fixed to U and the name goes into the middle part, where the grouping
        // test reads it back as MiddleName.
        symbol->SetSymbol(kind, "U", name);
        entry->SetSymbol(std::move(symbol));
        return entry;
    }
    std::string Names(IqsCategories& list) {
        std::string names;
        for (int i = 0; i < list.GetCount(); ++i) names += (i ? "|" : "") + list.GetCategory(i)->GetName();
        return names;
    }

    IntfPtr<TqsCategorySystem> system{new TqsCategorySystem};
};

}  // namespace

TEST_F(CategorySystem, AFileDeclaresNestedCategoriesWithTheirTexts) {
    ASSERT_TRUE(system->LoadFromFile(Data("categories/Library.catdoc"), 0));
    // The full list is flat, with a nested category right after its parent; the top-level list
    // leaves Buffered Streams out.
    EXPECT_EQ(Names(*system->GetCategories()), "Streams|Buffered Streams|Untitled");
    EXPECT_EQ(Names(*system->GetTopLevelCategories()), "Streams|Untitled");
    const IntfPtr<IqsCategory> streams = system->GetCategories()->FindCategory("STREAMS");
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->GetTitle(), "Streams and <b>files</b>");
    EXPECT_EQ(streams->GetSummary(), "Reading and writing.");
    EXPECT_EQ(streams->GetDesc(), "<p>Classes that move bytes.</p>");
    EXPECT_EQ(Names(*streams->GetSubCategories()), "Buffered Streams");
    // The Doc-wrapped form reads the same.
    const IntfPtr<IqsCategory> buffered = streams->GetSubCategories()->GetCategory(0);
    EXPECT_EQ(buffered->GetTitle(), "Buffered streams");
    EXPECT_EQ(buffered->GetDesc(), "<p>Streams with a <i>buffer</i>.</p>");
    EXPECT_EQ(buffered->GetKey(), "buffered_streams");
    // Untitled exists without a title and Nothing does not exist, yet both give an empty string,
    // so the title cannot tell the two apart.
    EXPECT_EQ(system->GetCategoryTitle("untitled"), "");
    EXPECT_EQ(system->GetCategoryTitle("Nothing"), "");
    EXPECT_EQ(system->GetRootCategory()->GetName(), "");
}

TEST_F(CategorySystem, ACategoryDeclaredTwiceExistsTwiceAndTheFirstAnswers) {
    ASSERT_TRUE(system->LoadFromFile(Data("categories/Library.catdoc"), 0));
    // A second load adds to what the first one left. The new streams goes to the end of both lists
    // although Streams, equal but for case, is already there.
    ASSERT_TRUE(system->LoadFromFile(Data("categories/More.catdoc"), 0));
    EXPECT_EQ(Names(*system->GetCategories()), "Streams|Buffered Streams|Untitled|streams");
    EXPECT_EQ(Names(*system->GetTopLevelCategories()), "Streams|Untitled|streams");
    const IntfPtr<IqsCategory> first = system->GetCategories()->FindCategory("streams");
    EXPECT_EQ(first->GetTitle(), "Streams and <b>files</b>");
    const IntfPtr<IqsCategory> tagged = system->FindOrCreateCategory("streams");
    // Compares addresses: the lookup hands out the existing category itself, not a copy, so the
    // entry added through it next is seen by the system.
    EXPECT_EQ(tagged.get(), first.get());
    tagged->AddEntry(Entry(K::Class, "TStream").get());
    EXPECT_TRUE(system->HasEntries());
    EXPECT_EQ(system->GetCategoryTitle("STREAMS"), "Streams and <b>files</b>");
    // A name no file declared makes a top-level category.
    const IntfPtr<IqsCategory> made = system->FindOrCreateCategory("Graphics");
    EXPECT_EQ(Names(*system->GetTopLevelCategories()), "Streams|Untitled|streams|Graphics");
    EXPECT_EQ(made->GetTitle(), "");
}

TEST_F(CategorySystem, FilesThatGiveNothing) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    EXPECT_FALSE(system->LoadFromFile(Data("categories/Missing.catdoc"), 0));
    // An empty file counts as loaded with no categories, whereas a missing one returns false.
    // Neither logs a user warning.
    EXPECT_TRUE(system->LoadFromFile(Data("categories/Empty.catdoc"), 0));
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
    EXPECT_TRUE(logger.warnings.empty());
    // Found ignoring the case of the name.
    EXPECT_TRUE(system->LoadFromFile(Data("categories/empty.CATDOC"), 0));

    // Library.catdoc loads in the tests above, so the false below comes from the provider that no
    // longer finds the schema.
    Provide(nullptr);
    EXPECT_FALSE(system->LoadFromFile(Data("categories/Library.catdoc"), 0));
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unable to find QSCategoryDoc Schema"});
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
}

TEST_F(CategorySystem, AParseErrorEndsTheLoadNamingTheFileAndThePlace) {
    const std::string file = Data("categories/Broken.catdoc");
    try {
        system->LoadFromFile(file, 0);
        ADD_FAILURE() << "no error";
    } catch (const EQSParsingError& e) {
        EXPECT_EQ(e.Message(), "Problem during processing of file: " + file +
                                   "\r\n\r\nParsing error (no errorviewer active): \r\nAt line: 2 column: 22"
                                   "\r\n\r\n'Unknown element: <Colour>'");
    }
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
}

TEST_F(CategorySystem, AFileCutAtALineEndIsRefusedNamingTheOpenElement) {
    ScratchDirectory scratch;
    // The text stops with two elements open, QSCategoryDoc and Category; the message names the
    // inner one.
    const std::string file = scratch.Write(
        "Cut.catdoc", "<!DOCTYPE QSCategoryDoc>\n<QSCategoryDoc>\n  <Category Name=\"Shapes\">\n");
    try {
        system->LoadFromFile(file, 0);
        ADD_FAILURE() << "no error";
    } catch (const EQSParsingError& e) {
        EXPECT_EQ(e.Message(), "Problem during processing of file: " + file +
                                   "\r\n\r\nParsing error (no errorviewer active): \r\nAt line: 2 column: 3"
                                   "\r\n\r\n'The text ends before the element <Category> is closed (</Category> "
                                   "expected)'");
    }
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
}

// The first title met answers, even one that belongs to a nested category, so a returned title
// need not be the category's own.
TEST_F(CategorySystem, TheTitleIsSearchedDepthFirst) {
    ASSERT_TRUE(system->LoadFromFile(Data("categories/SubTitleFirst.catdoc"), 0));
    EXPECT_EQ(system->GetCategoryTitle("Outer"), "Inner title");
    EXPECT_EQ(system->GetCategoryTitle("Inner"), "Inner title");
}

TEST_F(CategorySystem, CategoriesNestedTooDeepRefuseTheFileBeforeAnyIsMade) {
    ScratchDirectory scratch;
    // Opens a Category and its SubCategories per level, then closes them in reverse. With levels
    // 2, C1 sits inside C0 and the innermost SubCategories stays empty.
    auto nested = [](int levels) {
        std::string text = "<!DOCTYPE QSCategoryDoc>\n<QSCategoryDoc>";
        for (int i = 0; i < levels; ++i) text += "<Category Name=\"C" + std::to_string(i) + "\"><SubCategories>";
        for (int i = 0; i < levels; ++i) text += "</SubCategories></Category>";
        return text + "</QSCategoryDoc>\n";
    };
    ASSERT_TRUE(system->LoadFromFile(scratch.Write("Deep.catdoc", nested(256)), 0));
    EXPECT_EQ(system->GetCategories()->GetCount(), 256);
    // Without this the 256 categories of the accepted file would remain, and the last count would
    // say nothing about the refused one.
    system->Clear();
    const std::string tooDeep = scratch.Write("TooDeep.catdoc", nested(257));
    try {
        system->LoadFromFile(tooDeep, 0);
        FAIL() << "not refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Categories nested more than 256 levels deep in: " + tooDeep);
    }
    // Zero shows that the depth is checked before creation starts: the outer 256 levels, allowed
    // by themselves, were not made either.
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
}

TEST_F(CategorySystem, EntryKindsContentAndGroups) {
    const IntfPtr<IqsCategory> parent = system->CreateCategory(nullptr, "Parent");
    const IntfPtr<IqsCategory> child = parent->CreateSubCategory("Child");
    EXPECT_FALSE(parent->HasContent());
    EXPECT_FALSE(parent->HasMixedEntryKinds());
    EXPECT_FALSE(system->HasEntries());
    child->AddEntry(Entry(K::Class, "TA").get());
    EXPECT_TRUE(parent->HasContent());
    EXPECT_FALSE(child->HasMixedEntryKinds());
    child->AddEntry(Entry(K::Class, "TB").get());
    // Mixed means a second kind, not a second entry, so two classes are still uniform until the
    // routine joins them.
    EXPECT_FALSE(child->HasMixedEntryKinds());
    child->AddEntry(Entry(K::Routine, "Run").get());
    EXPECT_TRUE(child->HasMixedEntryKinds());
    EXPECT_TRUE(child->HasEntryOfKind(static_cast<std::uint8_t>(K::Routine)));
    EXPECT_FALSE(child->HasEntryOfKind(static_cast<std::uint8_t>(K::Unit)));

    const IntfPtr<IqsCategory> mixed = system->CreateCategory(nullptr, "Mixed");
    // Groups come in the order in which their kinds first appear, so Routines precedes Classes.
    // Entries keep their order within a group, so C is entry 1 of group 0 although TB was added
    // before it.
    mixed->AddEntry(Entry(K::Routine, "A").get());
    mixed->AddEntry(Entry(K::Class, "TB").get());
    mixed->AddEntry(Entry(K::Routine, "C").get());
    const IntfPtr<IqsCategoryEntryGroups> groups = system->CreateEntryGroups();
    groups->AddCategoryEntries(mixed.get());
    ASSERT_EQ(groups->GetCount(), 2);
    EXPECT_EQ(groups->GetGroup(0)->GetCaption(), "Routines");
    EXPECT_EQ(groups->GetGroup(0)->GetEntries()->GetCount(), 2);
    EXPECT_EQ(groups->GetGroup(0)->GetEntries()->GetEntry(1)->GetSymbol()->MiddleName, "C");
    EXPECT_EQ(groups->GetGroup(1)->GetCaption(), "Classes");
    groups->Clear();
    EXPECT_EQ(groups->GetCount(), 0);

    // An entry without symbol has no kind to group by.
    mixed->AddEntry(system->CreateEntry().get());
    EXPECT_THROW(groups->AddCategoryEntries(mixed.get()), EAssertionFailed);
    const IntfPtr<IqsCategory> bare = system->CreateCategory(nullptr, "Bare");
    bare->AddEntry(system->CreateEntry().get());
    EXPECT_THROW(bare->HasMixedEntryKinds(), EAssertionFailed);
    EXPECT_THROW(mixed->AddEntry(nullptr), EAssertionFailed);
    EXPECT_THROW(system->GetCategories()->Add(nullptr), EAssertionFailed);
}

TEST_F(CategorySystem, PluralCaptionsOfEveryKind) {
    // Indexed by the numeric value of the kind, so the rows must keep that order. Kinds 6 and 9
    // share the caption Properties, so a caption does not identify its kind.
    const char* const expected[] = {"Units",      "Classes",   "Interfaces",      "Types",      "Types",
                                    "Routines",   "Properties", "Methods",        "Events",     "Properties",
                                    "Methods",    "Events",    "Variables",       "Constants",  "Resourcestrings",
                                    "Categories", "Database Schemas", "Tables", "Columns"};
    // The kinds run from 0 to 18, and 19 is the first invalid value. A new kind needs a new row
    // and both numbers raised.
    for (int kind = 0; kind < 19; ++kind)
        EXPECT_EQ(system->GetPluralCaptionFor(static_cast<std::uint8_t>(kind)), expected[kind]) << kind;
    EXPECT_THROW(system->GetPluralCaptionFor(19), EAssertionFailed);
}

TEST_F(CategorySystem, TheShippedGlobalCategoriesLoad) {
    ASSERT_TRUE(system->LoadFromFile(Data("../../../resources/Defaults/GlobalCategories.CatDoc"), 0));
    EXPECT_EQ(Names(*system->GetTopLevelCategories()), "Components|Utilities|Exceptions|To Do|Known Bugs");
    EXPECT_EQ(system->GetCategoryTitle("visual components"), "Visual components");
}

TEST_F(CategorySystem, ClearStartsAnew) {
    // The category gets an entry, so the full list, the top-level list and the entries all have
    // something for Clear to remove.
    system->CreateCategory(nullptr, "A")->AddEntry(Entry(K::Unit, "").get());
    system->Clear();
    EXPECT_EQ(system->GetCategories()->GetCount(), 0);
    EXPECT_EQ(system->GetTopLevelCategories()->GetCount(), 0);
    EXPECT_FALSE(system->HasEntries());
}
