/*
 * Checks a parameter collection: how it is read from markup, searched, changed, emptied and joined
 * with another. Before each test the fixture reads the same four parameters from a small document
 * in memory. Most tests then compare the whole collection through Listed, so that order, spelling
 * and the long flag are checked together with the values. Failures are compared by message through
 * ErrorOf or by exception type. Names are matched without regard to case, and a repeated name
 * means its first entry.
 */
#include "framework/components/parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/parameters_reading.h"
#include "framework/tests/action_documents.h"

namespace vessaro {
namespace {

using testing_support::LoadActionTestsText;
using testing_support::NamedChild;

// name=value, with "*" after the name of a long parameter.
std::vector<std::string> Listed(IqsParameters& parameters) {
    // One string per parameter lets a failed comparison show the whole collection at once, in its
    // stored order.
    std::vector<std::string> listed;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const IntfPtr<IqsParameter> p = parameters.GetItem(i);
        listed.push_back(p->GetName() + (p->GetIsLong() ? "*" : "") + "=" + p->GetValue());
    }
    return listed;
}

// Turns the message of a thrown Exception into a value that can be compared. A call that does not
// throw gives "no exception", so the comparison fails with a readable text. Exceptions of other
// types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

// The LongParam's content as written: the test schema's element types ask
// for line breaks around B and Br, but none goes beside text.
const std::string kIntroValue = "Some <B>bold</B> text<Br/>";
const std::string kIntro = "Intro*=" + kIntroValue;

// The Note between the parameters must add no entry, and the lower-case param element must be read
// like Param. "mode" repeats "Mode" in other case to test which of the two a look-up takes, and
// "maybe" is there as a value that is no boolean.
const char* const kParamsDocument =
    "<QSActionTests><Params Name=\"Build\">\n"
    "  <Param Name=\"Mode\" Value=\"abc\"/>\n"
    "  <Note>passed over</Note>\n"
    "  <LongParam Name=\"Intro\">Some <B>bold</B> text<Br/></LongParam>\n"
    "  <param Name=\"mode\" Value=\"second\"/>\n"
    "  <Param Name=\"Flag\" Value=\"maybe\"/>\n"
    "</Params></QSActionTests>";

class Parameters : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so a document that did not
    // load is never dereferenced.
    void SetUp() override {
        document = LoadActionTestsText(kParamsDocument);
        ASSERT_TRUE(document);
        L1SGML_ReadParameterCollection(NamedChild(*document, "Params", "Build"), parameters.get());
    }

    // Kept beyond SetUp because some tests read the same Params element again.
    IntfPtr<IqsQ4RMLDocument> document;
    IntfPtr<IqsParameters> parameters{new TqsParameters};
};

TEST_F(Parameters, ReadsEveryParamAndLongParamInOrder) {
    EXPECT_EQ(Listed(*parameters), (std::vector<std::string>{"Mode=abc", kIntro,
                                                             "mode=second", "Flag=maybe"}));
    // Look-ups find the first of a repeated name, ignoring case.
    EXPECT_EQ(parameters->Find("MODE")->GetValue(), "abc");
    EXPECT_EQ(parameters->GetValueDef("mode", "none"), "abc");
    EXPECT_EQ(parameters->GetValueDef("Absent", "none"), "none");
    EXPECT_TRUE(parameters->Contains("intro"));
    EXPECT_EQ(parameters->Find("Absent"), nullptr);
}

