// Image requests of a work thread, answered from the build's handler and
// asked of it again on the calling thread.

#include "output/imagehandler/recorded_image_requests.h"

#include "foundation/base/errors.h"
#include "output/imagehandler/image_handler.h"

namespace vessaro {

namespace {
// Answers a work thread's image questions through a const handler and keeps each question with its
// answer in asked_. The request methods and StillAnswered share one private switch, so a later
// check computes the answers the same way as the first time. AskAgain then replays the questions
// into a handler that may change. Clear has to run between two pieces of work, or the questions of
// the first are replayed with those of the second.
constexpr const char* kRecorderContext = "RecordedImageRequests";
}

// Yes/no answers become "1" or "0", so one string field holds the answer of each kind and
// StillAnswered can compare plain strings.
std::string RecordedImageRequests::Answer(Kind kind, const std::string& name) const {
    switch (kind) {
        case Kind::Resolve:
            return handler_.ResolvedImageFileNameOf(name);
        case Kind::Reference:
            return handler_.ImageReferenceOf(name);
        case Kind::MarkComponent:
            return handler_.HasComponentImage(name) ? "1" : "0";
        case Kind::Known:
            return handler_.HasImage(name) ? "1" : "0";
        case Kind::OutputName:
            return handler_.OutputImageFileNameOf(name);
    }
    // Reached only when kind holds a value outside the enumerators.
    return {};
}

std::string RecordedImageRequests::ResolveImageFileName(const std::string& baseName) {
    // The answer is computed before the vector grows, so a lookup that throws leaves no
    // half-recorded question behind.
    asked_.push_back({Kind::Resolve, baseName, Answer(Kind::Resolve, baseName)});
    return asked_.back().answer;
}

std::string RecordedImageRequests::GetImageReference(const std::string& name) {
    asked_.push_back({Kind::Reference, name, Answer(Kind::Reference, name)});
    return asked_.back().answer;
}

bool RecordedImageRequests::IsKnownImage(const std::string& baseName) {
    asked_.push_back({Kind::Known, baseName, Answer(Kind::Known, baseName)});
    return asked_.back().answer == "1";
}

std::string RecordedImageRequests::GetOutputImageFileName(const std::string& baseName) {
    asked_.push_back({Kind::OutputName, baseName, Answer(Kind::OutputName, baseName)});
    return asked_.back().answer;
}

bool RecordedImageRequests::MarkComponentImageUsed(const std::string& componentName) {
    asked_.push_back({Kind::MarkComponent, componentName, Answer(Kind::MarkComponent, componentName)});
    return asked_.back().answer == "1";
}

// Stops at the first answer that differs; with no questions recorded the result is true.
bool RecordedImageRequests::StillAnswered() const {
    for (const Asked& asked : asked_)
        if (Answer(asked.kind, asked.name) != asked.answer) return false;
    return true;
}

void RecordedImageRequests::Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) {
    RaiseInternalError("A piece of work prepares no image handler.", kRecorderContext);
}

void RecordedImageRequests::ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) {
    RaiseInternalError("A piece of work processes no images.", kRecorderContext);
}

// Repeated questions are replayed as often as they were asked, and the handler's new answers are
// dropped.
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
            // These two kinds are kept for StillAnswered to compare, not for replay.
            case Kind::Known:
            case Kind::OutputName:
                break;
        }
    }
}

}  // namespace vessaro
