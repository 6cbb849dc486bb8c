#pragma once
// The handlers of the explorer's commands: the actions of the application's
// action system that the node sets declare (open a unit's doc, source, topic,
// category and schema-doc files; build; check for upgrades; the project
// wizards; build, open and browse the selected output), bound by ID at
// start-up, and the routines that find what a command was invoked for.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/actions/actions_handlers.h"

namespace vessaro {

class IQ4RSourceFile;
class IQ4XFilename;
class IqsQ4XApplication;
class TdmMainActions;
class TQ4RSourceDirectory;

// One row of the binding table: the action's ID (without braces) and the
// handler's name.
struct MainActionHandlerRow {
    const char* id;
    const char* handler;
};
const std::vector<MainActionHandlerRow>& MainActionHandlerTable();

// Creates the table's handlers in order and binds each to its action's ID as
// the default handler in the application's action system. The actions
// object must outlive the action system.
void RegisterMainActionHandlers(IqsQ4XApplication* application, TdmMainActions& actions);

// What a command was invoked for. Each raises the internal error "Error
// executing action, unknown/wrong node context" when the arguments do not
// carry it.
// The source file the command was invoked for.
IntfPtr<IQ4RSourceFile> L0MustGetContextSourceFile(IqsActionArgs* args);
// The file group (source directory) of the parent of the tree node the
// command was started from: "Expected parent node" without a parent,
// "Expected parent node to have a FileGroup object" when the parent's node
// holds none.
IntfPtr<TQ4RSourceDirectory> L0MustGetParentFileGroup(IqsActionArgs* args);
// The file name object the command was invoked for.
IntfPtr<IQ4XFilename> L0MustGetContextFileName(IqsActionArgs* args);

// A handler that runs one routine of the main actions.
class TQ4RMainActionHandler : public TqsBaseActionHandler {
public:
    explicit TQ4RMainActionHandler(TdmMainActions& actions) : actions_(actions) {}

protected:
    TdmMainActions& actions_;
};

class TQ4RActionHandler_OpenUnitDoc final : public TQ4RMainActionHandler {
public:
    TQ4RActionHandler_OpenUnitDoc(TdmMainActions& actions, bool syncFirst)
        : TQ4RMainActionHandler(actions), syncFirst_(syncFirst) {}
    bool SyncFirst() const { return syncFirst_; }
    void Execute(IqsAction* action, IqsActionArgs* args) override;

private:
    bool syncFirst_;
};

class TQ4RActionHandler_OpenPascalFile final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_SyncUnitDoc final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_OpenTopicFile final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_OpenCategoryFile final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_OpenDatabaseDocFile final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_BuildProject final : public TQ4RMainActionHandler {
public:
    TQ4RActionHandler_BuildProject(TdmMainActions& actions, std::uint8_t depth)
        : TQ4RMainActionHandler(actions), depth_(depth) {}
    std::uint8_t Depth() const { return depth_; }
    void Execute(IqsAction* action, IqsActionArgs* args) override;

private:
    std::uint8_t depth_;
};

class TQ4RActionHandler_CheckForUpgrades final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_NewAppHelpProjectWizard final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_NewLibraryHelpProjectWizard final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_BuildCurrentOutput final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

class TQ4RActionHandler_OpenCurrentOutput final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
};

// Its update disables the action while the selected output has no run-time
// database (no output selected, or an engine that writes none).
class TQ4RActionHandler_InvokeQ4RBrowser final : public TQ4RMainActionHandler {
public:
    using TQ4RMainActionHandler::TQ4RMainActionHandler;
    void Execute(IqsAction* action, IqsActionArgs* args) override;
    void Update(IqsAction* action, IqsActionArgs* args, bool& disabled) override;
};

}  // namespace vessaro
