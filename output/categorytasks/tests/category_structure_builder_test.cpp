// Filling the category system: entries of tagged symbols, undeclared
// categories, todo and bug categories, routine groups, skipped units; and
// loading the category files with the task's progress.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/categorytasks/category_structure_builder.h"
#include "output/categorytasks/category_tasks.h"
#include "framework/components/component_interfaces.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {
namespace {

using T = TJavaDocTagType;

// Checks the structure builder and the loading of category files on small models made in memory.
// SetUp declares two categories and one unit with tagged symbols, Build runs the walker over it,
// and Entries prints the filled system as text, so a test can compare the whole result at once.
// This logger keeps the user warnings and drops other entries, which lets the tests compare the
// exact list of warnings.
class Warnings : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

// The tag set is made on first use and further calls add to it, which is how one class gets two
// category tags.
void Tag(TqsDocumentedPersistentObject& object, T type, const std::string& text) {
    object.GetOrCreateDocTags()->AddNewTag(type)->Content = text;
}

// Progress of a task as the engine counts it.
class ProgressTask : public TInterfacedObject, public IQ4RBuildProcess_TaskForOutput {
public:
    // LoadCategories uses only the progress members, so the others return null, zero or empty
    // values.
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> GetPrerequisites() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() override { return nullptr; }
    IntfPtr<IQ4XComponent> GetTask() override { return nullptr; }
    std::string GetDisplayName() override { return "LoadCategories"; }
    IntfPtr<IQ4ROutput> GetOutput() override { return nullptr; }
    std::uint8_t GetInvokeKind() override { return 0; }
    std::int32_t GetCounter() override { return 0; }
    void SetCounter(std::int32_t) override {}
    std::uint8_t GetStatus() override { return 0; }
    void SetStatus(std::uint8_t) override {}
    std::string GetFailureText() override { return {}; }
    void SetFailureText(const std::string&) override {}
    std::int32_t GetPercentDone() override {
        // A percentage set outright wins over the counted steps, and -1 means none was set.
        // Otherwise 1 step of 3 gives 33 by integer division, and a maximum of 0 gives 100 without
        // dividing.
        if (percent != -1) return percent;
        return max <= 0 ? 100 : position * 100 / max;
    }
    void SetPercentDone(std::int32_t value) override { percent = value; }
    bool CanExecute() override { return true; }
    std::int32_t GetProgressPosition() override { return position; }
    std::int32_t GetProgressMax() override { return max; }
    void SetProgressPosition(std::int32_t value) override { position = value; }
    void SetProgressMax(std::int32_t value) override { max = value; }
    void IncProgressMax() override { ++max; }
    void StepProgress() override { ++position; }

    std::int32_t percent = -1, position = 0, max = 0;
};

class CategoryStructure : public ::testing::Test {
protected:
    void SetUp() override {
        // The order here shows in the output of Entries: "Streams", then "Graphics", then the
        // categories made during the walk.
        for (const char* name : {"Streams", "Graphics"}) categories->CreateCategory(nullptr, name);
        auto unit = std::make_unique<TOPascal_Unit>();
        unit->Name = "UMain";
        unit->FileName = "/src/UMain.pas";
        // The unit is filled through this pointer; ownership passes to the structure at the end of
        // SetUp.
        main = unit.get();
        // Written in lower case, so the entry reaches the declared "Graphics" only if names are
        // matched ignoring case.
        Tag(*main, T::Category, "graphics");
        Tag(*main, T::Summary, "The main unit");

        auto cls = std::make_unique<TOPascal_Class>();
        cls->Name = "TStream";
        TOPascal_Class* stream = main->AddClass("TStream", std::move(cls));
        // Two category tags on one class must lead to one entry object in both categories.
        Tag(*stream, T::Category, "Streams");
        Tag(*stream, T::Category, "Graphics");
        auto property = std::make_unique<TOPascal_Property>();
        property->Name = "Size";
        TOPascal_Property* size = stream->AddProperty(std::move(property));
        // The property has no category tag, so it may appear only under "_Todo" and "_Bug", with
        // the tag texts as entry texts.
        Tag(*size, T::Todo, "Check the size");
        Tag(*size, T::Bug, "Wrong when empty");
        auto hidden = std::make_unique<TOPascal_Class>();
        hidden->Name = "THidden";
        TOPascal_Class* hiddenClass = main->AddClass("THidden", std::move(hidden));
        Tag(*hiddenClass, T::Category, "Streams");
        // The hide tag has to outweigh the category tag: no entry for this class is expected under
        // "Streams".
        Tag(*hiddenClass, T::Hide, "");

        // Three overloads fall into one routine group. "Streams" and "streams" count as one name
        // and "Nowhere" is undeclared, so the group should appear once in each of two categories
        // and cause one warning.
        for (const char* category : {"Streams", "streams", "Nowhere"}) {
            auto routine = std::make_unique<TOPascal_Routine>();
            Tag(*main->AddRoutine("Open", std::move(routine)), T::Category, category);
        }
        // As the only routine of its name it supplies the entry text itself, where the three
        // overloads above leave it empty.
        auto single = std::make_unique<TOPascal_Routine>();
        TOPascal_Routine* close = main->AddRoutine("Close", std::move(single));
        Tag(*close, T::Category, "Streams");
        Tag(*close, T::Summary, "Closes it");
        // Another undeclared name. Variables are visited before routines, so this category is
        // made, and its warning logged, ahead of "Nowhere".
        Tag(*main->AddVariable("Counter", "Integer", nullptr), T::Category, "Unknown Cat");
        structure->AddUnit(std::move(unit));
        structure->Link();
    }

