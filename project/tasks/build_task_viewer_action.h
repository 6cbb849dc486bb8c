#pragma once
// The simple action "BuildTaskViewer" of "SimpleActions/Debug": opens the
// build-task viewer for the main window's current project (unavailable
// without one) through the window installed with SetBuildTaskViewerRunner.

#include <functional>

#include "framework/actions/simple_action.h"

namespace vessaro {

class IQ4XStandardComponentFactory;
class TBuildTaskViewerModel;

inline constexpr const char* kBuildTaskViewerActionName = "BuildTaskViewer";

// Shows the viewer modally over the model; returns when it is closed.
using TBuildTaskViewerRunner = std::function<void(TBuildTaskViewerModel&)>;
void SetBuildTaskViewerRunner(TBuildTaskViewerRunner runner);

class TL0SimpleAction_ExecuteBuildTaskViewer final : public TInterfacedObject,
                                                     public virtual IqsSimpleAction,
                                                     public virtual IqsSimpleActionState {
public:
    // The component must be given and a project open; a program without
    // the viewer's window says so.
    void Execute(IQ4XComponent* component) override;
    // Whether a project is open.
    bool GetEnabled() override;
};

void RegisterBuildTaskViewerAction(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
