/*
 * Runs actions in their two forms and records which handler answers. Actions of the action system
 * are found by ID or name and served either by a default handler or by a stack of handler
 * mappings; the order in which these are asked depends on whether a menu or ExecuteByName starts
 * the action. Framework actions are the information of a registry component, and the component's
 * instance runs them with arguments from a factory service. Handlers write to a log shared with
 * the fixture, so a test acts, takes the log and compares the order of calls.
 */
#include "framework/actions/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/actions/actions_args.h"
#include "framework/actions/actions_class_library.h"
#include "framework/application/addins.h"
#include "framework/actions/actions_handlers.h"
#include "framework/actions/actions_info.h"
#include "framework/components/component_registry.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

const char* const kOpenID = "{6F1D0A10-0000-4000-8000-000000000001}";

// Writes "<name> execute" and "<name> update" to a shared log; Update
// answers the disabled flag it is given.
class TRecordingHandler : public TqsBaseActionHandler {
public:
    // The log is kept by reference and belongs to the fixture, so the handler must not be called
    // once the fixture is gone.
    TRecordingHandler(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Execute(IqsAction* action, IqsActionArgs* args) override {
        // The tag is written only when arguments came along: "h execute <ID> tag 42" from
        // ExecuteByName, "h execute <ID>" from a menu.
        log_.push_back(name_ + " execute " + action->GetID() + (args ? " tag " + std::to_string(args->GetTag()) : ""));
        // Keeps the arguments alive after the call so that a test can look into them.
        lastArgs = IntfPtr<IqsActionArgs>(args);
    }
    void Update(IqsAction*, IqsActionArgs*, bool& disabled) override {
        log_.push_back(name_ + " update");
        disabled = disable;
    }
    bool disable = false;
    IntfPtr<IqsActionArgs> lastArgs;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class Actions : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        system = app->GetActionSystem();
        open = system->Add(kOpenID);
        open->SetName("FileOpen");
    }

    // The references are counted in the object itself, so the returned pointer keeps the handler
    // alive after the local one is gone.
    IntfPtr<IqsActionHandler> Handler(const std::string& name, bool disable = false) {
        IntfPtr<TRecordingHandler> handler(new TRecordingHandler(name, log));
        handler->disable = disable;
        return IntfPtr<IqsActionHandler>(handler.get());
    }
    // A mapping that answers for the open action with a recording handler.
    IntfPtr<IqsActionHandlerMapping> Mapping(const std::string& name) {
        // The update code leaves the disabled flag as it is, so an action served by this mapping
        // stays enabled. The name is captured by value because the code runs long after this
        // method has returned.
        IntfPtr<TqsActionHandlerMapping_Builder> mapping(new TqsActionHandlerMapping_Builder);
        mapping->AddHandler(
            kOpenID, [this, name](IqsAction*, IqsActionArgs*) { log.push_back(name + " execute"); },
            [this, name](IqsAction*, IqsActionArgs*, bool&) { log.push_back(name + " update"); });
        return IntfPtr<IqsActionHandlerMapping>(mapping.get());
    }
    IqsActionHandlerMappingManager& Manager() { return *system->GetHandlerMappingManager(); }
    TAction& Menu() { return *open->GetVCLAction(); }
    // Empties the log as it returns it, so each comparison covers just the calls since the last
    // one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    IntfPtr<IqsActionSystem> system;
    IntfPtr<IqsAction> open;
    std::vector<std::string> log;
};

// The mapping pushed last is asked first. A menu prefers mappings to the default handler, while
// ExecuteByName does the opposite.
TEST_F(Actions, MenusAskTheMappingsFirstAndExecuteByNameTheDefaultHandler) {
    system->SetDefaultHandler(kOpenID, Handler("default"));
    const IntfPtr<IqsActionHandlerMapping> first = Mapping("first");
    Manager().PushMapping(first);
    Manager().PushMapping(Mapping("second"));

    EXPECT_TRUE(Menu().Update());
    EXPECT_TRUE(Menu().Execute());
    EXPECT_TRUE(system->ExecuteByName("fileopen", 3, nullptr, nullptr));
    // The menu's Execute runs without asking Update again, while ExecuteByName calls Update before
    // it executes. The name is matched without regard to case.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"second update", "second execute", "default update",
                                                   std::string("default execute ") + kOpenID + " tag 3"}));

    // Takes "second" off, so the next run reaches "first"; once that is popped too, the default
    // handler is all that is left.
    Manager().PopMapping();
    Menu().Execute();
    EXPECT_EQ(Manager().PopMapping(), first);
    Menu().Execute();
    // The default handler's entry has no tag this time, because a menu passes no arguments.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first execute", std::string("default execute ") + kOpenID}));
}

