#pragma once
// The loader of ".Q4XActions" files (document type "Q4XActions"): framework
// actions, each a component of the registry's category "Actions" whose
// information is the action with its local ID, captions, hint and image.

#include <cstdint>

#include "framework/actions/action_elements_loader.h"

namespace vessaro {

class TQ4XResourceLoader_Q4XActions final : public TActionElementsLoader {
public:
    static constexpr std::int32_t kPriority = 60;

    TQ4XResourceLoader_Q4XActions() : TActionElementsLoader("Q4XActions", "Q4X_ResourceLoader_Q4XActions") {}

    std::int32_t GetPriority() override { return kPriority; }

private:
    void HandleActionElement(TSGML_element* element) override;
};

}  // namespace vessaro
