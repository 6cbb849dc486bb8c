// The queries of documented declarations, "BaseObject" and the doc-tag
// objects, through a stand-in declaration object.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/doc_tag_objects.h"
#include "output/helpsource/documented_object_base.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_declarations.h"

namespace vessaro {
namespace {

using testing_support::HelpSourceTest;

// A method Foo of class TBar, as far as these queries need one.
class TestMethodObject final : public TQ4R_TemplatoObject_Base {
public:
    std::string ClassName() const override { return "TestMethodObject"; }
    std::string GetName() const override { return "Foo"; }
    std::string GetUnitName() const override { return "Bars"; }
    // The prefix is the middle part of the example topic id: "ex_", then "m_TBar", then "_" and
    // the name give "ex_m_TBar_Foo".
    std::string ExampleTopicPrefix() const override { return "m_TBar"; }
};

// A declaration object that overrides nothing it may leave out.
class BareObject final : public TQ4R_TemplatoObject_Base {
public:
    // The class name is part of the logged bug text, by which MissingOverridesGiveBugTextsOrRaise
    // recognises the object.
    std::string ClassName() const override { return "BareObject"; }
    std::string GetUnitName() const override { return {}; }
};

// The method object is a member of this fixture and so is destroyed before the engine of the base
// fixture; the destructor clears the templates while both still exist. The tests fill the
// declaration's tags first and then call Run, which reads them through the method object.
struct DocumentedObjects : HelpSourceTest {
    TestMethodObject method;
    TOPascal_Constant declaration;

    void SetUp() override {
        HelpSourceTest::SetUp();
        // Templates reach the object under this name, as in [%TestMethod.Summary%].
        engine.RegisterObjectInstance("TestMethod", &method);
    }
    // The templates refer to the method object, which goes first.
    ~DocumentedObjects() override { engine.ClearTemplates(); }

