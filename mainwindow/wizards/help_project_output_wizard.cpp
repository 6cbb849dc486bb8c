// The help-project output wizard of WinHelp and HTML Help outputs.

#include "mainwindow/wizards/help_project_output_wizard.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/wait_cursor.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/wizards/new_help_project.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Runs the form for a new help output and writes the output's help-project file from the chosen
// template. Execute saves the project, has MakeForm fill the form and repeats the dialog until the
// user cancels or the target file may be written; only then does it store the file name in the
// output's settings and generate the file. One class serves both formats: the template kind
// decides the extension, the list of templates and the prompt. The two registered instances are
// given no template manager and so use the program's own.
constexpr const char* kUnit = "F_NewWinHelpOrHTMLHelpOutputWizard";

// Another kind raises here, and since MakeForm asks for the extension early, it fails before a
// template is listed or a window shown.
std::string ExtensionName(int kind) {
    if (kind == kHPJTemplates) return "HPJ";
    if (kind == kHHPTemplates) return "HHP";
    RaiseAssertionFailed(kUnit, __LINE__, "not implemented yet");
}

}  // namespace

TQ4RNewOutputWizard_SelectedOutput_WinHelp::TQ4RNewOutputWizard_SelectedOutput_WinHelp(
    int templateKind, TqsVessaroTemplateManager* templates)
    : templateKind_(templateKind), templates_(templates) {}

// The callbacks stored in the form refer to the template manager, so the manager has to outlive
// the form. They copy the kind and do not hold the wizard itself.
NewOutputWizardForm TQ4RNewOutputWizard_SelectedOutput_WinHelp::MakeForm(TVessaroProject& project,
                                                                        IQ4ROutput& output) {
    TqsVessaroTemplateManager& templates = templates_ ? *templates_ : TemplateManager();
    NewOutputWizardForm form;
    form.templateKind = templateKind_;
    const std::string extension = ExtensionName(templateKind_);
    form.extensionLabel = "." + extension;
    form.prompt = "Please select a template for the " + extension + " file (listed to the left).";
    form.outputName = output.GetName();
    form.fileStem = ExtractFileNameOnly(project.GetProjectFileName()->GetName());
    {
        // The block ends the wait cursor once the list is read, before the form is shown.
        WaitCursorScope wait;
        TStringList names;
        templates.ListTemplatesOfType(templateKind_, &names, true);
        for (const std::string& name : names) form.templates.push_back(name);
    }
    // With no templates the selection keeps its initial value; Execute checks the range before
    // using it.
    if (!form.templates.empty()) form.selected = 0;
    const int kind = templateKind_;
    form.description = [&templates, kind](const std::string& name) {
        return templates.LoadTemplateDescription(kind, name);
    };
    form.content = [&templates, kind](const std::string& name) {
        const std::string file = templates.TemplateFileName(kind, name);
        // A template without a file gives an empty preview and not a read error.
        return FileExists(file) ? ReadFileBytes(file) : std::string();
    };
    return form;
}

void TQ4RNewOutputWizard_SelectedOutput_WinHelp::Execute(IQ4RNewOutputWizard_SelectedOutput_Args* args) {
    QS_ASSERT(args, kUnit);
    TVessaroProject& project = *args->GetProject();
    IQ4ROutput& output = *args->GetOutput();
    // Has to come before MakeForm, which takes the suggested file stem from the project's file
    // name.
    project.EnsureSaved();
    const IntfPtr<IQ4ROutputEngineSettings_HelpFile> settings =
        Supports<IQ4ROutputEngineSettings_HelpFile>(output.GetEngineSettings().get());
    // An output whose engine settings are not those of a help file is stopped here, before a
    // window opens or a name changes.
    QS_ASSERT(settings, kUnit);
    NewOutputWizardForm form = MakeForm(project, output);
    NewOutputWizardFormRunner& window = NewOutputWizardFormWindow();
    TqsVessaroTemplateManager& templates = templates_ ? *templates_ : TemplateManager();
    std::string file;
    std::string templateName;
    for (;;) {
        if (!window.RunModal(form)) {
            args->SetCancelled(true);
            return;
        }
        // Checked before the output is renamed, so this error leaves the output as it was.
        if (form.selected < 0 || form.selected >= static_cast<int>(form.templates.size()))
            throw Exception("No template selected.");
        templateName = form.templates[static_cast<std::size_t>(form.selected)];
        const std::string oldName = output.GetName();
        // Renamed before the directory is asked for, so that a directory depending on the name
        // already follows the new one. The old name is kept for the case that the user refuses to
        // replace a file.
        output.SetName(form.outputName);
        // The stem follows the directory directly, so the directory has to end with its separator.
        file = output.GetEngineSettings()->GetOutputDirectory() + form.fileStem + "." + ExtensionName(templateKind_);
        try {
            ConfirmReplacingFiles({file});
            break;
        } catch (const EAbort&) {
            // The author's file stays; the form shows again unless no one can answer it.
            output.SetName(oldName);
            // Without this way out, a window that cannot ask again would meet the same refusal
            // over and over.
            if (!window.CanAskAgain()) {
                args->SetCancelled(true);
                return;
            }
        }
    }
    // Reached only after the target is confirmed, so cancelling leaves the old file name in the
    // settings.
    settings->SetHelpProjectFileName(file);
    TL0NewHelpProject generator;
    GenerateHelpProjectFile(generator, VessaroSettings().GetCompanyName(), project.GetTitleOrName(), file,
                            templateKind_, templateName, project.GetName(), templates);
}

void RegisterNewOutputWizards(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(std::string(kNewOutputWizardsCategory) + "winhelp", "standard",
                                     IntfPtr<IInterface>(new TQ4RNewOutputWizard_SelectedOutput_WinHelp(kHPJTemplates)),
                                     "WinHelp Output Wizard", "", nullptr);
    factory.RegisterInstanceWithInfo(std::string(kNewOutputWizardsCategory) + "htmlhelp", "standard",
                                     IntfPtr<IInterface>(new TQ4RNewOutputWizard_SelectedOutput_WinHelp(kHHPTemplates)),
                                     "HTMLHelp Output Wizard", "", nullptr);
}

}  // namespace vessaro
