// The caption info of a registration.

#include "framework/components/component_caption.h"

namespace vessaro {

namespace {

// Keeps its own copy of the text, fixed at construction, so the caption stays readable for as long
// as a registration holds a reference to this object.
class TComponentCaption final : public TInterfacedObject, public virtual IQ4XComponentCaption {
public:
    explicit TComponentCaption(std::string caption) : caption_(std::move(caption)) {}
    std::string GetCaption() override { return caption_; }

private:
    std::string caption_;
};

}  // namespace

IntfPtr<IInterface> ComponentCaption(const std::string& caption) {
    return IntfPtr<IInterface>(static_cast<IQ4XComponentCaption*>(new TComponentCaption(caption)));
}

}  // namespace vessaro
