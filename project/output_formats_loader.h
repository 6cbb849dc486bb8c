#pragma once
// The loaders of ".outputformats" and ".OutputEngines" resource files: each
// OutputFormat becomes a component of "BuildProcess/OutputFormats" with its
// format info, each OutputEngine a component of "BuildProcess/OutputEngines"
// with its engine info and a project-explorer node class. Formats load first
// (the higher priority), so engines find the formats they name.

#include <cstdint>

#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

inline constexpr const char* kOutputFormatsCategory = "BuildProcess/OutputFormats";
inline constexpr const char* kOutputEnginesCategory = "BuildProcess/OutputEngines";

class TqsQ4XResourceLoader_OutputFormats final : public TQ4XXMLBasedResourceLoader,
                                                 public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 102;
    TqsQ4XResourceLoader_OutputFormats();
    std::int32_t GetPriority() override { return kPriority; }
    void ProcessElement(TSGML_element* element) override;
};

class TqsQ4XResourceLoader_OutputEngines final : public TQ4XXMLBasedResourceLoader,
                                                 public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 101;
    TqsQ4XResourceLoader_OutputEngines();
    std::int32_t GetPriority() override { return kPriority; }
    void ProcessElement(TSGML_element* element) override;
};

}  // namespace vessaro
