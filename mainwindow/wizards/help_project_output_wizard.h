#pragma once
// The wizard the program brings for new WinHelp and HTML Help outputs: the
// user names the output and picks the help-project file's template (".HPJ"
// or ".HHP"); OK renames the output, stores the help-project file's name in
// its settings and writes the file from the template. Registered as
// "standard" under "Wizards/output/new/selected/winhelp" and ".../htmlhelp".

#include "framework/components/component_factory.h"
#include "mainwindow/base/output_wizards.h"

namespace vessaro {

class TqsVessaroTemplateManager;

class TQ4RNewOutputWizard_SelectedOutput_WinHelp final : public TInterfacedObject,
                                                           public virtual IQ4RNewOutputWizard {
public:
    // templateKind 0 (".HPJ") or 1 (".HHP"); templates nullptr: the program's.
    explicit TQ4RNewOutputWizard_SelectedOutput_WinHelp(int templateKind, TqsVessaroTemplateManager* templates = nullptr);
    void Execute(IQ4RNewOutputWizard_SelectedOutput_Args* args) override;

    // The form as the wizard fills it from the output (raises for another
    // template kind: "not implemented yet").
    NewOutputWizardForm MakeForm(TVessaroProject& project, IQ4ROutput& output);

private:
    int templateKind_;
    TqsVessaroTemplateManager* templates_;
};

void RegisterNewOutputWizards(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
