// The arguments of the link generators and the expansion of one
// link-generator item.

#include "output/topicstructure/toc_link_generator.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"

namespace vessaro {

namespace {
// Carries what a link generator needs while it fills an item, and runs the generator for one item.
// ExpandLinkGenerator looks the item's ID up in the category held by the arguments, records the
// item there as the current one and calls the generator, which learns from the arguments alone
// what to fill.
constexpr const char* kUnit = "Q4R_TOC_Imp";
}

TQ4RTocLinkGeneratorArgs::TQ4RTocLinkGeneratorArgs(IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs,
                                                   IntfPtr<IQ4XComponentCategory> generatorCategory)
    : taskArgs_(std::move(taskArgs)), generatorCategory_(std::move(generatorCategory)) {
    // The members are checked, not the parameters, which have been moved from by now.
    QS_ASSERT(taskArgs_, kUnit);
    QS_ASSERT(generatorCategory_, kUnit);
}

TQ4RTocLinkGeneratorArgs::~TQ4RTocLinkGeneratorArgs() = default;

IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> TQ4RTocLinkGeneratorArgs::GetTaskArgs() { return taskArgs_; }

IntfPtr<IQ4RTOC_TOCLinkGenerator> TQ4RTocLinkGeneratorArgs::GetCurrentItem() { return currentItem_; }

void TQ4RTocLinkGeneratorArgs::SetCurrentItem(IntfPtr<IQ4RTOC_TOCLinkGenerator> item) {
    currentItem_ = std::move(item);
}

IntfPtr<IQ4XComponentCategory> TQ4RTocLinkGeneratorArgs::GetGeneratorCategory() { return generatorCategory_; }

void ExpandLinkGenerator(IQ4RTOC_TOCLinkGenerator& item, IQ4RTocLinkGeneratorArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IQ4XComponentCategory> category = args->GetGeneratorCategory();
    QS_ASSERT(category, kUnit);
    const std::string name = item.GetID();
    const IntfPtr<IQ4XComponent> component = category->FindComponent(name);
    if (!component) {
        Logger().LogUserWarning("Unable to find TocLinkGenerator: " + name);
        // Returns before SetCurrentItem, so the arguments still name the item expanded before, if
        // any.
        return;
    }
    const IntfPtr<IQ4RTocLinkGenerator> generator = Supports<IQ4RTocLinkGenerator>(component->GetActiveInstance().get());
    // A component found under the name must support the generator interface; unlike an unknown
    // name, this is an assertion and not a warning.
    QS_ASSERT(generator, kUnit);
    args->SetCurrentItem(IntfPtr<IQ4RTOC_TOCLinkGenerator>(&item));
    generator->GenerateLinks(args);
}

}  // namespace vessaro
