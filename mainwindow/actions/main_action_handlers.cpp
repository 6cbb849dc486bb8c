// The explorer's command handlers and their binding.

#include "mainwindow/actions/main_action_handlers.h"

#include "foundation/base/errors.h"
#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_trees.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/file_name_objects.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/main_window_controller.h"
#include "project/database/db_schema_docs.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"

namespace vessaro {

namespace {

const char* const kUnit = "U_Q4R_MainActions";
// The message for a command started from a node that does not carry what its handler needs.
const char* const kWrongContext = "Error executing action, unknown/wrong node context";

// Null arguments and arguments of the plain kind both give null, so callers need a single test.
IqsActionArgsEx* ArgsEx(IqsActionArgs* args) { return dynamic_cast<IqsActionArgsEx*>(args); }

// The info node the arguments carry as their data, as the explorer's popups
// pass it; nil when they carry none.
IqsWriteableInfoNode* InfoNodeOf(IqsActionArgs* args) {
    // Data of any other type gives null as well, not an error.
    return args ? dynamic_cast<IqsWriteableInfoNode*>(args->GetData().get()) : nullptr;
}

// The object the command was invoked for, as an interface: the arguments'
// context, else their info node's.
IInterface* SourceOf(IqsActionArgs* args) {
    // The pointer comes back without a reference of its own; the L0MustGet functions wrap what
    // they cast from it in an IntfPtr before returning it.
    IqsActionArgsEx* ex = ArgsEx(args);
    // A context set on the arguments goes before the node's, even if it later turns out to be of
    // the wrong type for the command.
    if (ex && ex->GetContext()) return ex->GetContext().get();
    IqsWriteableInfoNode* info = InfoNodeOf(args);
    return info ? info->GetContext().get() : nullptr;
}

// The same as an object reference: the arguments' data object, else their
// info node's.
TObject* SourceObjectOf(IqsActionArgs* args) {
    IqsActionArgsEx* ex = ArgsEx(args);
    if (ex && ex->GetDataObject()) return ex->GetDataObject();
    IqsWriteableInfoNode* info = InfoNodeOf(args);
    return info ? info->GetDataObject() : nullptr;
}

// The tree node the command was started from.
IntfPtr<IqsGenericTreeNode> SourceNodeOf(IqsActionArgs* args) {
    IqsActionArgsEx* ex = ArgsEx(args);
    if (ex && ex->GetSourceNode()) return ex->GetSourceNode();
    IqsWriteableInfoNode* info = InfoNodeOf(args);
    return info ? info->GetTreeNode() : nullptr;
}

// The handlers' way to the main window; the controller must be set by the time a command runs, not
// yet when the handlers are registered.
MainWindowController& HandlerController(TdmMainActions& actions) {
    MainWindowController* controller = actions.Controller();
    QS_ASSERT(controller, kUnit);
    return *controller;
}

// Builds a handler from the actions object and whatever further constructor arguments it takes,
// such as the syncFirst flag or the build depth. The handler keeps working on `actions` later, so
// that object must outlive it.
template <class Handler, class... Extra>
IntfPtr<IqsActionHandler> Make(TdmMainActions& actions, Extra... extra) {
    return IntfPtr<IqsActionHandler>(new Handler(actions, extra...));
}

}  // namespace

// The order of the rows matters: RegisterMainActionHandlers pairs them by position with its own
// list. The table is built on the first call and the reference stays valid after that.
const std::vector<MainActionHandlerRow>& MainActionHandlerTable() {
    static const std::vector<MainActionHandlerRow> table = {
        {"6B79E4B1-8950-11D4-84EB-00C0F029A6BA", "OpenUnitDoc (synchronise first)"},
        {"6B79E4B2-8950-11D4-84EB-00C0F029A6BA", "OpenUnitDoc"},
        {"6B79E4B3-8950-11D4-84EB-00C0F029A6BA", "OpenPascalFile"},
        {"6B79E4B5-8950-11D4-84EB-00C0F029A6BA", "SyncUnitDoc"},
        {"829F3761-AB40-11D4-98D4-0080ADC83DCD", "OpenTopicFile"},
        {"257B8D50-CAC4-42A4-9D83-0154D0A9883A", "OpenCategoryFile"},
        {"C78F6FB4-8980-11D4-9887-0080ADC83DCD", "OpenDatabaseDocFile"},
        {"829F3762-AB40-11D4-98D4-0080ADC83DCD", "BuildProject (deep)"},
        {"829F3763-AB40-11D4-98D4-0080ADC83DCD", "BuildProject (normal)"},
        {"829F3764-AB40-11D4-98D4-0080ADC83DCD", "CheckForUpgrades"},
        {"829F3765-AB40-11D4-98D4-0080ADC83DCD", "NewAppHelpProjectWizard"},
        {"2CEDC860-3A60-49E6-AB0E-44B7D5BE0F26", "NewLibraryHelpProjectWizard"},
        {"1358A94F-20E1-4F5B-8049-E83FE290F830", "BuildCurrentOutput"},
        {"84D79C4A-06AD-4B3D-93BA-A081AD568FA0", "OpenCurrentOutput"},
        {"352DA3A9-C597-49D5-8C1B-0EB9BB19A4B2", "InvokeQ4RBrowser"},
    };
    return table;
}

void RegisterMainActionHandlers(IqsQ4XApplication* application, TdmMainActions& actions) {
    QS_ASSERT(application, kUnit);
    const IntfPtr<IqsActionSystem> system = application->GetActionSystem();
    QS_ASSERT(system, kUnit);
    // One handler for each table row, in the same order. Two classes appear twice and differ by
    // argument: row 0 synchronises before opening and row 1 does not; row 7, the deep build, gets
    // depth 0 and row 8, the normal one, depth 1.
    const IntfPtr<IqsActionHandler> handlers[] = {
        Make<TQ4RActionHandler_OpenUnitDoc>(actions, true),
        Make<TQ4RActionHandler_OpenUnitDoc>(actions, false),
        Make<TQ4RActionHandler_OpenPascalFile>(actions),
        Make<TQ4RActionHandler_SyncUnitDoc>(actions),
        Make<TQ4RActionHandler_OpenTopicFile>(actions),
        Make<TQ4RActionHandler_OpenCategoryFile>(actions),
        Make<TQ4RActionHandler_OpenDatabaseDocFile>(actions),
        Make<TQ4RActionHandler_BuildProject>(actions, std::uint8_t{0}),
        Make<TQ4RActionHandler_BuildProject>(actions, std::uint8_t{1}),
        Make<TQ4RActionHandler_CheckForUpgrades>(actions),
        Make<TQ4RActionHandler_NewAppHelpProjectWizard>(actions),
        Make<TQ4RActionHandler_NewLibraryHelpProjectWizard>(actions),
        Make<TQ4RActionHandler_BuildCurrentOutput>(actions),
        Make<TQ4RActionHandler_OpenCurrentOutput>(actions),
        Make<TQ4RActionHandler_InvokeQ4RBrowser>(actions),
    };
    const std::vector<MainActionHandlerRow>& table = MainActionHandlerTable();
    // This compares the counts alone and does not notice swapped entries, so a new row and its
    // handler must be put at the same position in both lists.
    QS_ASSERT(table.size() == std::size(handlers), kUnit);
    for (size_t i = 0; i < table.size(); ++i) system->SetDefaultHandler(table[i].id, handlers[i]);
}

// The cast gives null for missing arguments, for a node without a context and for a context of
// another type, so the one test covers all three. Callers get a file that is not null.
IntfPtr<IQ4RSourceFile> L0MustGetContextSourceFile(IqsActionArgs* args) {
    auto* file = dynamic_cast<IQ4RSourceFile*>(SourceOf(args));
    if (!file) RaiseInternalError(kWrongContext, "");
    return IntfPtr<IQ4RSourceFile>(file);
}

// A source file's group is found through the tree: from the node the command was started from to
// its parent, then to the parent's info node and the group it carries. Each missing link raises an
// internal error, so the result is not null; a command started without a tree node cannot use
// this.
IntfPtr<TQ4RSourceDirectory> L0MustGetParentFileGroup(IqsActionArgs* args) {
    const IntfPtr<IqsGenericTreeNode> node = SourceNodeOf(args);
    if (!node) RaiseInternalError(kWrongContext, "");
    const IntfPtr<IqsGenericTreeNode> parent = node->GetParent();
    if (!parent) RaiseInternalError("Expected parent node", "L0MustGetParentSourceDirectory");
    const IntfPtr<IqsWriteableInfoNode> parentInfo = parent->GetInfoNode();
    if (!parentInfo) RaiseInternalError(kWrongContext, "");
    // The explorer's source-directory nodes carry their file group as their
    // context; a data object that is one counts too.
    auto* group = dynamic_cast<TQ4RSourceDirectory*>(parentInfo->GetDataObject());
    if (!group) group = dynamic_cast<TQ4RSourceDirectory*>(parentInfo->GetContext().get());
    if (!group) RaiseInternalError("Expected parent node to have a FileGroup object", "L0MustGetParentFileGroup");
    return IntfPtr<TQ4RSourceDirectory>(group);
}

// Works as L0MustGetContextSourceFile does, for nodes whose context is a file name object.
IntfPtr<IQ4XFilename> L0MustGetContextFileName(IqsActionArgs* args) {
    auto* file = dynamic_cast<IQ4XFilename*>(SourceOf(args));
    if (!file) RaiseInternalError(kWrongContext, "");
    return IntfPtr<IQ4XFilename>(file);
}

// Both lookups raise on a wrong node, so the controller is not called with half of what it needs.
// syncFirst_ is fixed at registration and is what separates the two open commands.
void TQ4RActionHandler_OpenUnitDoc::Execute(IqsAction*, IqsActionArgs* args) {
    const IntfPtr<IQ4RSourceFile> file = L0MustGetContextSourceFile(args);
    const IntfPtr<TQ4RSourceDirectory> group = L0MustGetParentFileGroup(args);
    HandlerController(actions_).OpenUnitDoc(*group, *file, syncFirst_);
}

// Needs the file alone, so unlike the unit doc commands it also works for a node without a source
// directory as its parent.
void TQ4RActionHandler_OpenPascalFile::Execute(IqsAction*, IqsActionArgs* args) {
    const IntfPtr<IQ4RSourceFile> file = L0MustGetContextSourceFile(args);
    HandlerController(actions_).LoadFile(file->GetFullName(kSourceFullName));
}

// Takes the same file and group as opening the unit doc, and so has the same demands on the node.
void TQ4RActionHandler_SyncUnitDoc::Execute(IqsAction*, IqsActionArgs* args) {
    const IntfPtr<IQ4RSourceFile> file = L0MustGetContextSourceFile(args);
    const IntfPtr<TQ4RSourceDirectory> group = L0MustGetParentFileGroup(args);
    HandlerController(actions_).SyncUnitDoc(*group, *file);
}

// A context that is no file name raises before anything is loaded.
void TQ4RActionHandler_OpenTopicFile::Execute(IqsAction*, IqsActionArgs* args) {
    HandlerController(actions_).LoadFile(L0MustGetContextFileName(args)->GetPath());
}

void TQ4RActionHandler_OpenCategoryFile::Execute(IqsAction*, IqsActionArgs* args) {
    HandlerController(actions_).LoadFile(L0MustGetContextFileName(args)->GetPath());
}

// Looks for the object reference rather than the interface context. Missing arguments fail the
// assertion, but an object of another type is passed over without a message, unlike in the
// handlers above.
void TQ4RActionHandler_OpenDatabaseDocFile::Execute(IqsAction*, IqsActionArgs* args) {
    QS_ASSERT(args, kUnit);
    if (auto* doc = dynamic_cast<TQ4R_DBSchemaDoc*>(SourceObjectOf(args)))
        HandlerController(actions_).OpenDBSchemaDoc(doc->GetDocFilename());
}

// Ignores the node it was started from and names no output, where BuildCurrentOutput passes the
// selected one. The depth was set at registration.
void TQ4RActionHandler_BuildProject::Execute(IqsAction*, IqsActionArgs*) {
    HandlerController(actions_).Build(depth_, nullptr, false);
}

void TQ4RActionHandler_CheckForUpgrades::Execute(IqsAction*, IqsActionArgs*) { actions_.CheckForUpgrades(); }

// The wizard is a hook on the actions object and must be set before the command can run.
void TQ4RActionHandler_NewAppHelpProjectWizard::Execute(IqsAction*, IqsActionArgs*) {
    QS_ASSERT(actions_.newApplicationHelpProject, kUnit);
    actions_.newApplicationHelpProject();
}

// Depends on its own hook in the same way; setting one wizard's hook does not serve the other.
void TQ4RActionHandler_NewLibraryHelpProjectWizard::Execute(IqsAction*, IqsActionArgs*) {
    QS_ASSERT(actions_.newLibraryHelpProject, kUnit);
    actions_.newLibraryHelpProject();
}

// Having no selection is a user's situation, not a programming error, so it throws a plain
// exception with a message instead of asserting. The build runs with depth 0, the value the deep
// project build uses.
void TQ4RActionHandler_BuildCurrentOutput::Execute(IqsAction*, IqsActionArgs*) {
    const IntfPtr<IQ4ROutput> output = actions_.GetSelectedOutput();
    if (!output) throw Exception("No output selected");
    HandlerController(actions_).Build(0, output.get(), false);
}

void TQ4RActionHandler_OpenCurrentOutput::Execute(IqsAction*, IqsActionArgs*) { actions_.OpenCurrentOutput(); }

void TQ4RActionHandler_InvokeQ4RBrowser::Execute(IqsAction*, IqsActionArgs*) { actions_.InvokeBrowser(); }

// The selection is tested first because SelectedRuntimeDatabase throws without one. `disabled` is
// set but not cleared, so a caller's true stays. A database that is named but not built yet leaves
// the command enabled; InvokeBrowser then asks for the build.
void TQ4RActionHandler_InvokeQ4RBrowser::Update(IqsAction*, IqsActionArgs*, bool& disabled) {
    if (!actions_.GetSelectedOutput() || actions_.SelectedRuntimeDatabase().empty()) disabled = true;
}

}  // namespace vessaro
