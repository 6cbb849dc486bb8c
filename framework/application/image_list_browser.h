#pragma once
// The image-list browser: a compiled-in add-in that brings its own picture
// and the command "ImageList Browser..." (Tools menu items), and the logic of
// its window, which lists the application's numbered image lists with their
// images.

#include <string>
#include <vector>

#include "framework/actions/actions_class_library.h"
#include "framework/application/addins.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

// Shows the browser for the program's application object.
class TShowImageListBrowserAction final : public TAction {
public:
    TShowImageListBrowserAction();
    bool Execute() override;
};

class TqsImageListBrowserAddIn : public TqsAddInBase, public virtual IqsImageListAddIn {
public:
    TqsImageListBrowserAddIn();
    // Registers the command in command category 1.
    void Install(IqsQ4XApplication* application) override;
    // Merges its picture into "Menu/Toolbar Images" and points the command's
    // image at it.
    void MergeImageLists(IqsImageListManager* manager) override;

    TAction& ShowAction() { return action_; }
    ImageListControl& Images() { return images_; }

private:
    ImageListControl images_{16, 16};
    TShowImageListBrowserAction action_;
};

// Queues the add-in for the application object's auto-registration ("Misc. AddIns").
void QueueImageListBrowserAddIn();

struct ImageListBrowserLine {
    std::string name;
    int number = 0;
};
// One line per image list of the application, in order.
std::vector<ImageListBrowserLine> ImageListBrowserLines(IqsQ4XApplication& application);

struct ImageListBrowserPage {
    std::string categoryId;
    std::string description;
    ImageListControl* images = nullptr;
};
// The list of that number; false (after a message box saying why) when there
// is none or it has no images.
bool ImageListBrowserPageOf(IqsQ4XApplication& application, int number, ImageListBrowserPage& page);

}  // namespace vessaro
