// Classes with a component image marked as components while the Delphi model
// may still be being filled beside the build: the fill reads the classes'
// tags the mark changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "output/docs/component_marks.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {
namespace {

using namespace testing_support;

using ComponentMarks = ShippedModelsFixture;

// Enough units that the fill beside is still going on when the marks are
// made, unless they wait for it.
TEST_F(ComponentMarks, AreMadeOnceTheModelFilledBesideIsWhole) {
    constexpr int kUnits = 1500;
    const IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    for (int u = 0; u < kUnits; ++u) {
        auto unit = std::make_unique<TOPascal_Unit>();
        unit->Name = "U" + std::to_string(u);
        const std::string name = "TC" + std::to_string(u);
        auto cls = std::make_unique<TOPascal_Class>();
        cls->Name = name;
        cls->GetOrCreateDocTags()->AddNewTag(TJavaDocTagType::Desc)->Content = "A class.";
        unit->AddClass(name, std::move(cls));
        structure->AddUnit(std::move(unit));
    }
    structure->Link();
    BuildDelphiModelBeside(IntfPtr<IQ4RUnitStructure>(structure.get()),
                           IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter).get());
    MarkClassesWithImagesAsComponents(*structure, [](const std::string& name) { return name == "TC7"; });
    EXPECT_EQ(TDelphi_Unit::ObjectType()->GetInstanceCount(false), kUnits);
    WaitForDelphiModel();
    for (int i = 0; i < structure->ClassCount(); ++i) {
        const TOPascal_Class* cls = structure->GetClass(i);
        EXPECT_EQ(cls->IsComponent(), cls->Name == "TC7") << cls->Name;
    }
}

}  // namespace
}  // namespace vessaro
