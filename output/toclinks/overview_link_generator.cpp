// "Overview": one link to the library overview topic.

#include "output/toclinks/toc_link_generators.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TOCLinkGenerators";
}

// Control characters are removed, and blanks, percent signs and dots become underscores: "My
// Lib.1" gives IDH_Library_My_Lib_1.
std::string LibraryOverviewTopicID(const std::string& projectName) {
    return "IDH_Library_" + StripControlAndReplaceSpacePercentDot(projectName);
}

void AddOverviewLink(IQ4RTOC_TOCLinkGenerator& item, const std::string& projectName) {
    // A title set on the item wins over the default text; the id does not depend on it.
    const std::string title = item.GetTitle().empty() ? std::string("Overview") : item.GetTitle();
    item.AddTopicLink(title, LibraryOverviewTopicID(projectName));
}

void TQ4RTocLinkGenerator_Overview::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IQ4RTOC_TOCLinkGenerator> item = args->GetCurrentItem();
    const IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs = args->GetTaskArgs();
    QS_ASSERT(item && taskArgs, kUnit);
    // The name is read from the concrete project class, so a missing project or one of another
    // class fails the assertion that follows.
    auto* project = dynamic_cast<TVessaroProject*>(taskArgs->GetProject().get());
    QS_ASSERT(project, kUnit);
    AddOverviewLink(*item, project->GetName());
}

}  // namespace vessaro