TEST_F(Actions, ExecuteByNameFallsBackToTheMappings) {
    Manager().PushMapping(Mapping("mapped"));
    EXPECT_TRUE(system->ExecuteByName("FILEOPEN", 0, nullptr, nullptr));
    EXPECT_FALSE(system->ExecuteByName("Unknown", 0, nullptr, nullptr));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"mapped update", "mapped execute"}));
    Manager().PopMapping();
    // With the mapping gone the action still exists but has no handler, and the result is the same
    // false as for an unknown name.
    EXPECT_FALSE(system->ExecuteByName("FileOpen", 0, nullptr, nullptr));
}

TEST_F(Actions, ExecuteByNameHandsTagDataAndContextOn) {
    IntfPtr<TRecordingHandler> handler(new TRecordingHandler("h", log));
    open->SetDefaultHandler(IntfPtr<IqsActionHandler>(handler.get()));
    // Any object will do as data or context, since both are only compared by identity afterwards.
    const IntfPtr<IInterface> data(new TqsActionArgs);
    const IntfPtr<IInterface> context(new TqsActionArgs);
    ASSERT_TRUE(system->ExecuteByName("FileOpen", 42, data, context));
    ASSERT_TRUE(handler->lastArgs);
    EXPECT_EQ(handler->lastArgs->GetTag(), 42);
    EXPECT_EQ(handler->lastArgs->GetData(), data);
    // The context is not part of the basic arguments interface and has to be asked for through the
    // extended one.
    EXPECT_EQ(Supports<IqsActionArgsEx>(handler->lastArgs.get())->GetContext(), context);
}

TEST_F(Actions, AHandlerThatDisablesKeepsTheActionFromRunning) {
    open->SetDefaultHandler(Handler("h", true));
    Menu().Update();
    EXPECT_FALSE(Menu().GetEnabled());
    EXPECT_FALSE(system->ExecuteByName("FileOpen", 0, nullptr, nullptr));
    // Two updates and no execution: one from the menu's refresh, one from ExecuteByName, which
    // stops when the handler reports the action as disabled.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"h update", "h update"}));

    // The enabled state is not sticky: a refresh with a handler that does not disable turns the
    // menu on again.
    open->SetDefaultHandler(Handler("again"));
    Menu().Update();
    EXPECT_TRUE(Menu().GetEnabled());
}

TEST_F(Actions, WithoutHandlerTheMenuIsDisabledAndExecutingSaysSo) {
    Menu().Update();
    EXPECT_FALSE(Menu().GetEnabled());
    EXPECT_FALSE(Menu().Execute());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Action handler not assigned"}));
    // The class-library option is off, so the disabling above comes from the action system's own
    // refresh.
    EXPECT_FALSE(Menu().GetDisableIfNoHandler());
}

TEST_F(Actions, AMappingHandlerWithoutUpdateCodeIsEnabled) {
    IntfPtr<TqsActionHandlerMapping_Builder> mapping(new TqsActionHandlerMapping_Builder);
    mapping->AddHandler(kOpenID, [this](IqsAction*, IqsActionArgs*) { log.push_back("run"); }, nullptr);
    EXPECT_EQ(mapping->GetCount(), 1);
    Manager().PushMapping(IntfPtr<IqsActionHandlerMapping>(mapping.get()));
    // Switched off by hand first, so that the refresh has something to change.
    Menu().SetEnabled(false);
    Menu().Update();
    EXPECT_TRUE(Menu().GetEnabled());
    const IntfPtr<IqsAction> other = system->Add("{6F1D0A10-0000-4000-8000-000000000002}");
    // A mapping answers just for the IDs added to it; for another action the manager gives nil.
    EXPECT_EQ(Manager().FindHandler(other.get()), nullptr);
    EXPECT_THROW(mapping->AddHandler("x", nullptr, nullptr), EAssertionFailed);
}

TEST_F(Actions, FindUsesTheIDAndFindByNameTheName) {
    const IntfPtr<IqsAction> save = system->Add("{0A000000-0000-4000-8000-000000000000}");
    save->SetName("FileSave");
    EXPECT_EQ(system->Find(kOpenID), open);
    // Names and IDs are separate keys: a name given to Find, or an ID given to FindByName, finds
    // nothing.
    EXPECT_EQ(system->Find("FileOpen"), nullptr);
    EXPECT_EQ(system->FindByName("FILESAVE"), save);
    EXPECT_EQ(system->FindByName(kOpenID), nullptr);
    EXPECT_EQ(system->FindOrAdd(kOpenID), open);
    // The list is sorted by ID.
    ASSERT_EQ(system->GetCount(), 2);
    // "{0A..." sorts before "{6F...", so the action added second comes first in the list.
    EXPECT_EQ(system->GetItem(0), save);
    // A default handler for an unknown ID makes the action.
    EXPECT_TRUE(system->SetDefaultHandler("{NEW}", Handler("new")));
    ASSERT_TRUE(system->Find("{NEW}"));
    EXPECT_TRUE(system->Find("{NEW}")->GetDefaultHandler());
    // A default handler can't be taken away by passing nil.
    EXPECT_THROW(system->SetDefaultHandler(kOpenID, nullptr), EAssertionFailed);
}

