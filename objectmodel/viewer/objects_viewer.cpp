/*
 * Links the debug action to whichever view is installed. The action passes the current registry to
 * ShowObjectsViewer, which fills a new model on each call and hands it to the view. For anything
 * to appear, SetObjectsViewerView must have been called beforehand.
 */
#include "objectmodel/viewer/objects_viewer.h"

#include "foundation/base/errors.h"
#include "framework/components/component_caption.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_models_access.h"

namespace vessaro {

namespace {

// Returns a reference to the one static pointer, so the setter and the getter work on the same
// slot.
IObjectsViewerView*& InstalledView() {
    static IObjectsViewerView* view = nullptr;
    return view;
}

}  // namespace

void SetObjectsViewerView(IObjectsViewerView* view) { InstalledView() = view; }

IObjectsViewerView* GetObjectsViewerView() { return InstalledView(); }

void ShowObjectsViewer(IQ4XApplication* registry) {
    QS_ASSERT(registry, "Q4X_ObjectsViewer");
    // Set before the lookup below, which takes no registry argument.
    TheComponentRegistry() = IntfPtr<IQ4XApplication>(registry);
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    QS_ASSERT(models, "Q4X_ObjectsViewer");
    // The model lives on this stack frame, so a view must not keep a reference to it after
    // ShowModal returns.
    TQ4XObjectsViewerModel model;
    model.Initialize(models.get());
    if (IObjectsViewerView* view = InstalledView()) view->ShowModal(model);
}

void TL0SimpleAction_ExecuteObjectsviewer::Execute(IQ4XComponent* component) {
    QS_ASSERT(component, "Q4X_ObjectsViewer");
    ShowObjectsViewer(TheComponentRegistry().get());
}

void RegisterObjectsViewerAction(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(
        kDebugSimpleActionsCategory, "showobjectsviewer",
        IntfPtr<IInterface>(static_cast<IqsSimpleAction*>(new TL0SimpleAction_ExecuteObjectsviewer)),
        "Shows how many objects the object models hold", "", ComponentCaption("Objects Viewer..."));
}

}  // namespace vessaro
