/*
 * Follows the values of build variables from declaration to release. Declare puts declarations
 * into the component registry, and the initialization turns each global one into a single value
 * and each per-output one into a value for every output, calling a factory where one is declared.
 * Lookups then go either by an explicit output, where null means the global values, or by the
 * current task. The Find calls answer null for an unknown name while the Get calls throw, but an
 * output that took no part in the initialization makes both throw. Declarations have to be in the
 * registry before the initialization runs.
 */
#include "project/build_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "framework/tests/resource_package_fixture.h"
#include "project/build_task_info.h"
#include "project/build_variable_info.h"
#include "project/tests/build_fakes.h"
#include "project/tests/variables_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using BuildVariables = VariablesFixture;

TEST_F(BuildVariables, ValuesStartEmptyPerBuildAndPerOutput) {
    // Each row gives name, type, scope, factory flag, release flag and the factory instance, with
    // trailing fields left at their defaults.
    Declare({{"Count", kBuildVariableInteger, kBuildVariableGlobal},
             {"Flag", kBuildVariableBoolean, kBuildVariablePerOutput},
             {"Title", kBuildVariableString, kBuildVariablePerOutput},
             {"List", kBuildVariableObject, kBuildVariableGlobal},
             {"Structure", kBuildVariableInterface, kBuildVariablePerOutput, true, false,
              IntfPtr<IInterface>(new TInterfaceFactory)}});
    const IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({help, web});

    // A null output asks for the global values.
    const IntfPtr<IQ4XSimpleNamedValue> count = variables->GetVariableForOutput("Count", nullptr);
    EXPECT_EQ(count->GetName(), "Count");
    EXPECT_EQ(count->GetKind(), kBuildVariableInteger);
    EXPECT_EQ(count->GetAsInteger(), 0);
    EXPECT_EQ(variables->GetVariableForOutput("Flag", help.get())->GetKind(), kBuildVariableBoolean);
    EXPECT_FALSE(variables->GetVariableForOutput("Flag", help.get())->GetAsBoolean());
    EXPECT_EQ(variables->GetVariableForOutput("Title", web.get())->GetAsString(), "");
    EXPECT_EQ(variables->GetVariableForOutput("List", nullptr)->GetKind(), kBuildVariableObject);
    EXPECT_FALSE(variables->GetVariableForOutput("List", nullptr)->GetObject());

    // Every output has values of its own; global ones are seen from each output.
    variables->GetVariableForOutput("Title", help.get())->SetAsString("Help file");
    EXPECT_EQ(variables->GetVariableForOutput("Title", web.get())->GetAsString(), "");
    // Compares the value objects, not their contents: a global variable reached through an output
    // is the very same object, so a change made for one output shows in all.
    EXPECT_EQ(variables->GetVariableForOutput("Count", web.get()), count);
    const IntfPtr<IInterface> helpStructure = variables->GetVariableForOutput("Structure", help.get())->GetInterface();
    ASSERT_TRUE(helpStructure);
    // The factory is called anew for each output, so the outputs never share a structure.
    EXPECT_NE(variables->GetVariableForOutput("Structure", web.get())->GetInterface(), helpStructure);
    // Per-output values are not global.
    EXPECT_FALSE(variables->FindVariableForOutput("Title", nullptr));
    // The message ends in "(global)" for a null output and otherwise names the output searched.
    EXPECT_EQ(MessageOf([&] { variables->GetVariableForOutput("Title", nullptr); }),
              "Unable to find the Build Variable named: Title (global)");
    EXPECT_EQ(MessageOf([&] { variables->GetVariableForOutput("Missing", web.get()); }),
              "Unable to find the Build Variable named: Missing for the output named: Web");
}

