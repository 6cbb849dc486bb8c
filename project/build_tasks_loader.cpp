/*
 * Turns the Task elements of a resource file into build task components with their declarations.
 * For each one it finds or adds the component, attaches a new declaration, and then fills in the
 * order links and the formats. A link may name a task that has not been read yet; its component is
 * added at once and can receive its declaration later.
 */
#include "project/build_tasks_loader.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_strings.h"
#include "project/build_categories.h"
#include "project/build_task_info.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4R_BuildTasksLoader";
}

TqsQ4XResourceLoader_BuildTasks::TqsQ4XResourceLoader_BuildTasks() : TQ4XXMLBasedResourceLoader("Q4RBuildTasks") {}

// CurrentPackage must be set before this is called, as it leads to the application's categories
// and becomes the source of the tasks. An element without Tasks returns before the category is
// looked up or added.
void TqsQ4XResourceLoader_BuildTasks::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element && CurrentPackage, kUnit);
    TSGML_element* tasksElement = element->FindSubElement("Tasks", 1);
    if (!tasksElement) return;
    const IntfPtr<IQ4XComponentCategory> tasks = CurrentPackage->GetApplication()->FindOrAddCategory(kBuildTasksCategory);
    tasksElement->IterateSubElementsNamed("Task", [&](TSGML_element* task, bool&) { ProcessTask(*tasks, task); });
}

void TqsQ4XResourceLoader_BuildTasks::ProcessTask(IQ4XComponentCategory& tasks, TSGML_element* element) {
    const IntfPtr<IQ4XComponent> component =
        tasks.FindOrAddComponent(element->GetAttributeValue("Name"), CurrentPackage.get());
    FillComponentFromElement(component.get(), element);
    // Case does not matter, so "Build" and "build" both mean once per build. Any other text, or no
    // attribute, means once per output.
    const std::uint8_t invokeKind = UpperCase(element->GetAttributeValue("InvokeForEach")) == "BUILD"
                                        ? kInvokeForEachBuild
                                        : kInvokeForEachOutput;
    // A new declaration starts with empty lists, so declaring a task again does not merge its
    // links and formats with the earlier ones. The additions below go through info after it has
    // been attached.
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info(new TQ4RBuildProcess_TaskInfo(invokeKind));
    component->SetInfo(info);

    if (TSGML_element* position = element->FindSubElement("ExecutePosition", 1)) {
        position->IterateSubElementsNamed("ExecuteAfter", [&](TSGML_element* after, bool&) {
            const IntfPtr<IQ4XComponent> referenced = ResolveTask(tasks, *component, after);
            // Skips this link only; the remaining ones are still read.
            if (!referenced) return;
            int requirement = kDefaultSuccessRequirement;
            // The default is set again on failure, so nothing TryStrToInt may have left in
            // requirement counts. For example "80" gives 80, while "high" gives 50.
            if (!TryStrToInt(after->GetAttributeValue("SuccessRequirement"), requirement))
                requirement = kDefaultSuccessRequirement;
            info->GetExecuteAfterTasks()->Add(referenced.get(), requirement);
            // The arrow follows the run order, here and for ExecuteBefore: if B declares
            // ExecuteAfter A, the trace shows A->B.
            TracepaneClient().WriteLine("ExecuteAfter: " + referenced->GetCaption() + "->" + component->GetCaption());
        });
        position->IterateSubElementsNamed("ExecuteBefore", [&](TSGML_element* before, bool&) {
            const IntfPtr<IQ4XComponent> referenced = ResolveTask(tasks, *component, before);
            if (!referenced) return;
            info->GetExecuteBeforeTasks()->Add(referenced.get());
            TracepaneClient().WriteLine("ExecuteBefore: " + component->GetCaption() + "->" + referenced->GetCaption());
        });
    }
    // Without this element the format list stays empty, and SupportsFormat then accepts every
    // format.
    if (TSGML_element* formats = element->FindSubElement("Formats", 1)) {
        formats->IterateSubElementsNamed("Format", [&](TSGML_element* format, bool&) {
            info->GetFormats()->Add(format->GetExpandedSubElementXMLText());
        });
    }
}

IntfPtr<IQ4XComponent> TqsQ4XResourceLoader_BuildTasks::ResolveTask(IQ4XComponentCategory& tasks,
                                                                    IQ4XComponent& declaring,
                                                                    TSGML_element* element) {
    const std::string name = element->GetAttributeValue("Task");
    if (name.empty()) {
        // The author of the file can mend this, so it goes to the log as well
        // as to the trace.
        const std::string text = "BuildTask (" + declaring.GetCaption() + ") without Task name in before/after";
        TracepaneClient().WriteLine(text);
        Logger().LogUserWarning(text);
        return nullptr;
    }
    // The null source marks a mere reference, as the task may be declared by another package or
    // further on.
    return tasks.FindOrAddComponent(name, nullptr);
}

}  // namespace vessaro