    // The default path differs in case from the unit's file name, so these runs also depend on
    // units being found ignoring case.
    void Build(bool implementation, std::vector<TqsCategorySourceFile> files = {{"UMain", "/SRC/umain.pas"}}) {
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        BuildCategoryStructure(*structure, files, *categories, implementation, *reporter);
        // Holds for skipped files too, since the builder steps once per file whatever the visit
        // found.
        EXPECT_EQ(reporter->GetPosition(), static_cast<int>(files.size()));
    }

    // "name: kind qualified name (text)" per entry of each category.
    std::string Entries() {
        std::string out;
        const IntfPtr<IqsCategories> all = categories->GetCategories();
        for (int i = 0; i < all->GetCount(); ++i) {
            const IntfPtr<IqsCategory> category = all->GetCategory(i);
            const IntfPtr<IqsCategoryEntries> entries = category->GetEntries();
            for (int j = 0; j < entries->GetCount(); ++j) {
                const TqsSymbolName& s = *entries->GetEntry(j)->GetSymbol();
                // The kind is printed as its number, and empty name parts leave their dots: the
                // unit gives "0 UMain..", the class "1 UMain.TStream." and a unit-level routine "5
                // UMain.Open.".
                out += category->GetName() + ": " + std::to_string(static_cast<int>(s.Kind)) + " " + s.OuterName +
                       "." + s.MiddleName + "." + s.InnerName + " (" + entries->GetEntry(j)->GetText() + ")\n";
            }
        }
        return out;
    }

    Warnings warnings;
    // Declared after the logger it refers to, so it is destroyed first and never outlives it.
    LoggerScope scope{warnings};
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<TQ4RUnitStructure> structure{new TQ4RUnitStructure};
    TOPascal_Unit* main = nullptr;
};

TEST_F(CategoryStructure, TaggedSymbolsBecomeEntries) {
    Build(true);
    // Categories are listed in the order they were made and entries in the order of the walk.
    // "_Todo" and "_Bug" come from a class property, which puts them after the variable's "Unknown
    // Cat" and before the routine's "Nowhere".
    EXPECT_EQ(Entries(),
              "Streams: 1 UMain.TStream. ()\n"
              "Streams: 5 UMain.Open. ()\n"
              "Streams: 5 UMain.Close. (Closes it)\n"
              "Graphics: 0 UMain.. (The main unit)\n"
              "Graphics: 1 UMain.TStream. ()\n"
              "Unknown Cat: 12 UMain.Counter. ()\n"
              "_Todo: 6 UMain.TStream.Size (Check the size)\n"
              "_Bug: 6 UMain.TStream.Size (Wrong when empty)\n"
              "Nowhere: 5 UMain.Open. ()\n");
    // One entry object serves every category a symbol names.
    EXPECT_EQ(categories->GetCategories()->FindCategory("Streams")->GetEntries()->GetEntry(0).get(),
              categories->GetCategories()->FindCategory("Graphics")->GetEntries()->GetEntry(1).get());
    EXPECT_EQ(warnings.texts, (std::vector<std::string>{
                                  "Reference to undefined category: Unknown Catin unit: UMain",
                                  "Reference to undefined category: Nowherein unit: UMain in method/routine: Open",
                              }));
    // A category made for an undeclared name has no title, only the name.
    EXPECT_EQ(categories->GetCategories()->FindCategory("Nowhere")->GetTitle(), "");
}

TEST_F(CategoryStructure, WithoutImplementationNoTodoCategory) {
    Build(false);
    // A null result shows that the category was not made at all, not merely left empty; "_Bug"
    // does not depend on the setting.
    EXPECT_FALSE(categories->GetCategories()->FindCategory("_Todo"));
    EXPECT_TRUE(categories->GetCategories()->FindCategory("_Bug"));
}

TEST_F(CategoryStructure, UnknownUnitFilesAreSkipped) {
    Build(true, {{"Other", "/src/Other.pas"}});
    // The declared categories still exist, but Entries prints a line per entry, so the text is
    // empty.
    EXPECT_EQ(Entries(), "");
    EXPECT_EQ(warnings.texts, std::vector<std::string>{
                                  "Unable to find unit (when building category structure): /src/Other.pas"});
}

TEST(LoadCategories, ProgressCountsFilesThatLoad) {
    testing_support::ScratchDirectory scratch;
    struct Case {
        std::string global;
        std::vector<std::string> files;
        int percent;
        int max;
    };
    // With no files, or only a missing global file, no step is counted and 100 is set outright. A
    // missing project file raises the maximum to 1 without a step: 0 * 100 / 1 gives 0.
    for (const Case& c : {Case{"", {}, 100, 0}, Case{scratch.File("none.CatDoc"), {}, 100, 0},
                          Case{"", {scratch.File("missing.catdoc")}, 0, 1}}) {
        SCOPED_TRACE(c.max);
        const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
        // Put in beforehand so that the final count of 0 proves the loading cleared the system.
        categories->CreateCategory(nullptr, "Old");
        const IntfPtr<ProgressTask> task(new ProgressTask);
        Warnings warnings;
        {
            LoggerScope scope{warnings};
            LoadCategories(*categories, c.global, c.files, *task);
        }
        // A file the project names and that is missing is warned of; the
        // optional global file is not.
        EXPECT_EQ(warnings.texts, c.files.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"The category file " + c.files[0] +
                                                                             " does not exist; its categories are "
                                                                             "left out."});
        EXPECT_EQ(task->GetPercentDone(), c.percent);
        EXPECT_EQ(task->max, c.max);
        EXPECT_EQ(categories->GetCategories()->GetCount(), 0);
    }
}

}  // namespace
}  // namespace vessaro
