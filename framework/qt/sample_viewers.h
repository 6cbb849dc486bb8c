#pragma once
// A small workbench the view container and the debug viewers show in the
// screenshots and the widget tests: the program's application object over a
// headless main window, with pictures for three kinds of document, an editor
// whose window is a plain text view, three actions, a "Small" image list with
// named images in categories (one of them empty), and a component registry
// holding the debug viewers' simple actions and two services; the image-list
// browser add-in is installed.

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "framework/application/image_list_browser.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/application/view_container.h"
#include "framework/components/component_registry.h"

namespace vessaro {

class SampleWorkbench {
public:
    // Sets the program's globals (application object and registry) and
    // installs the windows of the container and the debug viewers.
    SampleWorkbench();
    // Closes the documents and clears the globals.
    ~SampleWorkbench();
    SampleWorkbench(const SampleWorkbench&) = delete;
    SampleWorkbench& operator=(const SampleWorkbench&) = delete;

    // Writes the file and opens it through the documents; its view gets a tab.
    IntfPtr<IqsDocument> Open(const std::string& name, const std::string& text);
    // The container the documents opened in; nullptr before the first.
    TqsMultiDocContainer* Container();
    // The debug simple action's component, as the main window finds it.
    IntfPtr<IQ4XComponent> DebugAction(const std::string& name);
    // The image-list browser add-in, installed.
    TqsImageListBrowserAddIn& ImageListBrowser() { return *browser_; }

    TqsVessaroApplication& App() { return *app_; }
    IQ4XApplication& Registry() { return *TheComponentRegistry(); }

private:
    QTemporaryDir dir_;
    HeadlessMainWindow window_;
    ImageListControl smallImages_{16, 16};
    ImageListControl largeImages_{32, 32};
    IntfPtr<TQ4XStandardComponentFactory> factory_;
    IntfPtr<TqsVessaroApplication> app_;
    IntfPtr<TqsImageListBrowserAddIn> browser_;
};

}  // namespace vessaro