TEST_F(BuildVariables, NamesAreFoundInAnyLetterCase) {
    Declare({{"TopicStructure", kBuildVariableInterface, kBuildVariableGlobal},
             {"MapFilenames", kBuildVariableString, kBuildVariablePerOutput}});
    const IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({help});
    // Lookup ignores case, but the value keeps the spelling of its declaration.
    EXPECT_EQ(variables->GetVariableForOutput("topicstructure", nullptr)->GetName(), "TopicStructure");
    EXPECT_EQ(variables->GetVariableForOutput("MAPFILENAMES", help.get())->GetName(), "MapFilenames");
}

TEST_F(BuildVariables, APerOutputValueHidesAGlobalOneOfTheSameName) {
    Declare({{"Pages", kBuildVariableString, kBuildVariableGlobal},
             {"Pages", kBuildVariableString, kBuildVariablePerOutput}});
    const IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({help});
    // These calls reach different values: with an output given, its own value is tried before the
    // global one of that name.
    variables->GetVariableForOutput("Pages", nullptr)->SetAsString("global");
    variables->GetVariableForOutput("Pages", help.get())->SetAsString("help");

    // The current task decides: per output, per build, or none.
    struct Case {
        const char* what;
        IntfPtr<IQ4RBuildProcess_TaskForOutput> task;
        const char* seen;
    };
    // A task without an output and no task at all both lead to the global value.
    const Case cases[] = {
        {"per-output task", IntfPtr<IQ4RBuildProcess_TaskForOutput>(new TFakeTaskForOutput(help, kInvokeForEachOutput)),
         "help"},
        {"per-build task", IntfPtr<IQ4RBuildProcess_TaskForOutput>(new TFakeTaskForOutput(nullptr, kInvokeForEachBuild)),
         "global"},
        {"no task", nullptr, "global"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        variables->SetCurrentTask(c.task);
        EXPECT_EQ(variables->GetCurrentTask(), c.task);
        EXPECT_EQ(variables->GetVariable("pages")->GetAsString(), c.seen);
        EXPECT_EQ(variables->FindVariable("Pages")->GetAsString(), c.seen);
        EXPECT_FALSE(variables->FindVariable("Missing"));
    }
    // The loop ends with no task set, so a per-output task is needed here to have the output's
    // name in the message.
    variables->SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput>(new TFakeTaskForOutput(help, 1)));
    EXPECT_EQ(MessageOf([&] { variables->GetVariable("Missing"); }),
              "Unable to find the Build Variable named: Missing for the output named: Help");
}

TEST_F(BuildVariables, ABuildWithoutOutputsHasOnlyGlobalValues) {
    Declare({{"Count", kBuildVariableInteger, kBuildVariableGlobal},
             {"Pages", kBuildVariableString, kBuildVariablePerOutput}});
    const IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({});
    EXPECT_TRUE(variables->FindVariableForOutput("Count", nullptr));
    const std::string missing =
        "Internal error: Unable to find VariablesForOutput for the output named: Web\r\n\r\n"
        "Context: TQ4RBuildProcess_Variables.MustFindVariablesForOutputFor\r\n\r\n"
        "Please notice support if this message is unexpected.";
    // Even the Find call throws, and even for a global variable: an output that was not
    // initialized is an internal error, not a missing variable.
    EXPECT_EQ(MessageOf([&] { variables->FindVariableForOutput("Count", web.get()); }), missing);
    EXPECT_EQ(MessageOf([&] { variables->GetVariableForOutput("Pages", web.get()); }), missing);
}

TEST_F(BuildVariables, AnOutputIsRecognisedByItsID) {
    Declare({{"Pages", kBuildVariableString, kBuildVariablePerOutput}});
    const IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({help});
    variables->GetVariableForOutput("Pages", help.get())->SetAsString("help");
    // Another object under another name still reaches the values of help, because its ID is the
    // same.
    TFakeOutput renamedCopy("Renamed", 1);
    EXPECT_EQ(variables->GetVariableForOutput("Pages", &renamedCopy)->GetAsString(), "help");
}

