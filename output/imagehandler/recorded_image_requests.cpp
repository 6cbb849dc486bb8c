// Image requests of a work thread, answered from the build's handler and
// asked of it again on the calling thread.

#include "output/imagehandler/recorded_image_requests.h"

#include "foundation/base/errors.h"
#include "output/imagehandler/image_handler.h"

namespace vessaro {

namespace {
constexpr const char* kRecorderContext = "RecordedImageRequests";
}

std::string RecordedImageRequests::ResolveImageFileName(const std::string& baseName) {
    asked_.push_back({Kind::Resolve, baseName});
    return handler_.ResolvedImageFileNameOf(baseName);
}

std::string RecordedImageRequests::GetImageReference(const std::string& name) {
    asked_.push_back({Kind::Reference, name});
    return handler_.ImageReferenceOf(name);
}

bool RecordedImageRequests::IsKnownImage(const std::string& baseName) { return handler_.HasImage(baseName); }

std::string RecordedImageRequests::GetOutputImageFileName(const std::string& baseName) {
    return handler_.OutputImageFileNameOf(baseName);
}

bool RecordedImageRequests::MarkComponentImageUsed(const std::string& componentName) {
    asked_.push_back({Kind::MarkComponent, componentName});
    return handler_.HasComponentImage(componentName);
}

void RecordedImageRequests::Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) {
    RaiseInternalError("A piece of work prepares no image handler.", kRecorderContext);
}

void RecordedImageRequests::ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) {
    RaiseInternalError("A piece of work processes no images.", kRecorderContext);
}

void RecordedImageRequests::AskAgain(IQ4RImageHandler& handler) const {
    for (const Asked& asked : asked_) {
        switch (asked.kind) {
            case Kind::Resolve:
                handler.ResolveImageFileName(asked.name);
                break;
            case Kind::Reference:
                handler.GetImageReference(asked.name);
                break;
            case Kind::MarkComponent:
                handler.MarkComponentImageUsed(asked.name);
                break;
        }
    }
}

}  // namespace vessaro
