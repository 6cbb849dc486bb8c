#pragma once
// The loader of ".Actions" files (document type "QSActions"): actions of the
// application's action system, found or made by ID, with their captions,
// name, hint and image.

#include <cstdint>

#include "framework/actions/action_elements_loader.h"

namespace vessaro {

class TqsQ4XResourceLoader_Actions final : public TActionElementsLoader {
public:
    static constexpr std::int32_t kPriority = 115;

    TqsQ4XResourceLoader_Actions() : TActionElementsLoader("QSActions", "QS_Q4XResourceLoader_Actions") {}

    std::int32_t GetPriority() override { return kPriority; }

private:
    void HandleActionElement(TSGML_element* element) override;
};

}  // namespace vessaro
