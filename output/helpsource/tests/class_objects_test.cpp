// The class and interface objects: a golden text of every query,
// enumerator and fragment over a small model, the member lists' fallbacks
// and their climb over bad ancestry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/objects/class_object.h"
#include "output/helpsource/objects/interface_object.h"
#include "output/helpsource/tests/member_model_fixture.h"
#include "output/templato/template_parts.h"

namespace vessaro {
namespace {

// Knows the component image of TB only.
class ComponentImages final : public TInterfacedObject, public IQ4RImageHandler {
public:
    // The image test uses the component queries alone, so the general image methods give plain
    // answers: names come back unchanged and no image is known.
    std::string ResolveImageFileName(const std::string& baseName) override { return baseName; }
    std::string GetImageReference(const std::string& name) override { return name; }
    bool IsKnownImage(const std::string&) override { return false; }
    std::string GetOutputImageFileName(const std::string& baseName) override { return "cmp_" + baseName + ".png"; }
    // Every request is recorded, known or not, so a test can check both which names were asked for
    // and how often. The result tells the caller whether the image exists.
    bool MarkComponentImageUsed(const std::string& name) override {
        marked += name + ";";
        return name == "TB";
    }
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
    std::string marked;
};

std::string ReadData(const std::string& name) {
    // Without the environment variable the file is looked for in "data" below the working
    // directory. A file that cannot be opened gives an empty string, so the comparison with the
    // golden text fails instead of the read throwing.
    const char* directory = std::getenv("VESSARO_TEST_DATA");
    // Binary mode keeps line ends as stored, so the comparison is byte for byte.
    std::ifstream in(std::string(directory ? directory : "data") + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ClassObjects : testing_support::MemberModelTest {
    IntfPtr<ComponentImages> images{new ComponentImages};

    // The body of this destructor runs before the image handler and the base fixture's members are
    // destroyed, so the templates go first.
    ~ClassObjects() override { engine.ClearTemplates(); }

    void PrepareFile(const std::string& file) {
        THelpSourceBinding binding = Binding(file);
        // The handler must be in the binding before Prepare; tests that query component images
        // have to load their templates through this method.
        binding.ImageHandler = images;
        engine.Prepare(binding);
    }
    // The engine must already be prepared with a file that holds the template. The class is set
    // before execution because the queries assert without one, and the output is cleared so that
    // the result holds this class's text alone.
    std::string ClassText(TOPascal_Class* type, const std::string& templateName = "ClassTopic") {
        engine.Class().SetClass(type);
        engine.ClearOutput();
        engine.RequireTemplate(templateName).Execute();
        return engine.CollectedText();
    }
    std::string InterfaceText(TOPascal_Interface* type) {
        engine.Interface().SetInterface(type);
        engine.ClearOutput();
        engine.RequireTemplate("InterfaceTopic").Execute();
        return engine.CollectedText();
    }
};

TEST_F(ClassObjects, EveryQueryEnumeratorAndFragmentOverASmallModel) {
    using V = TOPascal_Visibility;
    // One method combines several traits: private, bound to a message with its own expression, and
    // abstract. The changes to Paint and Draw below add an inherited call and a reintroduced
    // method.
    TOPascal_Method* message = AddMethod(*ta, "WMPaint", "var Msg: TMessage", V::Private, TOPascal_Binding::Message);
    message->MessageExpression = "WM_PAINT";
    message->IsAbstract = true;
    tb->FindMethodGroup("Paint")->GetFirstMethod()->Body = "begin inherited; end;";
    tb->FindMethodGroup("Draw")->GetFirstMethod()->IsReintroduced = true;
    // TB overrides Paint without a summary of its own: its row shows TA's.
    ta->FindMethodGroup("Paint")->GetOrCreateDocTags()->AddTag(
        std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", "Paints <B>it</B>."));
    tb->FindMethodGroup("Draw")->GetOrCreateDocTags()->AddTag(
        std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", "Draws."));
    // The provider is set for the golden run and taken away again once the texts are collected, so
    // the engine does not keep it afterwards.
    engine.SetEventTypeProvider(structure);
    PrepareFile(std::string(std::getenv("VESSARO_TEST_DATA")) + "/member-objects.tpl");
    std::string text;
    // The order of the types and the separator after each one, the last included, are part of the
    // golden file. A type added here needs its section at the same place there.
    for (TOPascal_Class* type : {ta, tb, tc}) text += ClassText(type) + "\n----\n";
    for (const char* name : {"IBase", "IFoo", "IHid"}) text += InterfaceText(unit->FindInterface(name)) + "\n----\n";
    engine.SetEventTypeProvider(nullptr);
    EXPECT_EQ(text, ReadData("member-objects.expected"));
    // Whatever was made current while members were enumerated has been undone by the end.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
    // On a mismatch the whole generated text is printed, which makes it possible to compare it
    // with the golden file.
    if (::testing::Test::HasFailure()) std::cout << text;

    TqsLinearizedEntries warnings;
    warnings.CollectKind(logger, LogEntryKind::UserWarning);
    // The count is asserted, not just expected, because the next check reads entry 0 and must not
    // run on an empty list.
    ASSERT_EQ(warnings.Count(), 5);
    EXPECT_EQ(warnings.GetEntry(0)->Text(),
              "Unable to find template fragment: pmeSmallHeader_MethodInCurrentInterface in template file.");
}

TEST_F(ClassObjects, WithoutFragmentsTheListsWriteTheirFixedTexts) {
    // With no fragments defined, a section header becomes "In TB" or "Derived from TA", and a
    // member becomes "template bug: Item name". Methods give two members under TB; properties give
    // three under TB and one under TA.
    PrepareWith("<Template Name=Run>[%Class.ListMethods%]|[%Class.ListProperties%]</Template>");
    engine.Class().SetClass(tb);
    engine.ClearOutput();
    engine.RequireTemplate("Run").Execute();
    // TB's Paint overrides TA's and its Color redeclares TA's: TA's section
    // keeps only Hidden, and no method at all.
    EXPECT_EQ(engine.CollectedText(),
              "In TBtemplate bug: Item nametemplate bug: Item name|"
              "In TBtemplate bug: Item nametemplate bug: Item nametemplate bug: Item name"
              "Derived from TAtemplate bug: Item name");
    TqsLinearizedEntries warnings;
    warnings.CollectKind(logger, LogEntryKind::UserWarning);
    EXPECT_EQ(warnings.Count(), 6);  // three names per kind, once per Prepare
    // The second run follows without a Prepare in between, so the lists already know that the
    // fragments are missing.
    engine.ClearOutput();
    engine.RequireTemplate("Run").Execute();
    TqsLinearizedEntries again;
    again.CollectKind(logger, LogEntryKind::UserWarning);
    // The logger still holds the first run's entries, so 6 means that the second run added none;
    // repeated lookups would have made it 12.
    EXPECT_EQ(again.Count(), 6);
}

TEST_F(ClassObjects, PrepareMakesTheListsLookTheirFragmentsUpAgain) {
    // The same template is loaded twice, first without fragments and then with them. If the lists
    // kept their failed lookups across Prepare, the second text would still be the fixed one.
    const std::string run = "<Template Name=Run>[%Class.ListEvents%]</Template>";
    PrepareWith(run, "Bare.tpl");
    EXPECT_EQ(ClassText(ta, "Run"), "In TAtemplate bug: Item name");
    PrepareWith(run + "<Template Name=pmeSmallHeader_EventInCurrentClass>[[%PMEClass.Name%]]</Template>"
                      "<Template Name=pmeEntry_EventInClass> [%PMEEvent.Name%]</Template>",
                "Fragments.tpl");
    // "[TA]" comes from the header fragment and " OnClick" from the entry fragment, so both were
    // looked up again.
    EXPECT_EQ(ClassText(ta, "Run"), "[TA] OnClick");
}

TEST_F(ClassObjects, AnAncestorCycleEndsTheMemberListWithOneWarning) {
    TOPascal_Class* first = AddClass("TFirst", "TSecond");
    TOPascal_Class* second = AddClass("TSecond", "TFirst");
    AddProperty(*first, "One", "Integer", TOPascal_Visibility::Public);
    AddProperty(*second, "Two", "Integer", TOPascal_Visibility::Public);
    // The links are set once both classes exist, since each has to point to the other.
    first->Ancestor = second;
    second->Ancestor = first;
    PrepareWith("<Template Name=Run>[%Class.ListProperties%]</Template>"
                "<Template Name=pmeSmallHeader_PropertyInCurrentClass>[[%PMEClass.Name%]]</Template>"
                "<Template Name=pmeSmallHeader_PropertyInDerivedClass>[from [%PMEClass.Name%]]</Template>"
                "<Template Name=pmeEntry_PropertyInClass> [%PMEProperty.Name%]</Template>");
    // Entries logged during the setup are dropped, so the count below covers just the execution of
    // the list.
    logger.Clear();
    // The climb goes from TFirst to TSecond and stops when it would reach TFirst again, so both
    // properties appear exactly once and neither section is lost.
    EXPECT_EQ(ClassText(first, "Run"), "[TFirst] One[from TSecond] Two");
    TqsLinearizedEntries warnings;
    warnings.CollectKind(logger, LogEntryKind::UserWarning);
    ASSERT_EQ(warnings.Count(), 1);
    // The check looks for one word, so the rest of the message can be reworded freely.
    EXPECT_NE(warnings.GetEntry(0)->Text().find("cycle"), std::string::npos);
}

TEST_F(ClassObjects, TheMemberListNamesTheUnitOfEachOwner) {
    // Two units may declare one class name: a See element of the list names
    // the unit whose class it means.
    TOPascal_Unit* widgets = AddUnit("Widgets");
    // The unit takes ownership of the new class, so the test goes on with the plain pointer that
    // AddClass returns.
    auto added = std::make_unique<TOPascal_Class>();
    added->Name = "TWidget";
    added->AncestorName = "TA";
    TOPascal_Class* widget = widgets->AddClass("TWidget", std::move(added));
    AddProperty(*widget, "Width", "Integer", TOPascal_Visibility::Public);
    // The ancestor belongs to another unit, which is what makes the unit names in the two sections
    // differ.
    widget->Ancestor = ta;
    PrepareWith("<Template Name=Run>[%Class.ListProperties%]</Template>"
                "<Template Name=pmeSmallHeader_PropertyInCurrentClass>[[%PMEClass.UnitName%].[%PMEClass.Name%]]</Template>"
                "<Template Name=pmeSmallHeader_PropertyInDerivedClass>[from [%PMEClass.UnitName%].[%PMEClass.Name%]]</Template>"
                "<Template Name=pmeEntry_PropertyInClass> [%PMEProperty.UnitName%].[%PMEProperty.ClassName%].[%PMEProperty.Name%]</Template>");
    // The inherited members carry the unit and class that declare them, Shapes.TA, and not those
    // of the class being listed. Color and Hidden both appear because TWidget redeclares neither.
    EXPECT_EQ(ClassText(widget, "Run"), "[Widgets.TWidget] Widgets.TWidget.Width[from Shapes.TA] Shapes.TA.Color Shapes.TA.Hidden");
}

TEST_F(ClassObjects, ImageQueriesAskTheImageHandler) {
    // The template asks three image queries for one class: a flag, the file name without its
    // extension, and the full file name.
    PrepareFile(scratch.Write("Image.tpl", "<Template Name=Run>[%If Class.HasImage%]yes[%Else%]no[%Endif%] "
                                           "[%Class.ImageStem%] [%Class.ImageFilename%]</Template>"));
    EXPECT_EQ(ClassText(tb, "Run"), "yes cmp_TB cmp_TB.png");
    // An unknown image leaves the stem and the file name empty, so the two blanks of the template
    // follow the "no".
    EXPECT_EQ(ClassText(ta, "Run"), "no  ");
    // Three queries per class give three records per class: the answer is asked for afresh each
    // time, even after a refusal.
    EXPECT_EQ(images->marked, "TB;TB;TB;TA;TA;TA;");
}

TEST_F(ClassObjects, QueriesWithoutAClassAssert) {
    // No class or interface is set in this test. The templates cover a text query, a boolean query
    // and a member list, which must all assert when executed.
    PrepareWith("<Template Name=Run>[%Class.AncestorName%]</Template>"
                "<Template Name=Flag>[%If Interface.HasMethods%]x[%Endif%]</Template>"
                "<Template Name=List>[%Interface.ListEvents%]</Template>");
    for (const char* name : {"Run", "Flag", "List"})
        EXPECT_THROW(engine.RequireTemplate(name).Execute(), EAssertionFailed) << name;
}

}  // namespace
}  // namespace vessaro
