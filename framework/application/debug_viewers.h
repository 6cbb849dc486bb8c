#pragma once
// The framework's debug viewers, reached as simple actions of
// "SimpleActions/Debug": "showcomponentsviewer" (the component registry),
// "actionviewer" (the application object's actions) and "ImageListViewer"
// (the image-list system), and the window of the image-list browser add-in.
// The windows that show them are installed here; without windows an action
// only gathers what its window would show.

#include <memory>

#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class IqsQ4XApplication;

class DebugViewerWindows {
public:
    virtual ~DebugViewerWindows() = default;
    // Modal.
    virtual void ShowComponentsViewer(IQ4XApplication& registry) = 0;
    // One window each, filled again when shown again.
    virtual void ShowActionBrowser(IqsQ4XApplication& application) = 0;
    virtual void ShowImageListViewer(IqsQ4XImageLists& system) = 0;
    // The image-list browser add-in's window (one, refreshed when shown again).
    virtual void ShowImageListBrowser(IqsQ4XApplication& application) = 0;
};

// nullptr puts back the windowless one.
void InstallDebugViewerWindows(std::shared_ptr<DebugViewerWindows> windows);
DebugViewerWindows& TheDebugViewerWindows();

// Registers the three simple actions with the factory, in the order above,
// with their information, so they are components of the registry.
void RegisterDebugViewers(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