// Separates two failures. An instance that offers no fitting factory raises EMissingValueFactory
// with the bare text; a factory that raises, or an instance that cannot be had, gives another
// exception whose text adds the underlying message after "Problem:".
TEST_F(BuildVariables, AFactoryThatIsMissingOrRaisesFailsTheInitialization) {
    // The object factory wants a counter to report to; its value plays no part in this test.
    int unused = 0;
    const std::string missing =
        "The Build Variable component named: BuildProcess/Variables/Var is declared to have a object or interface "
        "value factory, but doesn't seem to have one. This is either an internal Q4R error, or an error in the addin "
        "having declared this variable.";
    struct Case {
        const char* what;
        std::uint8_t type;
        IntfPtr<IInterface> instance;
        std::string message;
        bool missingFactory;
    };
    const Case cases[] = {
        {"object, no factory", kBuildVariableObject, IntfPtr<IInterface>(new TQ4XStrings), missing, true},
        {"interface, object factory only", kBuildVariableInterface, IntfPtr<IInterface>(new TObjectFactory(unused)),
         missing, true},
        {"object, raising", kBuildVariableObject, IntfPtr<IInterface>(new TRaisingFactory<Exception>),
         missing + "\r\n\r\nProblem: \r\ndisk full", false},
        {"interface, raising", kBuildVariableInterface, IntfPtr<IInterface>(new TRaisingFactory<EFileError>),
         missing + "\r\n\r\nProblem: \r\ndisk full", false},
        {"no instance at all", kBuildVariableObject, nullptr,
         missing + "\r\n\r\nProblem: \r\nUnable to activate component: BuildProcess/Variables/Var because it has no "
                   "associated package. Probably some other component assumed this component exists.",
         false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case declares the same name Var with a different instance, so it starts with a
        // fresh component factory.
        factory = IntfPtr<TQ4XStandardComponentFactory>(new TQ4XStandardComponentFactory);
        Declare({{"Var", c.type, kBuildVariablePerOutput, true, false, c.instance}});
        const IntfPtr<TQ4RBuildProcess_Variables> variables(new TQ4RBuildProcess_Variables);
        const IntfPtr<TFakeOutputs> outputs(new TFakeOutputs({help}));
        // The handler that runs tells which failure occurred: missingFactory has to be true in the
        // first and false in the second. Other exception types would end the test.
        try {
            variables->InitializeVariables(outputs.get());
            ADD_FAILURE() << "no exception";
        } catch (const EMissingValueFactory& e) {
            EXPECT_TRUE(c.missingFactory);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.missingFactory);
            EXPECT_EQ(e.Message(), c.message);
        }
        // Drops this case's Var together with its registry, so that the next Declare does not meet
        // it.
        TheComponentRegistry() = nullptr;
    }
}

TEST_F(BuildVariables, ASilentAbortOfAFactoryPassesUnchanged) {
    // EAbort is the exception that ends work without a message. Wrapping it in a "Problem:" text,
    // as happens to the other exceptions a factory raises, would turn a quiet stop into a reported
    // error.
    Declare({{"Var", kBuildVariableInterface, kBuildVariableGlobal, true, false,
              IntfPtr<IInterface>(new TRaisingFactory<EAbort>)}});
    EXPECT_THROW(Initialized({}), EAbort);
}

TEST_F(BuildVariables, AFactoryFlagMeansNothingForPlainValues) {
    // Flagged as having a factory but given no instance. For an object that combination fails the
    // initialization; an integer ignores the flag and starts at 0.
    Declare({{"Count", kBuildVariableInteger, kBuildVariableGlobal, true}});
    EXPECT_EQ(Initialized({})->GetVariableForOutput("Count", nullptr)->GetAsInteger(), 0);
}

