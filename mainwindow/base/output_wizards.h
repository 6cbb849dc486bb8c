#pragma once
// New outputs: the chooser of an output engine (its rows, one per engine of
// "BuildProcess/OutputEngines" but "Unknown"), and the registry of the
// wizards that run after an output was made for an engine: the default
// component of "Wizards/output/new/selected/<engine>" (paths compare
// ignoring case). The windows are shown by runners installed here; until a
// program installs its own, the headless ones answer (the chooser chooses
// nothing, the output wizard's form takes what it was filled with).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XApplication;
class IQ4XComponent;
class IQ4ROutput;
class TVessaroProject;

inline constexpr const char* kNewOutputWizardsCategory = "Wizards/output/new/selected/";

class IQ4RNewOutputWizard_SelectedOutput_Args : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{28BF81CE-A6ED-4D1F-ABA4-5CDC67CCD2E9}");
    virtual TVessaroProject* GetProject() = 0;
    virtual IQ4ROutput* GetOutput() = 0;
    virtual bool GetCancelled() = 0;
    virtual void SetCancelled(bool cancelled) = 0;
};

class TQ4RNewOutputWizard_SelectedOutput_Args final : public TInterfacedObject,
                                                       public virtual IQ4RNewOutputWizard_SelectedOutput_Args {
public:
    // Both must be given; they are not counted (the caller holds them).
    TQ4RNewOutputWizard_SelectedOutput_Args(TVessaroProject* project, IQ4ROutput* output);
    TVessaroProject* GetProject() override { return project_; }
    IQ4ROutput* GetOutput() override { return output_; }
    bool GetCancelled() override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

private:
    TVessaroProject* project_;
    IQ4ROutput* output_;
    bool cancelled_ = false;
};

class IQ4RNewOutputWizard : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E7903A32-8513-4179-8F96-5E29E9C12884}");
    virtual void Execute(IQ4RNewOutputWizard_SelectedOutput_Args* args) = 0;
};

// The wizard registered for the output's engine; nil when none is.
IntfPtr<IQ4XComponent> FindNewOutputWizard(IQ4XApplication& registry, IQ4ROutput& output);
// The engine's wizard run on the new output: True when no wizard is
// registered or the wizard finished, False when it was cancelled. All three
// arguments are asserted (flag must be true).
bool RunNewOutputWizard(IQ4XApplication& registry, TVessaroProject* project, IQ4ROutput* output, bool flag);

// One row of the chooser.
struct OutputEngineRow {
    // The engine's picture in the application's 16 x 16 list; -1 for none.
    int imageIndex = -1;
    std::string title;
    std::string format;
    std::string summary;
    // The engine's component name (a hidden column).
    std::string engine;
};

// The image index of a picture name, -1 when the list has none.
using TImageIndexOf = std::function<int(const std::string& imageName)>;
// The application's 16 x 16 image list, or an empty function without one.
TImageIndexOf ApplicationSmallImages();
// The rows in registry order; empty without the category.
std::vector<OutputEngineRow> OutputEngineRows(IQ4XApplication& registry, const TImageIndexOf& images);

class OutputEngineChooserRunner {
public:
    virtual ~OutputEngineChooserRunner() = default;
    // Shows "Select Output Engine" modally; the row chosen with OK (or a
    // double click), -1 otherwise.
    virtual int RunModal(const std::vector<OutputEngineRow>& rows) = 0;
};
void InstallOutputEngineChooser(std::shared_ptr<OutputEngineChooserRunner> runner);
// The engine component chosen ("BuildProcess/OutputEngines/" + engine), nil
// when the user chose none.
IntfPtr<IQ4XComponent> SelectOutputEngine(IQ4XApplication& registry);

// What the help-project output wizard's form shows and holds.
struct NewOutputWizardForm {
    // 0 ".HPJ", 1 ".HHP".
    int templateKind = 0;
    std::string extensionLabel;  // "." + "HPJ" or "HHP"
    std::string outputName;
    std::string fileStem;
    std::vector<std::string> templates;
    // -1 for none.
    int selected = -1;
    // The description shown until a template is chosen.
    std::string prompt;
    // The description (HTML, empty when there is none) and the content of a
    // template.
    std::function<std::string(const std::string& name)> description;
    std::function<std::string(const std::string& name)> content;
};

class NewOutputWizardFormRunner {
public:
    virtual ~NewOutputWizardFormRunner() = default;
    // Shows the form modally; true for OK.
    virtual bool RunModal(NewOutputWizardForm& form) = 0;
    // Whether the form can be shown again after the user declined to
    // replace a file (the headless form cannot: no one would answer).
    virtual bool CanAskAgain() const { return true; }
};
void InstallNewOutputWizardForm(std::shared_ptr<NewOutputWizardFormRunner> runner);
NewOutputWizardFormRunner& NewOutputWizardFormWindow();

}  // namespace vessaro