TEST_F(Actions, AnIDIsTheSameWithOrWithoutItsBraces) {
    const std::string bare = "6B79E4B1-8950-11D4-84EB-00C0F029A6BA";
    // Binding a handler to a bare ID makes the action, and the later FindOrAdd with braces must
    // meet that same action, or the handler would be lost to it.
    EXPECT_TRUE(system->SetDefaultHandler(bare, Handler("bound")));
    const IntfPtr<IqsAction> declared = system->FindOrAdd("{" + bare + "}");
    EXPECT_EQ(system->Find(bare), declared);
    EXPECT_TRUE(declared->GetDefaultHandler());
    EXPECT_EQ(system->Find("6F1D0A10-0000-4000-8000-000000000001"), open);
    // Only a whole pair of braces is dropped.
    EXPECT_EQ(system->Find("{" + bare), nullptr);
}

TEST_F(Actions, TheClassLibraryActionShowsTheDescription) {
    struct Case {
        std::string shortCaption, longCaption, caption;
    };
    // Makes the class-library action, which has to exist before UpdateVCLAction is called.
    Menu();
    // The long caption wins; the short one is shown only when the long one is empty.
    for (const Case& c : {Case{"Open", "Open a file", "Open a file"}, Case{"Open", "", "Open"}}) {
        open->SetShortCaption(c.shortCaption);
        open->SetLongCaption(c.longCaption);
        open->SetHint("Opens");
        Supports<IQ4XVCLActionInfo>(open.get())->UpdateVCLAction();
        EXPECT_EQ(Menu().GetCaption(), c.caption);
        EXPECT_EQ(Menu().GetHint(), "Opens");
    }
    EXPECT_EQ(open->GetImageIndex(), -1);
    EXPECT_EQ(Menu().GetImageIndex(), -1);
    const IntfPtr<IqsQ4XImageListImage> image = app->GetImageListSystem()->Register("16x16")->RegisterImage("Open");
    image->SetIndex(5);
    open->SetImage(image);
    // The new image reaches the menu with this refresh: its index goes from -1 to 5.
    Supports<IQ4XVCLActionInfo>(open.get())->UpdateVCLAction();
    EXPECT_EQ(Menu().GetImageIndex(), 5);
    // An action of the action system belongs to no component and has local ID 0, unlike the
    // framework actions further down.
    EXPECT_EQ(open->GetLocalID(), 0);
    EXPECT_EQ(open->GetComponent(), nullptr);
}

TEST_F(Actions, MisuseIsAnAssertionFailure) {
    // Popping an empty stack is a mistake of the caller and does not simply give nil.
    EXPECT_THROW(Manager().PopMapping(), EAssertionFailed);
    EXPECT_THROW(Manager().PushMapping(nullptr), EAssertionFailed);
    EXPECT_THROW(Manager().FindHandler(nullptr), EAssertionFailed);
    EXPECT_THROW(TQ4XActionArgs(nullptr), EAssertionFailed);
    // Refreshing before the class-library action exists.
    const IntfPtr<IqsAction> fresh = system->Add("{FRESH}");
    EXPECT_THROW(Supports<IQ4XVCLActionInfo>(fresh.get())->UpdateVCLAction(), EAssertionFailed);
}

// --- Framework actions: components of the registry's category "Actions".

class TArgsFactory : public TInterfacedObject, public virtual IQ4XActionArgsFactory {
public:
    IntfPtr<IQ4XActionArgs> CreateArgs(IQ4XActionInfo* info) override {
        // Numbers the arguments it makes through SetB, 1 for the first and 2 for the second, so a
        // test can tell whether a run got new ones.
        IntfPtr<IQ4XActionArgs> args(new TQ4XActionArgs(IntfPtr<IQ4XActionInfo>(info)));
        args->SetB(++made);
        return args;
    }
    int made = 0;
};

class TFrameworkHandler : public TInterfacedObject, public virtual IQ4XActionHandler {
public:
    // Holds on to the arguments of each run, which lets a test compare them after the action has
    // returned.
    void Execute(IQ4XActionArgs* args) override { runs.push_back(IntfPtr<IQ4XActionArgs>(args)); }
    std::vector<IntfPtr<IQ4XActionArgs>> runs;
};

