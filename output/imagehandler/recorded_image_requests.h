#pragma once
// The build's image handler as a work thread sees it: names come from the
// handler without anything being recorded there; what was asked is asked
// of the handler again, in order, on the calling thread when the piece's
// work is handed over, so the handler ends as one thread would leave it.

#include <string>
#include <utility>
#include <vector>

#include "foundation/base/object.h"
#include "output/imagehandler/image_handler_interfaces.h"

namespace vessaro {

class TqsQ4RImageHandler;

class RecordedImageRequests final : public TInterfacedObject, public virtual IQ4RImageHandler {
public:
    explicit RecordedImageRequests(const TqsQ4RImageHandler& handler) : handler_(handler) {}

    std::string ResolveImageFileName(const std::string& baseName) override;
    std::string GetImageReference(const std::string& name) override;
    bool IsKnownImage(const std::string& baseName) override;
    std::string GetOutputImageFileName(const std::string& baseName) override;
    bool MarkComponentImageUsed(const std::string& componentName) override;
    // A piece of work prepares and processes no images: an internal error.
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs* args) override;
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) override;

    // Asks the handler what was asked here, in the same order.
    void AskAgain(IQ4RImageHandler& handler) const;
    // Forgets what was asked (the next piece starts empty).
    void Clear() { asked_.clear(); }

    // A question and the answer it got. The kinds asked again are Resolve,
    // Reference and MarkComponent; the others are only answered.
    enum class Kind : char { Resolve = 'r', Reference = 'f', MarkComponent = 'c', Known = 'k', OutputName = 'o' };
    struct Asked {
        Kind kind;
        std::string name;
        std::string answer;
    };
    const std::vector<Asked>& Questions() const { return asked_; }
    // Takes questions asked before (kept from an earlier build).
    void Add(Asked asked) { asked_.push_back(std::move(asked)); }
    // True when the handler answers every question as it was answered.
    bool StillAnswered() const;

private:
    std::string Answer(Kind kind, const std::string& name) const;

    const TqsQ4RImageHandler& handler_;
    std::vector<Asked> asked_;
};

}  // namespace vessaro
