#pragma once
// The loader of ".components" files (document type "Q4XComponents"): they
// declare categories, nested by path, and components created by the factory
// of the package that declares them, with their documentation.

#include <string>

#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class TQ4XResourceLoader_Components final : public TQ4XXMLBasedResourceLoader,
                                            public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 110;
    // Categories nest no deeper than this (in the file or in a Category
    // path); a deeper file is refused.
    static constexpr int kMaxCategoryDepth = 256;

    TQ4XResourceLoader_Components() : TQ4XXMLBasedResourceLoader("Q4XComponents") {}

    std::int32_t GetPriority() override { return kPriority; }
    // Reads the element as a container of "ComponentCategories" and "Components".
    void ProcessElement(TSGML_element* element) override;

private:
    void ProcessCategory(TSGML_element* category);
    void ProcessComponent(TSGML_element* component);
    // A path deeper than kMaxCategoryDepth raises, naming the file.
    void CheckCategoryDepth(const std::string& path) const;

    // The path of the category being read; empty between files.
    std::string CurrentCategoryPath;
};

}  // namespace vessaro
