// The database-schema documentation entries: order, renames, identifiers,
// counts, removal and changes reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "framework/properties/property_interfaces.h"
#include "project/database/db_schema_docs.h"
#include "project/tests/project_file_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class DBSchemaDocs : public ProjectFileFixture {
protected:
    // Fetched from the project on each call, since a test may replace the project.
    TQ4R_DBSchemaDocs& Docs() { return project->GetDBSchemaDocs(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < Docs().GetCount(); ++i) names.push_back(Docs().GetItem(i)->GetName());
        return names;
    }
};

TEST_F(DBSchemaDocs, EntriesSortByNameIgnoringCaseAndARenameStaysUntilTheNextAdd) {
    for (const char* name : {"Sales", "orders", "Accounts"}) Docs().Add(name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Accounts", "orders", "Sales"}));
    EXPECT_TRUE(project->GetModified());
    // Renaming leaves the entry at its index, so the list is out of order until the next Add sorts
    // it again and moves Zeta to the end.
    Docs().GetItem(0)->SetName("Zeta");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zeta", "orders", "Sales"}));
    Docs().Add("Beta");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "orders", "Sales", "Zeta"}));
    // Windows-1252 case: É folds with é and sorts after every ASCII letter.
    Docs().Add("\xC9tat");
    // With case folded, both names share their first two letters, so the third decides: a comes
    // before é.
    Docs().Add("\xE9t\xE9");
    EXPECT_EQ(Names().back(), "\xE9t\xE9");
}

// An identifier that is set wins, trimmed and without quotes. If it is empty or blank, the trimmed
// schema name is written as a Pascal string: a quote is doubled, and a tab leaves the quotes as
// #9, giving 'a'#9'b'.
TEST_F(DBSchemaDocs, TheSchemaIdentifierFallsBackToTheNameAsAPascalLiteral) {
    struct Case {
        const char* schemaName;
        const char* identifier;
        const char* answer;
    } cases[] = {
        {"Main DB", "", "'Main DB'"},
        {"O'Hara", "", "'O''Hara'"},
        {" Main ", "  ", "'Main'"},
        {"a\tb", "", "'a'#9'b'"},
        {"Main DB", " MAIN ", "MAIN"},
    };
    for (const Case& c : cases) {
        TQ4R_DBSchemaDoc* entry = Docs().Add("E");
        entry->SetSchemaName(c.schemaName);
        entry->SetSchemaIdentifier(c.identifier);
        EXPECT_EQ(entry->GetSchemaIdentifier(), c.answer) << c.schemaName;
        // Takes the entry out again so that the next case starts from an empty list.
        EXPECT_TRUE(Docs().Remove(entry));
    }
}

TEST_F(DBSchemaDocs, IdentifiersAreCountedOnceIgnoringCase) {
    struct Case {
        std::vector<const char*> identifiers;
        // Entries without an identifier count together as one, so A, B and an empty one make 3.
        int count;
    } cases[] = {{{"S", "s"}, 1}, {{"", ""}, 1}, {{"A", "B", ""}, 3}, {{}, 0}};
    for (const Case& c : cases) {
        // A new project for each case keeps earlier entries out of the count.
        project = MakeProject();
        for (const char* identifier : c.identifiers) Docs().Add("E")->SetSchemaIdentifier(identifier);
        EXPECT_EQ(Docs().GetSchemaIdentifierCount(), c.count);
    }
    TStringList list;
    list.Add("s");
    // The last case left a project without entries. The answer is the number of identifiers added,
    // not the size of the list, which already holds one.
    EXPECT_EQ(Docs().CollectSchemaIdentifiers(&list), 0);
}

TEST_F(DBSchemaDocs, RemovingAndFindingEntries) {
    TQ4R_DBSchemaDoc* entry = Docs().Add("A");
    EXPECT_EQ(Docs().FindByID(entry->GetID()), entry);
    EXPECT_FALSE(Docs().Remove(nullptr));
    // Add has marked the project as modified; the mark is cleared so that a refused removal can be
    // seen to leave it alone.
    project->SetModified(false);
    // A second collection outside the project: its entry is a valid object, but Remove accepts
    // only entries of its own list.
    TQ4R_DBSchemaDocs other(project->GetFileNameFactory());
    EXPECT_FALSE(Docs().Remove(other.Add("Stranger")));
    EXPECT_FALSE(project->GetModified());
    EXPECT_TRUE(Docs().Remove(entry));
    EXPECT_TRUE(project->GetModified());
    EXPECT_EQ(Docs().GetCount(), 0);
}

TEST_F(DBSchemaDocs, SettersReportOnlyRealChanges) {
    TQ4R_DBSchemaDoc* entry = Docs().Add("A");
    entry->SetDriverName("  ADO ");
    EXPECT_EQ(entry->GetDriverName(), "ADO");
    project->SetModified(false);
    // The driver name was stored trimmed, so "ADO" equals what is there. The name and the empty
    // file name are unchanged too, and none of the three marks the project.
    entry->SetDriverName("ADO");
    entry->SetName("A");
    entry->SetDocFilename("");
    EXPECT_FALSE(project->GetModified());
    entry->SetDocFilename("A.dbSchemaDoc");
    EXPECT_TRUE(project->GetModified());
    EXPECT_EQ(entry->GetDocFilename(), "A.dbSchemaDoc");
}

TEST_F(DBSchemaDocs, DocFilesAreCollectedResolvedFromTheProjectDirectory) {
    // Stored relative to the project; the full path appears when the files are collected.
    Docs().Add("A")->SetDocFilename("Docs/A.dbSchemaDoc");
    TStringList files;
    EXPECT_EQ(project->CollectFiles(kCollectDBSchemaDocs, &files), 1);
    EXPECT_EQ(files[0], ProjectDirectory() + "Docs/A.dbSchemaDoc");
}

TEST_F(DBSchemaDocs, AnEntryOfADriverNotRegisteredKeepsThePropertiesOfItsFile) {
    // No driver of this name is registered, so the properties cannot be checked against one, and
    // they have to survive loading all the same.
    const IntfPtr<TVessaroProject> loaded = LoadText(ProjectText(
        {"<VessaroProject_1_0>", "   <DBSchemaDocs>",
         "      <DBSchemaDoc Name=\"Sales\" SchemaName=\"S\" DocFilename=\"S.dbSchemaDoc\" DriverName=\" Nowhere \">",
         "         <Properties>", "            <Property Name=\"Host\">db&amp;1</Property>", "         </Properties>",
         "      </DBSchemaDoc>", "   </DBSchemaDocs>", "</VessaroProject_1_0>"}));
    TQ4R_DBSchemaDoc& entry = *loaded->GetDBSchemaDocs().GetItem(0);
    EXPECT_EQ(entry.GetDriverName(), "Nowhere");
    EXPECT_EQ(entry.GetDocFilename(), "S.dbSchemaDoc");
    // Reads the identifier as stored. GetSchemaIdentifier would fall back to the schema name here.
    EXPECT_EQ(entry.GetStoredSchemaIdentifier(), "");
    ASSERT_EQ(entry.GetProperties()->GetCount(), 1);
    EXPECT_EQ(entry.GetProperties()->GetValueDef("Host", ""), "db&1");
}

}  // namespace