// Values are compared without regard to case: setting Mode to "ABC" over "abc" returns false and
// leaves "abc". Setting "mode" to "xyz" changes the first entry, keeps its spelling "Mode" and
// leaves "mode=second" alone. The long flag counts only for a new entry: Mode stays short although
// true is passed, Intro stays long although false is passed, and New is appended as long.
TEST_F(Parameters, SetValueChangesOnlyADifferentValue) {
    struct Case {
        std::string name, value;
        bool isLong, changed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"Mode", "ABC", false, false, {"Mode=abc", kIntro, "mode=second", "Flag=maybe"}},
        {"mode", "xyz", true, true, {"Mode=xyz", kIntro, "mode=second", "Flag=maybe"}},
        {"Intro", "short", false, true, {"Mode=abc", "Intro*=short", "mode=second", "Flag=maybe"}},
        {"New", "v", true, true,
         {"Mode=abc", kIntro, "mode=second", "Flag=maybe", "New*=v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.value);
        // Each case starts again from the four parameters of the document, so the change made by
        // one case cannot reach the next.
        parameters->Clear();
        L1SGML_ReadParameterCollection(NamedChild(*document, "Params", "Build"), parameters.get());
        EXPECT_EQ(parameters->SetValue(c.name, c.value, c.isLong), c.changed);
        EXPECT_EQ(Listed(*parameters), c.after);
    }
}

TEST_F(Parameters, BooleansAreReadStrictly) {
    parameters->Clear();
    EXPECT_TRUE(parameters->SetBoolean("On", true));
    // The value is already Yes, so nothing changes and the result is false.
    EXPECT_FALSE(parameters->SetBoolean("On", true));
    EXPECT_TRUE(parameters->SetBoolean("Off", false));
    parameters->AddNew("One", "1", false);
    parameters->AddNew("Flag", "maybe", false);
    EXPECT_EQ(Listed(*parameters), (std::vector<std::string>{"On=Yes", "Off=No", "One=1", "Flag=maybe"}));
    EXPECT_TRUE(parameters->GetBooleanDef("on", false));
    EXPECT_FALSE(parameters->GetBooleanDef("Off", true));
    EXPECT_TRUE(parameters->GetBooleanDef("One", false));
    EXPECT_TRUE(parameters->GetBooleanDef("Absent", true));
    EXPECT_FALSE(parameters->GetBooleanDef("Absent", false));
    // The default stands in for an absent parameter, not for an unreadable value: "maybe" raises
    // an error even though a default is given.
    EXPECT_EQ(ErrorOf([&] { parameters->GetBooleanDef("Flag", true); }), "Couldn't cast maybe to boolean.");
    // Asking for Absent twice has not added an entry.
    EXPECT_EQ(parameters->GetCount(), 4);
}

TEST_F(Parameters, MustFindNamesTheMissingParameter) {
    // The parameter found keeps its own spelling, whatever the case of the name asked for.
    EXPECT_EQ(parameters->MustFind("intro")->GetName(), "Intro");
    EXPECT_EQ(ErrorOf([&] { parameters->MustFind("Target"); }),
              "Parameter collection doesn't contain requested parameter with name: Target");
}

TEST_F(Parameters, RemoveAndDeleteTakeTheFirstOfAName) {
    // Removing "Mode=abc" makes "mode=second" the first match. The list is then Intro, mode, Flag,
    // so Delete(0) below takes Intro.
    EXPECT_TRUE(parameters->Remove("MODE"));
    EXPECT_EQ(parameters->GetValueDef("Mode", ""), "second");
    EXPECT_FALSE(parameters->Remove("Absent"));
    parameters->Delete(0);
    EXPECT_EQ(Listed(*parameters), (std::vector<std::string>{"mode=second", "Flag=maybe"}));
    // Two entries are left, so index 5 is out of range.
    EXPECT_THROW(parameters->Delete(5), EListError);
}

TEST_F(Parameters, AddAllSharesOrCopies) {
    IntfPtr<IqsParameters> shared(new TqsParameters);
    IntfPtr<IqsParameters> copied(new TqsParameters);
    // With false the two collections hold the same parameter objects, so a change made through one
    // shows in the other. With true the new collection gets objects of its own, which keep their
    // values and long flags.
    shared->AddAll(parameters.get(), false);
    copied->AddAll(parameters.get(), true);
    EXPECT_EQ(Listed(*copied), Listed(*parameters));

    shared->SetValue("Intro", "changed", false);
    EXPECT_EQ(parameters->GetValueDef("Intro", ""), "changed");
    EXPECT_EQ(copied->GetValueDef("Intro", ""), kIntroValue);
    EXPECT_TRUE(copied->Find("Intro")->GetIsLong());

    // A parameter added on its own goes under its name at the time of adding.
    IntfPtr<IqsParameter> single(new TqsParameter("Before", "x", false));
    shared->Add(single);
    // Renaming the object does not move its entry: the collection still answers to "Before" and
    // does not know "After".
    single->SetName("After");
    EXPECT_TRUE(shared->Contains("Before"));
    EXPECT_FALSE(shared->Contains("After"));

    // Adding a collection to itself doubles it once.
    copied->AddAll(copied.get(), false);
    // Four entries become eight. The entries appended on the way must not be visited again, or the
    // loop would not end.
    EXPECT_EQ(copied->GetCount(), 8);
}

// A null parameter, source collection, element or target collection is reported as an assertion
// failure.
TEST_F(Parameters, NilArgumentsAreAssertionFailures) {
    EXPECT_THROW(parameters->Add(nullptr), EAssertionFailed);
    EXPECT_THROW(parameters->AddAll(nullptr, true), EAssertionFailed);
    EXPECT_THROW(L1SGML_ReadParameterCollection(nullptr, parameters.get()), EAssertionFailed);
    EXPECT_THROW(L1SGML_ReadParameterCollection(NamedChild(*document, "Params", "Build"), nullptr), EAssertionFailed);
}

}  // namespace
}  // namespace vessaro
