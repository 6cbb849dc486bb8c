#pragma once
// Showing the objects viewer: fills its model from the object models of a
// registry and hands it to the view a program with windows installs.
// Without a view nothing is shown (batch runs and tests never block).

#include "framework/actions/simple_action.h"
#include "objectmodel/viewer/objects_viewer_model.h"

namespace vessaro {

class IQ4XApplication;
class IQ4XStandardComponentFactory;

// Shows the window modally over a filled model.
class IObjectsViewerView {
public:
    virtual ~IObjectsViewerView() = default;
    virtual void ShowModal(TQ4XObjectsViewerModel& model) = 0;
};

// The view windows are shown with (not owned); nullptr shows nothing.
void SetObjectsViewerView(IObjectsViewerView* view);
IObjectsViewerView* GetObjectsViewerView();

// The registry must be given (assertion): it becomes the run's registry, its
// object-models service fills the model, and the installed view shows it.
void ShowObjectsViewer(IQ4XApplication* registry);

// The simple action "showobjectsviewer" of "SimpleActions/Debug": its
// component must be given (assertion); shows the viewer over the program's
// component registry.
class TL0SimpleAction_ExecuteObjectsviewer final : public TInterfacedObject, public virtual IqsSimpleAction {
public:
    void Execute(IQ4XComponent* component) override;
};

void RegisterObjectsViewerAction(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
