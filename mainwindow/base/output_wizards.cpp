// The output-engine chooser's rows and the registry of new-output wizards.

#include "mainwindow/base/output_wizards.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_objects.h"
#include "framework/images/image_list_interfaces.h"
#include "project/output_format_info.h"
#include "project/output_formats_loader.h"
#include "project/output_interfaces.h"

namespace vessaro {

namespace {

// Lists the registered output engines for a chooser, maps the chosen row back to its component,
// and runs the wizard registered for an output's engine. SelectOutputEngine builds the rows, hands
// them to the installed runner and looks the engine up again by name. RunNewOutputWizard passes
// project and output in an args object, through which the wizard reports a cancel. The two runners
// sit in replaceable slots that start out headless.
constexpr const char* kUnit = "Q4R_NewOutputWizards_Utils";

class HeadlessChooser final : public OutputEngineChooserRunner {
public:
    int RunModal(const std::vector<OutputEngineRow>&) override { return -1; }
};

class HeadlessOutputWizardForm final : public NewOutputWizardFormRunner {
public:
    bool RunModal(NewOutputWizardForm&) override { return true; }
    // A caller that shows the form again until the user agrees depends on this false: RunModal
    // would accept the same form each time and the loop would not end.
    bool CanAskAgain() const override { return false; }
};

// The function-local static is built on first use, so an install made during another file's static
// initialisation still finds the slot constructed.
std::shared_ptr<OutputEngineChooserRunner>& Chooser() {
    static std::shared_ptr<OutputEngineChooserRunner> runner = std::make_shared<HeadlessChooser>();
    return runner;
}

std::shared_ptr<NewOutputWizardFormRunner>& FormRunner() {
    static std::shared_ptr<NewOutputWizardFormRunner> runner = std::make_shared<HeadlessOutputWizardForm>();
    return runner;
}

}  // namespace

TQ4RNewOutputWizard_SelectedOutput_Args::TQ4RNewOutputWizard_SelectedOutput_Args(TVessaroProject* project,
                                                                                 IQ4ROutput* output)
    : project_(project), output_(output) {
    QS_ASSERT(project, kUnit);
    QS_ASSERT(output, kUnit);
}

IntfPtr<IQ4XComponent> FindNewOutputWizard(IQ4XApplication& registry, IQ4ROutput& output) {
    // The engine name completes the category path: engine "X" is looked up under
    // "Wizards/output/new/selected/X".
    const IntfPtr<IQ4XComponentCategory> category =
        registry.FindCategory(kNewOutputWizardsCategory + output.GetEngineName());
    return category ? category->FindDefaultComponent() : nullptr;
}

bool RunNewOutputWizard(IQ4XApplication& registry, TVessaroProject* project, IQ4ROutput* output, bool flag) {
    QS_ASSERT(project, kUnit);
    QS_ASSERT(output, kUnit);
    QS_ASSERT(flag, kUnit);
    const IntfPtr<IQ4XComponent> component = FindNewOutputWizard(registry, *output);
    if (!component) return true;
    // Held here by an interface pointer so that the object outlives Execute and its cancelled flag
    // can still be read afterwards.
    const IntfPtr<TQ4RNewOutputWizard_SelectedOutput_Args> args(
        new TQ4RNewOutputWizard_SelectedOutput_Args(project, output));
    const IntfPtr<IQ4RNewOutputWizard> wizard = Supports<IQ4RNewOutputWizard>(component->GetActiveInstance().get());
    QS_ASSERT(wizard, kUnit);
    wizard->Execute(args.get());
    return !args->GetCancelled();
}

TImageIndexOf ApplicationSmallImages() {
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    if (!application) return {};
    const IntfPtr<IqsQ4XImageLists> system = application->GetImageListSystem();
    const IntfPtr<IqsQ4XImageList> images = system ? system->FindBySize(16, 16) : nullptr;
    if (!images) return {};
    // The captured interface pointer keeps the image list alive as long as the returned function
    // exists. An empty name gives -1 without a lookup.
    return [images](const std::string& name) { return name.empty() ? -1 : images->GetImageIndex(name); };
}

std::vector<OutputEngineRow> OutputEngineRows(IQ4XApplication& registry, const TImageIndexOf& images) {
    std::vector<OutputEngineRow> rows;
    const IntfPtr<IQ4XComponentCategory> category = registry.FindCategory(kOutputEnginesCategory);
    if (!category) return rows;
    const IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> component = components->GetItem(i);
        // Skipping a component shifts the rows after it: if "Unknown" is component 0, component 1
        // becomes row 0. A row index is therefore no component index, which is why the engine name
        // travels in the row.
        if (EqualText(component->GetName(), "Unknown")) continue;
        const IntfPtr<IQ4ROutputEngineInfo> info = Supports<IQ4ROutputEngineInfo>(component->GetInfo().get());
        QS_ASSERT(info, kUnit);
        OutputEngineRow row;
        // An empty function stands for a missing image list and would throw if called; the row
        // then keeps its -1.
        if (images) row.imageIndex = images(component->GetImage());
        row.title = component->GetCaption();
        row.summary = component->GetSummary();
        row.format = info->GetFormatName();
        row.engine = component->GetName();
        rows.push_back(row);
    }
    return rows;
}

void InstallOutputEngineChooser(std::shared_ptr<OutputEngineChooserRunner> runner) {
    Chooser() = runner ? std::move(runner) : std::make_shared<HeadlessChooser>();
}

IntfPtr<IQ4XComponent> SelectOutputEngine(IQ4XApplication& registry) {
    const std::vector<OutputEngineRow> rows = OutputEngineRows(registry, ApplicationSmallImages());
    // This copy of the shared pointer keeps the runner alive while its dialog is open, even if
    // another one is installed meanwhile.
    const std::shared_ptr<OutputEngineChooserRunner> runner = Chooser();
    const int chosen = runner->RunModal(rows);
    // With three rows, 0 to 2 are accepted; -1 and anything from 3 up count as no choice.
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return nullptr;
    return registry.FindComponent(kOutputEnginesCategory, rows[static_cast<std::size_t>(chosen)].engine);
}

void InstallNewOutputWizardForm(std::shared_ptr<NewOutputWizardFormRunner> runner) {
    FormRunner() = runner ? std::move(runner) : std::make_shared<HeadlessOutputWizardForm>();
}

// The slot owns the runner, so the reference must not be kept across an InstallNewOutputWizardForm
// call, which may destroy it.
NewOutputWizardFormRunner& NewOutputWizardFormWindow() { return *FormRunner(); }

}  // namespace vessaro
