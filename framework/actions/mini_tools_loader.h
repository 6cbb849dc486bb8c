#pragma once
// The loader of ".MiniTools" files (document type "Q4XMiniTools"): each mini
// tool is a component of the category "MiniTools" and a node class in the
// mini tools' tree definition, with an optional toolbar of framework actions.

#include <cstdint>

#include "framework/actions/info_node_trees.h"
#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class TQ4XResourceLoader_MiniTools final : public TQ4XXMLBasedResourceLoader, public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 60;
    // The tree definition the first mini tool of a run creates.
    static constexpr const char* kTreeSchemaName = "_TreeSchema_MiniTools";

    TQ4XResourceLoader_MiniTools() : TQ4XXMLBasedResourceLoader("Q4XMiniTools") {}

    std::int32_t GetPriority() override { return kPriority; }
    // Each "MiniTool" child in order, into the first mini-tool tree
    // definition (made when there is none).
    void ProcessElement(TSGML_element* element) override;

private:
    void HandleMiniToolElement(TSGML_element* element);

    // The tree definition while a file is read.
    IntfPtr<IqsInfoNodeTreeSchema> TreeSchema;
};

}  // namespace vessaro
