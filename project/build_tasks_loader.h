#pragma once
// The loader of ".BuildTasks" resource files: each Task element declares a
// task of "BuildProcess/Tasks" (once per build or per output, the formats it
// serves, the tasks it runs after and before) and attaches the declaration to
// the task's component, replacing an earlier one.

#include <cstdint>
#include <string>

#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XComponentCategory;

class TqsQ4XResourceLoader_BuildTasks final : public TQ4XXMLBasedResourceLoader,
                                              public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 50;
    // A success requirement that is absent or not a number.
    static constexpr std::int32_t kDefaultSuccessRequirement = 50;

    TqsQ4XResourceLoader_BuildTasks();
    std::int32_t GetPriority() override { return kPriority; }
    void ProcessElement(TSGML_element* element) override;

private:
    void ProcessTask(IQ4XComponentCategory& tasks, TSGML_element* element);
    // The component named by the element's "Task" attribute, found or added
    // without a source; nil (with a warning) when the attribute is empty.
    IntfPtr<IQ4XComponent> ResolveTask(IQ4XComponentCategory& tasks, IQ4XComponent& declaring,
                                       TSGML_element* element);
};

}  // namespace vessaro
