#pragma once
// The action browser's logic: one row per action of the application
// object's action system, in the system's order.

#include <string>
#include <vector>

#include "framework/components/application_interfaces.h"

namespace vessaro {

class ImageListControl;

struct ActionBrowserRow {
    // -1 for an action without image.
    int smallImageIndex = -1;
    std::string id;
    std::string shortCaption;
    std::string longCaption;
    std::string hint;
    std::string name;
    // Whether the action has a default handler (a handler that reaches it
    // only through a handler mapping does not count).
    bool hasHandler = false;
};

// The application object must offer an action system.
std::vector<ActionBrowserRow> ActionBrowserRows(IqsQ4XApplication& application);
// The images of the rows: the image-list system's 16 by 16 list; nil without one.
ImageListControl* ActionBrowserImages(IqsQ4XApplication& application);

}  // namespace vessaro
