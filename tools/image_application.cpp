// The application object of the commands that process images.

#include "tools/image_application.h"

#include "framework/application/image_addins.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/q4x_objects.h"
#include "output/images/image_format_addins.h"

namespace vessaro::tool {

// Creates the application object on a headless window and makes it the global one before the
// add-ins are queued; RegisterAutoRegistered comes last, after both queues are filled. The
// destructor calls Shutdown only when there are add-in containers.
ImageApplication::ImageApplication() : app_(CreateQ4XApplicationObject<TqsVessaroApplication>(&window_)) {
    app_->RegisterStandardCategories();
    SetTheQ4XApp(app_.get());
    QueueStandardImageAddIns();
    QueueImageFormatAddIns();
    app_->RegisterAutoRegistered(true);
}

ImageApplication::~ImageApplication() {
    window_.Forget();
    if (app_->GetAddInContainers()) app_->Shutdown();
    // Clears the global pointer while the member app_ still holds the object.
    ClearTheQ4XApp();
}

}  // namespace vessaro::tool
