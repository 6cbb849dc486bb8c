// Filling the Delphi model from a unit structure: the items and members it
// makes, their Doc objects, the progress and log of a build, and a second
// build replacing the first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/delphimodel/delphi_model_dump.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/tests/model_test_support.h"

namespace vessaro {
namespace {

using namespace testing_support;
using namespace model_testing;
using T = TJavaDocTagType;
using V = TOPascal_Visibility;

// Puts the calls into one list in the order they arrive, so a test can compare the whole sequence.
// Only SetPosition is also passed on to the base class.
class RecordingReporter : public TSilentStatusReporter {
public:
    void SetPosition(int position) override {
        calls.push_back("position " + std::to_string(position));
        TSilentStatusReporter::SetPosition(position);
    }
    void SetMax(int maximum) override { calls.push_back("max " + std::to_string(maximum)); }
    void SetStatusText(const std::string& text) override { calls.push_back("text " + text); }
    void StepPosition() override { calls.push_back("step"); }
    std::vector<std::string> calls;
};

// Notes the start, success and end of each task, with the level as a number, so a level of 0 shows
// as "@0".
class RecordingTaskLogger : public TqsBaseLogger {
public:
    void BeginTaskEx(const std::string& name, int, LogLevel level, int) override {
        events.push_back("begin " + name + " @" + std::to_string(level));
    }
    void TaskSucceeded() override { events.push_back("ok"); }
    TqsLogEntry_Task* EndTask() override {
        events.push_back("end");
        // No log entry is made, so there is none to return.
        return nullptr;
    }
    std::vector<std::string> events;
};

// Makes a unit with at least one item of each kind. Eight of its parts carry tags: the unit,
// TShape, Width, the first Draw, TCircle, Depth, the first Max and DefaultShape. The population
// test relies on that number.
std::unique_ptr<TOPascal_Unit> ShapesUnit() {
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "UShapes";
    unit->FileName = "/src/UShapes.pas";
    AddTag(*unit, T::Summary, "Shapes.");

    auto shape = std::make_unique<TOPascal_Class>();
    shape->Name = "TShape";
    AddTag(*shape, T::Desc, "A shape.");
    AddTag(*shape->AddProperty(Property("Width", V::Published, "Integer")), T::Summary, "The width.");
    AddTag(*shape->AddMethod("Draw", Method(V::Public, "", "")), T::Summary, "Draws.");
    // An overload without tags. The model gets one Draw for both, with the visibility and text of
    // the first.
    shape->AddMethod("Draw", Method(V::Protected, "X: Integer", "Integer"));
    shape->AddEvent(Property<TOPascal_Event>("OnChange", V::Published, "TNotifyEvent"));
    // The move empties the local pointer, so the members and tags are added before it.
    unit->AddClass("TShape", std::move(shape));

    // Tags, but neither a summary nor a description.
    auto circle = std::make_unique<TOPascal_Class>();
    circle->Name = "TCircle";
    AddTag(*circle, T::Author, "Me.");
    unit->AddClass("TCircle", std::move(circle));

    auto shapeInterface = std::make_unique<TOPascal_Interface>();
    shapeInterface->Name = "IShape";
    shapeInterface->AddMethod("Area", Method(V::Public));
    AddTag(*shapeInterface->AddProperty(Property("Depth", V::Public, "Integer")), T::Summary, "Bits.");
    unit->AddInterface("IShape", std::move(shapeInterface));

    AddTag(*unit->AddRoutine("Max", Routine(TOPascal_RoutineKind::Function, "A, B: Integer", "Integer@Integer")),
           T::Summary, "The larger.");
    // A second overload of Max, which also ends up as one Routine in the model.
    unit->AddRoutine("Max", Routine(TOPascal_RoutineKind::Function, "A, B: Double", "Double@Double"));
    // The quotes inside the summary check that the dump escapes them.
    unit->AddVariable("DefaultShape", "DefaultShape: TShape", Tags({{T::Summary, "", "The \"default\"."}}));
    unit->AddConstant("MaxShapes", "MaxShapes = 10", nullptr);
    unit->AddOtherType("TSize", "TSize = (szSmall, szLarge)", TOPascal_OtherType::kOtherKind, nullptr);
    unit->AddResourceString("SShape", "'Shape'", nullptr);
    // Runs after all items and their tags are in place.
    unit->BuildGroupDocTags();
    return unit;
}

// Gives each test a linked structure of two units. UShapes is added first but comes out second, so
// the tests reach it at index 1.
class DelphiModelBuilder : public ShippedModelsFixture {
protected:
    void SetUp() override {
        ShippedModelsFixture::SetUp();
        structure->AddUnit(ShapesUnit());
        auto other = std::make_unique<TOPascal_Unit>();
        other->Name = "UOther";
        other->FileName = "/src/UOther.pas";
        structure->AddUnit(std::move(other));
        // Both units have to be in the structure before it is linked.
        structure->Link();
    }
    // Reads a text of the item's Doc object by relation name, through the general model interfaces
    // instead of the typed access classes. The item must have a Doc object, as the result is used
    // without a check.
    std::string DocText(IQ4X_Object* item, const char* relation) {
        const IntfPtr<IQ4X_Object> doc =
            Supports<IQ4X_Property_OneToOne>(item->GetObjectType()->FindProperty("Documentation", true).get())
                ->GetObject(item);
        return Supports<IQ4X_Property_String>(doc->GetObjectType()->FindProperty(relation, true).get())
            ->GetAsString(doc.get());
    }