    TJavaDocTags& Tags() { return *declaration.GetOrCreateDocTags(); }
    void AddTag(TJavaDocTagType type, const std::string& name, const std::string& content) {
        Tags().AddTag(std::make_unique<TJavaDocTag>(type, name, content));
    }
    // Runs the template text once with the method's declaration current,
    // and the object given current in "BaseObject" (Prepare resets it).
    std::string Run(const std::string& text, TQ4R_TemplatoObject_Base* baseObject = nullptr) {
        method.SetDocObject(&declaration);
        const std::string file = scratch.Write("Run.tpl", "<Template Name=Run>" + text + "</Template>" + extra);
        engine.ClearTemplates();
        engine.Prepare(Binding(file));
        // Set a second time because Prepare lies between, and Prepare makes objects forget their
        // current items.
        method.SetDocObject(&declaration);
        // The scope has to stay alive until the template has run. When Run returns it puts back
        // the former current object, which after Prepare is none.
        const TBaseObjectScope current(engine.BaseObject(), baseObject);
        // Without this the collected text could still hold the output of an earlier Run in the
        // same test.
        engine.ClearOutput();
        engine.RequireTemplate("Run").Execute();
        return engine.CollectedText();
    }
    // Further templates, written to the file behind "Run", for the enumerations to call. A test
    // sets them before it calls Run.
    std::string extra;
};

// With a summary of 10 characters, a description of 12 is only 2 longer and does not count as
// additional information, while one of 13 is 3 longer and does.
TEST_F(DocumentedObjects, AdditionalInfoNeedsADescriptionLongerThanTheSummaryByThree) {
    struct Case {
        std::string description;
        bool expected;
    } const cases[] = {{std::string(12, 'd'), false}, {std::string(13, 'd'), true}};
    for (const Case& c : cases) {
        // Drops the tags of the case before, so that each case has exactly one summary and one
        // description.
        Tags().Clear();
        AddTag(TJavaDocTagType::Summary, "", std::string(10, 's'));
        AddTag(TJavaDocTagType::Desc, "", c.description);
        EXPECT_EQ(Run("[%If TestMethod.HasAdditionalInfo%]yes[%Else%]no[%Endif%]"), c.expected ? "yes" : "no")
            << c.description.size();
    }
    AddTag(TJavaDocTagType::Exception, "EFoo", "when foo");
    EXPECT_EQ(Run("[%If TestMethod.HasAdditionalInfo%]yes[%Else%]no[%Endif%]"), "yes");
}

// Index counts from 1, yet the first and third examples are the even ones, so IsEven follows a
// position counted from 0. Titles lose the blanks around them, "  First  " becoming "First", and
// an example with an empty title stays in the list and merely reports that it has none.
TEST_F(DocumentedObjects, ExamplesAreNumberedAndAlternate) {
    AddTag(TJavaDocTagType::Example, "  First  ", "a");
    AddTag(TJavaDocTagType::Example, "", "b");
    AddTag(TJavaDocTagType::Example, "Third", "c");
    extra = "<Template Name=Ex>[%Example.Index%]:[%Example.Content%]:[%Example.Title%]:"
            "[%If Example.HasTitle%]t[%Endif%]:[%If Example.IsEven%]even[%Else%]odd[%Endif%];</Template>";
    EXPECT_EQ(Run("[%If TestMethod.HasMoreThanOneExample%]many [%Endif%][%TestMethod.EnumExamples >> Ex%]"),
              "many 1:a:First:t:even;2:b:::odd;3:c:Third:t:even;");
}

// Texts without a tag come out empty and an enumeration without tags prints nothing. The
// Deprecated tag counts by being there: its content is empty, so the declaration is deprecated
// while the explanation between the parentheses is blank. One author is not enough for
// HasMultipleAuthors, which leaves "s" as the only letter at the end.
TEST_F(DocumentedObjects, TagTextsAndTheirAbsence) {
    AddTag(TJavaDocTagType::Summary, "", "Short.");
    AddTag(TJavaDocTagType::Deprecated, "", "");
    AddTag(TJavaDocTagType::Param, "A", "the a");
    AddTag(TJavaDocTagType::Author, "", "Ann");
    extra = "<Template Name=P>[%DocumentedParameter.Name%]=[%DocumentedParameter.Description%]</Template>"
            "<Template Name=A>[%Author.Name%]</Template>";
    EXPECT_EQ(Run("[%TestMethod.Name%]|[%TestMethod.Summary%]|[%TestMethod.Description%]|[%TestMethod.DocumentedResult%]|"
                  "[%If TestMethod.IsDeprecated%]deprecated[%Endif%]([%TestMethod.DeprecatedExplanation%])|"
                  "[%TestMethod.EnumDocumentedParameters >> P%]|[%TestMethod.EnumAuthors >> A%]|[%TestMethod.EnumBugs >> A%]|"
                  "[%If TestMethod.HasSummary%]s[%Endif%][%If TestMethod.HasDescription%]d[%Endif%]"
                  "[%If TestMethod.HasMultipleAuthors%]m[%Endif%]"),
              "Foo|Short.|||deprecated()|A=the a|Ann||s");
    // With the tags cleared, the hint on the declaration alone must be enough to make it
    // deprecated.
    declaration.DeprecatedHint = true;
    Tags().Clear();
    EXPECT_EQ(Run("[%If TestMethod.IsDeprecated%]deprecated[%Endif%]"), "deprecated");
}

TEST_F(DocumentedObjects, ExampleTopicIdsTakeTheKindOfTheCurrentBaseObject) {
    EXPECT_EQ(Run("[%TestMethod.ExampleTopicID%]", &method), "ex_m_TBar_Foo");
}

TEST_F(DocumentedObjects, BaseObjectForwardsToItsCurrentObject) {
    AddTag(TJavaDocTagType::Summary, "", "Short.");
    AddTag(TJavaDocTagType::Bug, "", "b1");
    AddTag(TJavaDocTagType::Bug, "", "b2");
    extra = "<Template Name=B>[%Bug.Description%][%If BaseObject.IsEven%]+[%Endif%];</Template>";
    // The flag is set on the method, not on the bugs. Both bug rows therefore print "+", which
    // shows that BaseObject.IsEven answers for the current object and not for the row being
    // written.
    method.SetIsEven(true);
    EXPECT_EQ(Run("[%BaseObject.Name%] [%BaseObject.Summary%] [%If BaseObject.HasBugs%]bugs[%Endif%] "
                  "[%BaseObject.EnumBugs >> B%]",
                  &method),
              "Foo Short. bugs b1+;b2+;");
    // Run's scope has ended by now, so the method is no longer current.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
}

TEST_F(DocumentedObjects, BaseObjectWithoutCurrentAnswersNothingAndWarnsForSomeQueries) {
    // The outer brackets are plain text around an empty name. Naming Run itself as the row
    // template does no harm, because without a current object the enumeration has no rows and
    // never calls it.
    EXPECT_EQ(Run("[[%BaseObject.Name%]][%If BaseObject.HasSummary%]s[%Endif%][%If BaseObject.HasCustomID%]c[%Endif%]"
                  "[%BaseObject.ExampleTopicID%][%BaseObject.EnumBugs >> Run%]"),
              "[]");
    TqsLinearizedEntries warnings;
    warnings.CollectKind(logger, LogEntryKind::DevWarning);
    // Name, HasCustomID and EnumBugs stay silent; only HasSummary and ExampleTopicID warn, in the
    // order the template asks. The count is asserted, not just expected, because the entries are
    // then read by index.
    ASSERT_EQ(warnings.Count(), 2);
    EXPECT_EQ(warnings.GetEntry(0)->Text(), "No base object in templato base wrapper (HasSummary)");
    EXPECT_EQ(warnings.GetEntry(1)->Text(), "No base object in templato base wrapper (ExecuteExampleTopicID)");
}

TEST_F(DocumentedObjects, PrepareLeavesBaseObjectWithoutCurrent) {
    PrepareWith("<Template Name=T>x</Template>");
    engine.BaseObject().SetCurrent(&method);
    PrepareWith("<Template Name=T>x</Template>");
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
}

TEST_F(DocumentedObjects, MissingOverridesGiveBugTextsOrRaise) {
    BareObject bare;
    // This object is not registered with the engine as the method object is, so it is given its
    // engine by hand.
    bare.SetEngine(&engine);
    EXPECT_EQ(bare.GetTopicID(), "Q4R BUG!: TopicID");
    EXPECT_EQ(bare.GetTopicURL(), "Q4R BUG!: TopicURL");
    TqsLinearizedEntries bugs;
    bugs.CollectKind(logger, LogEntryKind::Bug);
    ASSERT_EQ(bugs.Count(), 2);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // how the message begins and leaves the rest of it open.
    EXPECT_EQ(bugs.GetEntry(0)->Text().rfind("GetTopicID method not implemented in class: BareObject", 0), 0u);
    EXPECT_THROW(bare.GetName(), Exception);
    EXPECT_FALSE(bare.IsOverloaded());
}

// The bug tag fits none of the four objects, and each must raise an assertion instead of taking
// it. The enum value object then gets a tag of its own type and shows that a fitting tag is
// accepted.
TEST_F(DocumentedObjects, ADocTagObjectRefusesATagOfAnotherType) {
    const TJavaDocTag bug(TJavaDocTagType::Bug, "", "b");
    EXPECT_THROW(engine.DocumentedParameter().SetFromTag(bug, 1), EAssertionFailed);
    EXPECT_THROW(engine.Constraint().SetFromTag(bug, 1), EAssertionFailed);
    EXPECT_THROW(engine.Author().SetFromTag(bug, 1), EAssertionFailed);
    EXPECT_THROW(engine.Example().SetFromTag(bug, 1), EAssertionFailed);
    const TJavaDocTag enumValue(TJavaDocTagType::Enum, "clRed", "red");
    engine.DocumentedEnumValue().SetFromTag(enumValue, 1);
    EXPECT_EQ(engine.DocumentedEnumValue().GetName(), "clRed");
}

}  // namespace
}  // namespace vessaro
