#pragma once
// The application object with the image reader and writer add-ins
// installed, for the life of a command that processes images.

#include "foundation/base/object.h"
#include "framework/application/main_window_host.h"

namespace vessaro {
class TqsVessaroApplication;
}

namespace vessaro::tool {

class ImageApplication {
public:
    ImageApplication();
    ~ImageApplication();
    ImageApplication(const ImageApplication&) = delete;
    ImageApplication& operator=(const ImageApplication&) = delete;

private:
    HeadlessMainWindow window_;
    IntfPtr<TqsVessaroApplication> app_;
};

}  // namespace vessaro::tool