    IntfPtr<TQ4RUnitStructure> structure{new TQ4RUnitStructure};
    IntfPtr<RecordingReporter> reporter{new RecordingReporter};
};

TEST_F(DelphiModelBuilder, FillsOneUnitObjectPerUnitWithItsItemsAndTheirDocumentation) {
    RecordingTaskLogger logger;
    // Declared after the logger, so the scope ends before the logger it refers to is destroyed.
    LoggerScope scope(logger);
    const IntfPtr<IQ4X_Object> code = BuildDelphiModel(structure.get(), reporter.get());
    // The order differs from the order of adding: UOther precedes UShapes, and TCircle precedes
    // TShape. TShape and TCircle have a Doc object without a summary, hence "(documented)" with no
    // text.
    EXPECT_EQ(DumpDelphiModel(code.get()),
              "Unit UOther\n"
              "Unit UShapes \"Shapes.\"\n"
              "  Class TCircle (documented)\n"
              "  Class TShape (documented)\n"
              "    Property Width published \"The width.\"\n"
              "    Method Draw public \"Draws.\"\n"
              "    Event OnChange published\n"
              "  Interface IShape\n"
              "    Property Depth public \"Bits.\"\n"
              "    Method Area public\n"
              "  Routine Max \"The larger.\"\n"
              "  Variable DefaultShape \"The \\\"default\\\".\"\n"
              "  Constant MaxShapes\n"
              "  PlainType TSize\n"
              "  Resourcestring SShape\n");
    const IntfPtr<IQ4X_Object> shapes = TDelphi_DelphiCode::GetUnits(code.get())->GetItem(1);
    const IntfPtr<IQ4X_Object> shape = TDelphi_Unit::GetClasses(shapes.get())->GetItem(1);
    EXPECT_EQ(DocText(shape.get(), "Desc"), "A shape.");
    // The Doc object exists because of the description, and its unset summary reads as empty.
    EXPECT_EQ(DocText(shape.get(), "Summary"), "");
    // The maximum is the number of units, 2. Each unit then reports its name before its step.
    EXPECT_EQ(reporter->calls,
              (std::vector<std::string>{"max 2", "position 0", "text UOther", "step", "text UShapes", "step"}));
    // Clearing is logged as a task on a first build too, when there is no earlier model to remove.
    EXPECT_EQ(logger.events, (std::vector<std::string>{"begin Clearing old ObjectModel @0", "ok", "end"}));
}

TEST_F(DelphiModelBuilder, ASecondBuildReplacesTheFirst) {
    const IntfPtr<IQ4X_Object> first = BuildDelphiModel(structure.get(), reporter.get());
    // Taken before the second build, which deletes the objects that the dump reads.
    const std::string dump = DumpDelphiModel(first.get());
    const int population = Q4X_GetObjectModels()->GetUniversePopulation();
    // The DelphiCode object, two units, 13 items and members, 8 Doc objects.
    EXPECT_EQ(population, 24);
    const IntfPtr<IQ4X_Object> second = BuildDelphiModel(structure.get(), reporter.get());
    // The local pointer keeps the first object reachable, so its state can still be asked after
    // deletion.
    EXPECT_EQ(first->GetDeletionState(), kObjectDeleted);
    EXPECT_EQ(TDelphi_DelphiCode::ObjectType()->GetInstanceCount(true), 1);
    // An unchanged total of 24 shows that the old units, items and Doc objects went with their
    // DelphiCode object.
    EXPECT_EQ(Q4X_GetObjectModels()->GetUniversePopulation(), population);
    EXPECT_EQ(DumpDelphiModel(second.get()), dump);
}

// Filled beside, twice over (the second fill waits for the first), the
// model is the one filled in place once waited for, made from the structure
// the fill holds; the reporter is left as the filling in place leaves it.
TEST_F(DelphiModelBuilder, AModelFilledBesideIsTheModelFilledInPlaceOnceWaitedFor) {
    const IntfPtr<IQ4X_Object> inPlace = BuildDelphiModel(structure.get(), reporter.get());
    const std::string dump = DumpDelphiModel(inPlace.get());
    const int population = Q4X_GetObjectModels()->GetUniversePopulation();
    // A reporter of its own, since the fixture's already holds the calls of the build in place.
    const IntfPtr<RecordingReporter> besideReporter(new RecordingReporter);
    BuildDelphiModelBeside(IntfPtr<IQ4RUnitStructure>(structure.get()), besideReporter.get());
    BuildDelphiModelBeside(IntfPtr<IQ4RUnitStructure>(structure.get()), besideReporter.get());
    // Drops the test's reference while a fill may still be running, so the fill has to rely on the
    // reference it was given.
    structure = nullptr;
    // Has to come before anything reads the model, which is not complete until the fill has ended.
    WaitForDelphiModel();
    EXPECT_EQ(inPlace->GetDeletionState(), kObjectDeleted);
    EXPECT_EQ(TDelphi_DelphiCode::ObjectType()->GetInstanceCount(true), 1);
    EXPECT_EQ(Q4X_GetObjectModels()->GetUniversePopulation(), population);
    // The fill beside returns no object here, so the model is reached as the first DelphiCode
    // instance.
    EXPECT_EQ(DumpDelphiModel(TDelphi_DelphiCode::ObjectType()->GetFirstInstance().get()), dump);
    // Each fill brings its reporter straight to the final state: maximum 2, position 2 and the
    // name of the last unit, with no steps between. Two fills give the three calls twice.
    EXPECT_EQ(besideReporter->calls, (std::vector<std::string>{"max 2", "position 2", "text UShapes", "max 2",
                                                               "position 2", "text UShapes"}));
}

// Filling a single unit needs no reporter, and the caller supplies the DelphiCode object that
// receives it.
TEST_F(DelphiModelBuilder, AddUnitFillsOneUnitIntoAGivenDelphiCode) {
    const IntfPtr<IQ4X_Object> code = TDelphi_DelphiCode::CreateInstance();
    const IntfPtr<TqsDelphiModelBuilder> builder(new TqsDelphiModelBuilder);
    const IntfPtr<IQ4X_Object> unit = builder->AddUnit(structure->GetUnit(1), code.get());
    // The returned unit is the very object listed under the DelphiCode, at index 0 because no
    // other unit was added.
    EXPECT_EQ(TDelphi_DelphiCode::GetUnits(code.get())->GetItem(0), unit);
    EXPECT_EQ(TDelphi_Unit::GetName(unit.get()), "UShapes");
    EXPECT_EQ(TDelphi_Unit::GetClasses(unit.get())->GetCount(), 2);
}

// Each call leaves out one argument and gives the others, so the assertion raised belongs to the
// missing one.
TEST_F(DelphiModelBuilder, RequiresItsArguments) {
    const IntfPtr<IQ4X_Object> code = TDelphi_DelphiCode::CreateInstance();
    const IntfPtr<TqsDelphiModelBuilder> builder(new TqsDelphiModelBuilder);
    EXPECT_THROW(BuildDelphiModel(nullptr, reporter.get()), EAssertionFailed);
    EXPECT_THROW(builder->BuildModel(structure.get(), nullptr, code.get()), EAssertionFailed);
    EXPECT_THROW(builder->BuildModel(structure.get(), reporter.get(), nullptr), EAssertionFailed);
    EXPECT_THROW(builder->AddUnit(nullptr, code.get()), EAssertionFailed);
}

}  // namespace
}  // namespace vessaro
