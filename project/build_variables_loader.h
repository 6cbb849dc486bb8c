#pragma once
// The loader of ".BuildVariables" resource files: each Variable element
// declares a variable of "BuildProcess/Variables" (value type, scope, complex
// type, factory and release flags) and attaches the declaration to the
// variable's component, replacing an earlier one.

#include <cstdint>

#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class TqsQ4XResourceLoader_BuildVariables final : public TQ4XXMLBasedResourceLoader,
                                                  public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 101;

    TqsQ4XResourceLoader_BuildVariables();
    std::int32_t GetPriority() override { return kPriority; }
    // An unknown Type or Scope raises a message naming the variable.
    void ProcessElement(TSGML_element* element) override;

private:
    void ProcessVariable(TSGML_element* element);
};

}  // namespace vessaro
