// The Delphi model of the sample library, as a build fills it, against its
// golden file (VESSARO_UPDATE_GOLDEN=1 writes the file instead).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/delphimodel/delphi_model_dump.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/project_units.h"

namespace vessaro {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Falls back to "data" under the working directory when VESSARO_TEST_DATA is unset, so a run
// without the variable depends on where it starts.
fs::path TestData() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return fs::path(data ? data : "data");
}

using SampleLibraryDelphiModel = ShippedModelsFixture;

// Parsed as one project through a parsed-unit cache of the test's own, as
// a build reads the units, as Delphi 2005 (VER170), the library's newest
// compiler.
TEST_F(SampleLibraryDelphiModel, DumpEqualsTheGoldenFile) {
    std::vector<std::string> files;
    // The sources are found relative to the test data: with data at /r/a/b/data, the three ".."
    // steps lead to /r, giving /r/samples/SampleLib/Source/SmplShapes.pas. The ".." parts are
    // removed textually, without asking the file system.
    for (const char* name : {"SmplShapes", "SmplGroups", "SmplCanvas", "SmplBase"})
        files.push_back(
            fs::absolute(TestData() / "../../../samples/SampleLib/Source" / (std::string(name) + ".pas"))
                .lexically_normal()
                .string());
    const IntfPtr<IVessaroProject> project(new TqsFileListProject(files, {}, {"VER170"}, 7));
    TdmCacheTables tables;
    const IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
    // The provider gets the fixture's scratch directory, and it is registered before the units
    // database is built over the list.
    providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(tables, scratch.Path())));
    const IntfPtr<TQ4RDelphiUnitsDatabase> cache(new TQ4RDelphiUnitsDatabase(*providers));
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    const TqsProjectUnits units =
        ParseProjectUnits(project.get(), *cache, messages, IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    // A parse message fails the test but lets it go on, so the dump can still be compared; a wrong
    // unit count below stops it.
    EXPECT_EQ(messages->Count(), 0);
    const IntfPtr<TQ4RUnitStructure> structure = units.Structure;
    ASSERT_EQ(structure->UnitCount(), 4);
    // The group doc tags are built for each unit before the model is made from the structure.
    for (int i = 0; i < structure->UnitCount(); ++i) structure->GetUnit(i)->BuildGroupDocTags();
    const IntfPtr<IQ4X_Object> code =
        BuildDelphiModel(structure.get(), IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter).get());
    // The population closes the text, so a change in the number of objects shows up even where the
    // dump itself stays the same. It is read while code still holds the model.
    const std::string actual = DumpDelphiModel(code.get()) + "universe population " +
                               std::to_string(Q4X_GetObjectModels()->GetUniversePopulation()) + "\n";

    const fs::path golden = TestData() / "golden/SampleLib.DelphiModel.txt";
    const char* update = std::getenv("VESSARO_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; the early return then skips the comparison, so
    // such a run doesn't check the dump against the old golden file.
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    // Binary mode here and in the writing branch keeps line ends untouched, so the comparison is
    // byte for byte.
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual);
}

}  // namespace
}  // namespace vessaro
