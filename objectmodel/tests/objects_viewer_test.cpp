// The objects viewer's rows: namespaces with their counts, their types with
// their own counts, and the total.

#include <gtest/gtest.h>

#include <string>

#include "objectmodel/tests/model_fixture.h"
#include "objectmodel/viewer/objects_viewer.h"
#include "objectmodel/viewer/objects_viewer_model.h"

namespace vessaro {
namespace {

// One line per row, types indented: "<name> <count>".
std::string Lines(const TQ4XObjectsViewerModel& model) {
    // The rows hold their counts as text, so they are joined without conversion. Two levels are
    // read, namespaces and their types; anything below a type row would not show up here.
    std::string text = "total " + model.GetTotalInstanceCount() + "\n";
    for (const TObjectsViewerRow& row : model.GetRows()) {
        text += row.name + " " + row.instanceCount + "\n";
        for (const TObjectsViewerRow& child : row.children) text += "  " + child.name + " " + child.instanceCount + "\n";
    }
    return text;
}

// Adds nothing to the model fixture but a name for the group of tests.
class ObjectsViewer : public testing_support::ModelFixture {};

TEST_F(ObjectsViewer, WithoutNamespacesTheTreeIsEmptyAndTheTotalZero) {
    TQ4XObjectsViewerModel model;
    model.Initialize(models.get());
    // The models are not completed here, so even the System namespace has no row.
    EXPECT_EQ(Lines(model), "total 0\n");
}

TEST_F(ObjectsViewer, TypesShowTheirOwnInstancesOnly) {
    const IntfPtr<IQ4X_ObjectType> shape = Type("Draw::Shape");
    const IntfPtr<IQ4X_ObjectType> circle = Type("Draw::Circle");
    const IntfPtr<IQ4X_ObjectType> unit = Type("Delphi::Unit");
    // Makes Circle a subtype of Shape, so that its two instances would show at Shape too if
    // subtypes were counted in. Shape is expected to stay at 0 and the namespace at 0 + 2 = 2.
    circle->AddSuperType("Draw::Shape", true);
    shape->SetIsAbstract(true);
    models->CompleteModels();
    circle->CreateInstance();
    circle->CreateInstance();
    unit->CreateInstance();
    TQ4XObjectsViewerModel model;
    model.Initialize(models.get());
    // Completion adds System::Object, the root of every type.
    EXPECT_EQ(Lines(model), "total 3\nDraw 2\n  Shape 0\n  Circle 2\nDelphi 1\n  Unit 1\nSystem 0\n  Object 0\n");
    // The counts were taken when the model was filled.
    unit->CreateInstance();
    // Four instances exist by now, yet the filled model keeps the 3 it read.
    EXPECT_EQ(model.GetTotalInstanceCount(), "3");
    models->DeleteAllInstances();
}

TEST_F(ObjectsViewer, TheServiceIsRequired) {
    TQ4XObjectsViewerModel model;
    EXPECT_THROW(model.Initialize(nullptr), EAssertionFailed);
}

// Takes the place of a dialog by writing the rows to text. It appends, so a second showing would
// double the text and fail the comparison.
struct RecordingView : IObjectsViewerView {
    std::string shown;
    void ShowModal(TQ4XObjectsViewerModel& model) override { shown += Lines(model); }
};

TEST_F(ObjectsViewer, ShowingFillsTheModelOfTheRegistryForTheInstalledView) {
    const IntfPtr<IQ4X_ObjectType> circle = Type("Draw::Circle");
    models->CompleteModels();
    circle->CreateInstance();
    RecordingView view;
    // The view is a local passed by address, so it is taken out again with a null before it goes
    // out of scope.
    SetObjectsViewerView(&view);
    ShowObjectsViewer(TheComponentRegistry().get());
    SetObjectsViewerView(nullptr);
    ShowObjectsViewer(TheComponentRegistry().get());  // no view: nothing shown
    EXPECT_EQ(view.shown, "total 1\nDraw 1\n  Circle 1\nSystem 0\n  Object 0\n");
    // A null registry raises even while no view is installed.
    EXPECT_THROW(ShowObjectsViewer(nullptr), EAssertionFailed);
    models->DeleteAllInstances();
}

TEST_F(ObjectsViewer, TheSimpleActionShowsTheViewerOverTheRegistry) {
    // The action has to be registered with the factory before the application is created from it.
    // The models are then fetched again, so that the type below goes into the application's own
    // set.
    RegisterObjectsViewerAction(*factory);
    CreateQ4XApplication(*factory);
    models = Q4X_GetObjectModels();
    Type("Draw::Circle")->CreateInstance();
    models->CompleteModels();
    // The component is looked up by its category and name, and its active instance must answer as
    // a simple action.
    const IntfPtr<IQ4XComponent> component =
        TheComponentRegistry()->MustFindComponent("SimpleActions/Debug", "showobjectsviewer");
    const IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(component->GetActiveInstance().get());
    ASSERT_TRUE(action);
    RecordingView view;
    SetObjectsViewerView(&view);
    action->Execute(component.get());
    // The null call raises before the view sees anything: the text below still holds one showing.
    EXPECT_THROW(action->Execute(nullptr), EAssertionFailed);
    SetObjectsViewerView(nullptr);
    EXPECT_EQ(view.shown, "total 1\nDraw 1\n  Circle 1\nSystem 0\n  Object 0\n");
    models->DeleteAllInstances();
}

}  // namespace
}  // namespace vessaro