TEST_F(BuildVariables, AVariableWithoutDeclarationFailsTheInitializationNamingIt) {
    Declare({{"Count", kBuildVariableInteger, kBuildVariableGlobal}});
    // Added straight to the registry with no info behind it, after Declare has filled that
    // registry. The initialization walks the whole category, so it meets the component and stops
    // instead of skipping it.
    TheComponentRegistry()->FindOrAddComponent("BuildProcess/Variables", "Stray", nullptr);
    EXPECT_EQ(MessageOf([&] { Initialized({help}); }),
              "The Build Variable component named: BuildProcess/Variables/Stray has no declaration: no "
              "buildvariables resource declares it.");
}

// Both factories report to the same counter, so freed counts owned and kept objects together,
// while created is counted by each factory for itself.
TEST_F(BuildVariables, ObjectsDeclaredWithReleaseAreFreedExactlyOnce) {
    int freed = 0;
    const IntfPtr<TObjectFactory> owned(new TObjectFactory(freed));
    const IntfPtr<TObjectFactory> kept(new TObjectFactory(freed));
    Declare({{"GlobalOwned", kBuildVariableObject, kBuildVariableGlobal, true, true, IntfPtr<IInterface>(owned.get())},
             {"PerOutputOwned", kBuildVariableObject, kBuildVariablePerOutput, true, true,
              IntfPtr<IInterface>(owned.get())},
             {"Kept", kBuildVariableObject, kBuildVariablePerOutput, true, false, IntfPtr<IInterface>(kept.get())},
             {"Structure", kBuildVariableInterface, kBuildVariablePerOutput, true, false,
              IntfPtr<IInterface>(new TInterfaceFactory)}});
    IntfPtr<TQ4RBuildProcess_Variables> variables = Initialized({help, web});
    // One global object and one for each of the two outputs: 1 + 2 = 3. The Kept objects come from
    // the other factory.
    EXPECT_EQ(owned->created, 3);
    // These values are held beyond the second initialization to show that they are emptied, not
    // just dropped from the store.
    const IntfPtr<IQ4XSimpleNamedValue> perOutput = variables->GetVariableForOutput("PerOutputOwned", help.get());
    const IntfPtr<IQ4XSimpleNamedValue> structure = variables->GetVariableForOutput("Structure", web.get());
    // Plain pointers, because nothing else will free these objects; the test deletes them at the
    // end.
    std::vector<TObject*> keptObjects;
    for (const IntfPtr<IQ4ROutput>& output : {help, web})
        keptObjects.push_back(variables->GetVariableForOutput("Kept", output.get())->GetObject());

    // A second initialization releases what the first one made.
    variables->InitializeVariables(IntfPtr<TFakeOutputs>(new TFakeOutputs({help})).get());
    // The three owned objects of the first round are gone. The two Kept ones are not counted, as
    // they were declared without release.
    EXPECT_EQ(freed, 3);
    EXPECT_FALSE(perOutput->GetObject());
    EXPECT_FALSE(structure->GetInterface());
    // The second round has a single output, so it makes one global and one per-output object: 3 +
    // 2 = 5.
    EXPECT_EQ(owned->created, 5);
    // The second initialization made a third Kept object, which the test has to delete as well.
    keptObjects.push_back(variables->GetVariableForOutput("Kept", help.get())->GetObject());

    // Frees the per-output object and leaves the global one, so the counter goes from 3 to 4.
    // Global values have to stay readable after this call, and repeating it frees nothing more.
    variables->ReleaseVariables();
    EXPECT_EQ(freed, 4);
    variables->ReleaseVariables();
    EXPECT_EQ(freed, 4);
    EXPECT_NE(variables->FindVariableForOutput("GlobalOwned", nullptr)->GetObject(), nullptr);
    // Dropping the store itself finally frees the global object, the fifth.
    variables.reset();
    EXPECT_EQ(freed, 5);

    // Objects declared without Release stay with whoever made them.
    for (TObject* object : keptObjects) delete object;
    // Three deletions on top of five. A higher or lower number would mean that the store had
    // touched a Kept object or missed an owned one.
    EXPECT_EQ(freed, 8);
}

}  // namespace
