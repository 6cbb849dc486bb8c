#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cache_test_support.h"
#include "foundation/errors.h"
#include "model_test_support.h"
#include "sourceanalysis/cache_dates.h"
#include "sourceanalysis/delphi_units_database.h"
#include "sourceanalysis/opascal_implementation.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

constexpr std::int64_t kSourceSeconds = 1700000000;

class DelphiUnitsDatabase : public testing_support::CacheTablesFixture {
protected:
    // A unit named after the text, as read back from its stored form, with
    // one body of its own.
    static std::unique_ptr<TOPascal_Unit> UnitNamed(const std::string& name, bool withImplementation = true) {
        auto sample = SampleUnit();
        sample->Name = name;
        auto unit = Reloaded<TOPascal_Unit>(model_testing::Stored(*sample));
        if (withImplementation) {
            auto implementation = std::make_unique<TOPascal_UnitImplementation>();
            implementation->AddRoutineImplementation("Beep", "", "begin Write(#7 + '" + name + "') end;");
            implementation->AddMethodImplementation("TShape", "Paint", "", "begin end;");
            unit->AttachImplementation(std::move(implementation));
        }
        return unit;
    }

    TqsCacheTable& Table() { return tables_.tblDelphiUnits; }

    TQ4RDelphiUnitsDatabase& Database() {
        if (!database_) database_ = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        return *database_;
    }

    IntfPtr<TQ4RDelphiUnitsDatabase> database_;
};

TEST_F(DelphiUnitsDatabase, AStoredUnitComesBackInItsStoredForm) {
    const std::string file = WriteSource("Lib/SmplShapes.pas", "unit SmplShapes;", kSourceSeconds);
    auto unit = UnitNamed("SmplShapes");
    Database().StoreUnit(file, 7, unit.get());

    auto loaded = Database().LoadUnit(file, 7, true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*loaded)), Hex(model_testing::Stored(*unit)));
    ASSERT_NE(loaded->Implementation(), nullptr);
    auto* original = const_cast<TOPascal_UnitImplementation*>(unit->Implementation());
    EXPECT_EQ(Hex(model_testing::Stored(*const_cast<TOPascal_UnitImplementation*>(loaded->Implementation()))), Hex(model_testing::Stored(*original)));
    EXPECT_EQ(Database().LoadUnit(file, 7, false)->Implementation(), nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*Database().LoadImplementation(file, 7))), Hex(model_testing::Stored(*original)));

    EXPECT_EQ(Table().AsString("Unitname"), "SmplShapes");
    EXPECT_EQ(Table().AsString("Filename"), file);
    EXPECT_EQ(Table().AsInteger("DelphiVersion"), 7);
    EXPECT_EQ(Table().AsInteger("SourceDateAtParse"), kSourceSeconds);
    EXPECT_TRUE(Table().IsNull("DocComments"));
    bool found = false;
    const TDateTime parsed = Database().GetParseDate(file, 7, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(parsed, CacheSecondsToDateTime(Table().AsInteger("ParseDate")));
}

TEST_F(DelphiUnitsDatabase, AUnitWithoutBodiesHasNoImplementation) {
    const std::string file = WriteSource("Plain.pas", "unit Plain;", kSourceSeconds);
    Database().StoreUnit(file, 7, UnitNamed("Plain", false).get());
    EXPECT_TRUE(Table().IsNull("Implementation"));
    EXPECT_EQ(Database().LoadImplementation(file, 7), nullptr);
    EXPECT_EQ(Database().LoadUnit(file, 7, true)->Implementation(), nullptr);
}

TEST_F(DelphiUnitsDatabase, SameNamedUnitsOfTwoLibrariesAndTwoVersionsStayApart) {
    const std::string first = WriteSource("LibA/Utils.pas", "unit Utils;", kSourceSeconds);
    const std::string second = WriteSource("LibB/utils.pas", "unit Utils;", kSourceSeconds);
    Database().StoreUnit(first, 7, UnitNamed("UtilsOfA").get());
    Database().StoreUnit(second, 7, UnitNamed("UtilsOfB").get());
    Database().StoreUnit(first, 6, UnitNamed("UtilsOfAForD6").get());
    Database().StoreUnit(first, 7, UnitNamed("UtilsOfAAgain").get());

    EXPECT_EQ(Database().LoadUnit(first, 7, false)->Name, "UtilsOfAAgain");
    EXPECT_EQ(Database().LoadUnit(second, 7, false)->Name, "UtilsOfB");
    EXPECT_EQ(Database().LoadUnit(first, 6, false)->Name, "UtilsOfAForD6");
    EXPECT_EQ(Database().LoadUnit(second, 6, false), nullptr);
    EXPECT_EQ(Table().ReadAllRecords().size(), 3u);
}

TEST_F(DelphiUnitsDatabase, ASourceNewerThanItsRecordOrGoneIsNotTakenFromTheCache) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
        bool cached;
    } cases[] = {
        {"Unchanged", [](const std::string&) {}, true},
        {"Touched", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds); }, true},
        {"Older", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds - 60); }, true},
        {"Newer", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds + 1); }, false},
        {"Deleted", [](const std::string& f) { std::filesystem::remove(f); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteSource(std::string(c.name) + ".pas", "unit X;", kSourceSeconds);
        Database().StoreUnit(file, 7, UnitNamed(c.name).get());
        c.change(file);
        EXPECT_EQ(Database().LoadUnit(file, 7, true) != nullptr, c.cached);
        EXPECT_EQ(Database().LoadImplementation(file, 7) != nullptr, c.cached);
        bool found = !c.cached;
        const TDateTime parsed = Database().GetParseDate(file, 7, found);
        EXPECT_EQ(found, c.cached);
        EXPECT_EQ(parsed != 0, c.cached);
    }
}

TEST_F(DelphiUnitsDatabase, StoringAMissingFileFailsAndLeavesNoRecord) {
    const std::string file = home_.File("src/Gone.pas");
    try {
        Database().StoreUnit(file, 7, UnitNamed("Gone").get());
        ADD_FAILURE() << "stored";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown error occurred in L1FileDate.\r\n\r\nTried to get the DateTime of the file: " +
                                   file +
                                   ", but this file doesn't exist.\r\n\r\nContact support if this message is "
                                   "completely unexpected!");
    }
    EXPECT_EQ(Table().State(), TqsCacheTableState::Browse);
    EXPECT_TRUE(Table().ReadAllRecords().empty());
}

TEST_F(DelphiUnitsDatabase, NeedsItsTable) {
    IntfPtr<TqsDatasetProviderList> empty(new TqsDatasetProviderList);
    try {
        TQ4RDelphiUnitsDatabase database(*empty);
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to get dataset: DelphiUnit");
    }
}

}  // namespace
