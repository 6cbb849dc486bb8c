// The debug viewers' simple actions and the windows they show.

#include "framework/application/debug_viewers.h"

#include <utility>

#include "foundation/base/errors.h"
#include "framework/application/action_browser.h"
#include "framework/application/components_viewer.h"
#include "framework/application/image_list_browser.h"
#include "framework/application/image_list_viewer.h"
#include "framework/actions/simple_action.h"
#include "framework/components/component_caption.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_DebugViewers";

// Gathers the same data as real windows would need and drops the result, so the actions can run,
// and their gathering code is exercised, without any user interface.
class WindowlessDebugViewers final : public DebugViewerWindows {
public:
    void ShowComponentsViewer(IQ4XApplication& registry) override { ComponentsTree(registry); }
    void ShowActionBrowser(IqsQ4XApplication& application) override { ActionBrowserRows(application); }
    void ShowImageListViewer(IqsQ4XImageLists& system) override { ImageListTree(system); }
    void ShowImageListBrowser(IqsQ4XApplication& application) override { ImageListBrowserLines(application); }
};

// Returns the holder itself by reference so that InstallDebugViewerWindows can replace its
// content. Being a function-local static, it is made on first use and is ready even when called
// during the start-up of other static objects.
std::shared_ptr<DebugViewerWindows>& Windows() {
    static std::shared_ptr<DebugViewerWindows> windows = std::make_shared<WindowlessDebugViewers>();
    return windows;
}

// The cast comes first to fix which IInterface base is taken, namely the one reached through
// IqsSimpleAction, whatever other interfaces the action class has.
IntfPtr<IInterface> Action(std::function<void(IQ4XComponent*)> run) {
    return IntfPtr<IInterface>(static_cast<IqsSimpleAction*>(new TqsSimpleAction(std::move(run))));
}

}  // namespace

void InstallDebugViewerWindows(std::shared_ptr<DebugViewerWindows> windows) {
    // The holder is never left null, which lets TheDebugViewerWindows dereference it without a
    // test. The previous windows object is freed here if nobody else shares it.
    Windows() = windows ? std::move(windows) : std::make_shared<WindowlessDebugViewers>();
}

// The reference holds until the next install, so fetch it for each use instead of storing it.
DebugViewerWindows& TheDebugViewerWindows() { return *Windows(); }

// The lambdas look up the registry, the application and the windows when an action runs, not now.
// Registration therefore works before the application object exists, and windows installed later
// are still the ones used.
void RegisterDebugViewers(IQ4XStandardComponentFactory& factory) {
    // With their information they are components of the registry, which the
    // explorer's Debug group lists.
    factory.RegisterInstanceWithInfo(kDebugSimpleActionsCategory, "showcomponentsviewer",
                                     Action([](IQ4XComponent* sender) {
                                         QS_ASSERT(sender, kUnit);
                                         // The local pointer holds a reference to the registry for
                                         // as long as the window call lasts, which matters because
                                         // that window is modal.
                                         IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
                                         QS_ASSERT(registry, kUnit);
                                         TheDebugViewerWindows().ShowComponentsViewer(*registry);
                                     }),
                                     "Shows the component registry as a tree", "", ComponentCaption("Components Viewer..."));
    // Unlike the components viewer, this one works on the application object, so it asserts that
    // TheQ4XApp has been set by the time the user runs it.
    factory.RegisterInstanceWithInfo(kDebugSimpleActionsCategory, "actionviewer", Action([](IQ4XComponent* sender) {
                                         QS_ASSERT(sender, kUnit);
                                         IntfPtr<IqsQ4XApplication> application = TheQ4XApp();
                                         QS_ASSERT(application, kUnit);
                                         TheDebugViewerWindows().ShowActionBrowser(*application);
                                     }),
                                     "Lists the actions of the action system", "", ComponentCaption("Action Browser..."));
    // The sender is ignored here, so this action also runs with a nil sender, while the two above
    // assert one.
    factory.RegisterInstanceWithInfo(kDebugSimpleActionsCategory, "ImageListViewer", Action([](IQ4XComponent*) {
                                         IntfPtr<IqsQ4XApplication> application = TheQ4XApp();
                                         QS_ASSERT(application, kUnit);
                                         IntfPtr<IqsQ4XImageLists> system = application->GetImageListSystem();
                                         // An application can exist without an image-list system,
                                         // so this is checked separately before the dereference
                                         // below.
                                         QS_ASSERT(system, kUnit);
                                         TheDebugViewerWindows().ShowImageListViewer(*system);
                                     }),
                                     "Shows the named image lists, their categories and images", "",
                                     ComponentCaption("Image List Viewer..."));
}

}  // namespace vessaro