class FrameworkActions : public Actions {
protected:
    void SetUp() override {
        Actions::SetUp();
        // Taken before CreateQ4XApplication below replaces the global registry, and put back in
        // TearDown.
        savedRegistry_ = TheComponentRegistry();
        IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
        // The factory and the handler are also members of the fixture, so a test can inspect the
        // very objects that the registry uses.
        factory->RegisterInstanceWithInfo("Services", "Q4XActionArgsFactory", IntfPtr<IInterface>(argsFactory.get()),
                                          "", "", nullptr);
        factory->RegisterInstanceWithInfo("Actions", "Open", IntfPtr<IInterface>(handler.get()), "", "", nullptr);
        // The instance exists but is no IQ4XActionHandler, which makes running the action fail at
        // the handler and not at the search for the component.
        factory->RegisterInstanceWithInfo("Actions", "Broken", IntfPtr<IInterface>(new TqsActionArgs), "", "",
                                          nullptr);
        // Comes after the registrations, since the registry is made from what the factory holds.
        CreateQ4XApplication(*factory);
    }
    void TearDown() override {
        TheComponentRegistry() = savedRegistry_;
        Actions::TearDown();
    }
    // A framework action as the information of the component.
    IntfPtr<IQ4XVCLActionInfo> ActionOf(const std::string& name, int localID = 7) {
        const IntfPtr<IQ4XComponent> component = TheComponentRegistry()->FindComponent("Actions", name);
        IntfPtr<IQ4XVCLActionInfo> info(new TQ4XActionInfo(localID, component));
        component->SetInfo(IntfPtr<IInterface>(info.get()));
        return info;
    }

    IntfPtr<TArgsFactory> argsFactory{new TArgsFactory};
    IntfPtr<TFrameworkHandler> handler{new TFrameworkHandler};

private:
    IntfPtr<IQ4XApplication> savedRegistry_;
};

TEST_F(FrameworkActions, RunTheComponentsInstanceWithFreshArguments) {
    const IntfPtr<IQ4XVCLActionInfo> action = ActionOf("Open");
    TAction& menu = *action->GetVCLAction();
    EXPECT_TRUE(menu.Execute());
    EXPECT_TRUE(menu.Execute());
    ASSERT_EQ(handler->runs.size(), 2u);
    EXPECT_EQ(handler->runs[0]->GetSource(), IntfPtr<IQ4XActionInfo>(action.get()));
    EXPECT_EQ(handler->runs[0]->GetB(), 1);
    // The second run got arguments of its own: 1 for the first run, 2 for this one.
    EXPECT_EQ(handler->runs[1]->GetB(), 2);
    EXPECT_EQ(handler->runs[0]->GetC(), nullptr);
    EXPECT_EQ(action->GetLocalID(), 7);
    EXPECT_EQ(action->GetComponent()->GetFullName(), "Actions/Open");
    // Always enabled.
    menu.SetEnabled(true);
    EXPECT_TRUE(menu.Update());
    EXPECT_TRUE(menu.GetEnabled());
}

TEST_F(FrameworkActions, AComponentWithoutHandlerDisablesTheAction) {
    // The pointer from ActionOf is gone after this line; the reference stays usable because the
    // component still holds the information.
    TAction& menu = *ActionOf("Broken")->GetVCLAction();
    try {
        menu.Execute();
        // Reached only if nothing was raised; without it a silent Execute would pass the test.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The component Actions/Broken is no IQ4XActionHandler");
    }
    // The failed run itself disabled the action, as no Update was called.
    EXPECT_FALSE(menu.GetEnabled());
}

TEST_F(FrameworkActions, AMissingArgumentsFactoryIsAnInternalError) {
    IntfPtr<TQ4XStandardComponentFactory> empty(new TQ4XStandardComponentFactory);
    empty->RegisterInstanceWithInfo("Actions", "Open", IntfPtr<IInterface>(handler.get()), "", "", nullptr);
    // Replaces the registry a second time. TearDown still restores the one saved in SetUp, since
    // that pointer is not touched here.
    CreateQ4XApplication(*empty);
    const IntfPtr<IQ4XVCLActionInfo> orphan = ActionOf("Open");
    try {
        orphan->GetVCLAction()->Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(e.Message().rfind("Internal error: Tried to find component: Services/Q4XActionArgsFactory", 0), 0u)
            << e.Message();
    }
    // The arguments are needed before the handler can run, so a missing factory means that the
    // handler is never reached.
    EXPECT_TRUE(handler->runs.empty());
}

}  // namespace
}  // namespace vessaro
