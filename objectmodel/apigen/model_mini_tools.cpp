// The action handlers of the model API generator and the model test, and
// their registration.

#include "objectmodel/apigen/model_mini_tools.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/apigen/mini_tool_entry_text.h"
#include "objectmodel/apigen/model_api_generator.h"
#include "objectmodel/apigen/object_model_test.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "Q4X_MiniTool_DelphiModelAPIGenerator_Reg";

// The registry and its GUI services must both exist by the time a handler runs; if either is
// missing, the assertion fails instead of the message being dropped silently.
void ShowGUIMessage(const std::string& text) {
    QS_ASSERT(TheComponentRegistry(), kUnit);
    const IntfPtr<IQ4XGuiServices> services = TheComponentRegistry()->GetGUIServices();
    QS_ASSERT(services, kUnit);
    services->ShowMessage(text);
}

}  // namespace

// An empty function is replaced by TodaysDateText, so Execute can call dateText_ without a check.
// The function is kept, not its result: a handler that lives past midnight writes the new date.
TGenerateModelAPIDelphiUnitActionHandler::TGenerateModelAPIDelphiUnitActionHandler(
    std::function<std::string()> dateText)
    : dateText_(dateText ? std::move(dateText) : std::function<std::string()>(TodaysDateText)) {}

void TGenerateModelAPIDelphiUnitActionHandler::Execute(IQ4XActionArgs* args) {
    const std::string namespaceName = MiniToolEntryText(args);
    // Missing arguments and an empty field give the same empty text, so one message covers both.
    if (namespaceName.empty()) {
        ShowGUIMessage(kNoNamespaceMessage);
        return;
    }
    // The unit is generated before the clipboard is touched. If that raises, as for an unknown
    // namespace, the old clipboard content stays and no done message appears.
    UIHost().SetClipboardText(GenerateModelAPIUnit(namespaceName, dateText_()));
    ShowGUIMessage(kDoneMessage);
}

void TObjectModelTest1::Execute(IQ4XActionArgs*) {
    // Without a channel of its own the handler asks for the program's at each run, not when it is
    // constructed.
    RunObjectModelTest1(tracepane_ ? *tracepane_ : TracepaneClient());
    ShowGUIMessage("Test1");
}

void RegisterModelMiniTools(IQ4XStandardComponentFactory& factory) {
    // Registered with (empty) information so that they are components of
    // the registry even when no actions resource names them.
    factory.RegisterInstanceWithInfo("Actions", "GenerateModelAPIDelphiUnit",
                                     IntfPtr<IInterface>(new TGenerateModelAPIDelphiUnitActionHandler), "", "",
                                     nullptr);
    factory.RegisterInstanceWithInfo("Actions", "SimpleModelTest1", IntfPtr<IInterface>(new TObjectModelTest1), "",
                                     "", nullptr);
}

}  // namespace vessaro
