/*
 * Reads run-time database files back through TL1Vessaro_RunTimeDatabase: class diagrams from their
 * two sub-storages and the symbol table from its stream. Each test first writes the file it needs,
 * detaches, and mostly opens it again with a second database object, so nothing can come from the
 * writer's memory. Describe turns a loaded diagram, or null, into a short text that tells which
 * stored stream it came from. What cannot be read is treated in two ways: a diagram request gives
 * null, a symbol table request raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/errors.h"
#include "foundation/persistence/filer.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/storage_names.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"
#include "sourceanalysis/symbols/runtime_database_names.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// A stored mapping of long element names, as another writer keeps it.
class MappingList : public TqsPersistentObject {
public:
    // The list holds plain pointers to the values made in Add, so they are deleted here.
    ~MappingList() override {
        for (int i = 0; i < names.Count(); ++i) delete names.Objects(i);
    }
    void Add(const std::string& longName, const std::string& suffix) {
        names.Add(longName, new TqsStorage_SubItemName_MappingValue(longName, suffix));
    }
    // The element class is handed over along with the list, so the filer knows what kind of object
    // belongs to each key.
    void ReadWrite(IqsFiler& filer) override {
        filer.HandleKeyedObjectList(&names, PersistentClassOf<TqsStorage_SubItemName_MappingValue>);
    }
    TStringList names;
};

// A diagram whose root has one child; the names say which stream holds it.
std::unique_ptr<TqsTreeDiagram> Diagram(const std::string& root, const std::string& child, bool horizontal) {
    auto diagram = std::make_unique<TqsTreeDiagram>();
    diagram->Horizontal = horizontal;
    diagram->Root()->SetName(root);
    diagram->Root()->AddChild(std::make_unique<TqsTreeDiagramNode>(child));
    return diagram;
}

// Gives for example "TObject>TPersistent horizontal", or "(none)" for null. The root must have a
// child, as those made by Diagram do.
std::string Describe(const TqsTreeDiagram* diagram) {
    if (!diagram) return "(none)";
    return diagram->GetRootName() + ">" + diagram->Root()->GetChild(0)->GetName() +
           (diagram->Horizontal ? " horizontal" : " vertical");
}

// An element name in a structured storage can have at most 31 characters. These names lie well
// above that limit, exactly on it and one above it.
const std::string kLongName = "TVeryLongClassNameForTheDiagramStorage";  // 38 characters
const std::string kName31 = "TThirtyOneCharactersLongClassNa";
const std::string kName32 = "TThirtyTwoCharactersLongClassNam";

class RunTimeDatabaseLoader : public ::testing::Test {
protected:
    std::string File() const { return dir_.File("Library.Q4R"); }

    // A file as a later writer may leave it: both diagram sub-storages,
    // a long-name mapping and a damaged stream.
    void WriteDiagrams() {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(File(), true, false);
        TqsStorage* horizontal = database.GetHorizontalDiagramStorage();
        // A writable database provides the sub-storage even in a new file. A failed ASSERT leaves
        // only this helper; the calling test would carry on.
        ASSERT_NE(horizontal, nullptr);
        L1SaveObjectToItsOwnStream(Diagram("TObject", "TPersistent", true).get(), horizontal, "TObject");
        // The same diagram as before under a name that is not its root's, for the test of what is
        // cached.
        L1SaveObjectToItsOwnStream(Diagram("TObject", "TPersistent", true).get(), horizontal, "TPersistent");
        // The stored name is the first 28 characters, "~" and the suffix, 31 in all:
        // "TVeryLongClassNameForTheDiag~12". The reader can get from the long name to it only
        // through the mapping saved below, whose suffix must therefore be the same 12.
        L1SaveObjectToItsOwnStream(Diagram(kLongName, "Long", true).get(), horizontal, kLongName.substr(0, 28) + "~12");
        L1SaveObjectToItsOwnStream(Diagram(kName31, "Short", true).get(), horizontal, kName31);
        MappingList mapping;
        mapping.Add(kLongName, "12");
        L1SaveObjectToItsOwnStream(&mapping, horizontal, kSubItemsListStreamName);
        auto broken = horizontal->CreateStream("TBroken", StorageAccessMode::ReadWrite);
        // Two bytes are too few for a diagram, so the stream exists but cannot be loaded. The
        // length is given because the second byte is a zero.
        broken->Stream()->Write("\x02\x00", 2);
        // Closes the stream before the database is detached.
        broken.reset();
        // Same name as in the horizontal storage but with another child, so a mix-up of the two
        // directions would show.
        L1SaveObjectToItsOwnStream(Diagram("TObject", "TList", false).get(), database.GetVerticalDiagramStorage(),
                                   "TObject");
        database.Detach();
    }

    ScratchDirectory dir_;
};

TEST_F(RunTimeDatabaseLoader, AFileWithoutDiagramStoragesGivesNoDiagramAndStaysAsItWas) {
    {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(File(), true, false);
        database.Detach();
    }
    const std::string bytes = dir_.Read("Library.Q4R");
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), false, true);
    // Opened for reading, the database gives null for an absent sub-storage instead of adding one;
    // the byte comparison at the end confirms that asking changed nothing.
    EXPECT_EQ(database.GetHorizontalDiagramStorage(), nullptr);
    EXPECT_EQ(database.GetVerticalDiagramStorage(), nullptr);
    EXPECT_EQ(database.LoadTreeDiagram("TObject", true), nullptr);
    EXPECT_EQ(database.LoadTreeDiagram("TObject", false), nullptr);
    database.Detach();
    EXPECT_EQ(dir_.Read("Library.Q4R"), bytes);
}

TEST_F(RunTimeDatabaseLoader, StoredDiagramsAreReadByDirectionAndCachedUnderTheirRoot) {
    WriteDiagrams();
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), false, true);
    TqsTreeDiagram* root = database.LoadTreeDiagram("TObject", true);
    EXPECT_EQ(Describe(root), "TObject>TPersistent horizontal");
    // The same pointer despite the different case: the diagram comes from the cache, which belongs
    // to the database, so the test deletes nothing.
    EXPECT_EQ(database.LoadTreeDiagram("tobject", true), root);
    EXPECT_EQ(Describe(database.LoadTreeDiagram("TObject", false)), "TObject>TList vertical");
    // Stored under another name than its root's: read again on each request.
    TqsTreeDiagram* inner = database.LoadTreeDiagram("TPersistent", true);
    EXPECT_EQ(Describe(inner), "TObject>TPersistent horizontal");
    TqsTreeDiagram* again = database.LoadTreeDiagram("TPersistent", true);
    EXPECT_NE(again, inner);
    EXPECT_EQ(Describe(again), "TObject>TPersistent horizontal");
}

TEST_F(RunTimeDatabaseLoader, NamesMapToElementsAndWhatCannotBeReadGivesNone) {
    WriteDiagrams();
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), false, true);
    struct Case {
        std::string name;
        const char* diagram;
    };
    // The first name is found through the mapping, the second directly, since 31 characters still
    // fit. The third is one character too long and has no mapping; the last two have a damaged
    // stream and none at all. These three end alike, in null and without an exception.
    const Case cases[] = {
        {kLongName, "TVeryLongClassNameForTheDiagramStorage>Long horizontal"},
        {kName31, "TThirtyOneCharactersLongClassNa>Short horizontal"},
        {kName32, "(none)"},
        {"TBroken", "(none)"},
        {"TMissing", "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(database.LoadTreeDiagram(c.name, true)), c.diagram) << c.name;
}

TEST_F(RunTimeDatabaseLoader, AMissingSymbolTableRaisesAndLeavesNoTable) {
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), true, false);
    // An attached database has a table before anything is loaded, so the null at the end is the
    // result of the failed load.
    ASSERT_NE(database.SymbolTable(), nullptr);
    try {
        database.LoadSymbolTable();
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception& e) {
        // The message has two parts: which stream of which file was wanted, and below it the
        // storage's own error text for a stream that was not found.
        EXPECT_EQ(e.Message(),
                  "Problem occurred while trying to load the stream named: _symboltable inside the file: " + File() +
                      ".\r\n\r\n" +
                      StreamErrorText(TStructuredStorageErrorCode::ssOpenStreamError, kSymbolTableStreamName, File(),
                                      STG_E_FILENOTFOUND));
    }
    EXPECT_EQ(database.SymbolTable(), nullptr);
}

TEST_F(RunTimeDatabaseLoader, TheSymbolTableIsReadWithItsMergedLists) {
    {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(File(), true, false);
        TL1OPascalSymbolTable table;
        // Units go in as B, then A, and TB names an ancestor from the other unit. The dump below
        // has A first, as saving sorts the table.
        table.AddUnit("B")->AddClass("TB")->AncestorName = "TA";
        table.AddUnit("A")->AddClass("TA")->AncestorName = "TObject";
        L1SaveObjectToItsOwnStream(&table, database.GetRootStorage(), kSymbolTableStreamName);
        database.Detach();
    }
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), false, true);
    database.LoadSymbolTable();
    const TL1OPascalSymbolTable* table = database.SymbolTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->MergedListsBuilt());
    EXPECT_EQ(DumpSymbolTable(*table), "unit A\n  class TA(TObject)\nunit B\n  class TB(TA)\n");
    ASSERT_NE(table->FindClass("tb"), nullptr);
    // Only the ancestor's name was set before saving; after loading, it leads to the entry of TA
    // in the other unit.
    EXPECT_EQ(table->FindClass("tb")->GetAncestor(), table->FindClass("TA"));
    // Ownership passes to the caller: it is the same object, so the pointer held in table stays
    // valid, while the database is left without one.
    const std::unique_ptr<TL1OPascalSymbolTable> taken = database.TakeSymbolTable();
    EXPECT_EQ(taken.get(), table);
    EXPECT_EQ(database.SymbolTable(), nullptr);
}

}  // namespace
