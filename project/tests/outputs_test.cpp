// Outputs of a project and their engine settings: the directory layout,
// file and template names, properties, names and change reporting.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_interfaces.h"
#include "project/output_formats_loader.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/output_formats_loader.h"
#include "project/outputs/output.h"
#include "project/tests/outputs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Adds nothing to OutputsFixture. The derived name puts these tests into a suite of their own,
// while the project, the outputs collection and the scratch folder they work on come from the base
// class.
class Outputs : public OutputsFixture {};

// Records the user warnings logged.
class WarningsLogger final : public TqsBaseLogger {
public:
    // Keeps user warnings and drops the other kinds of entry, so a test can compare the whole list
    // with what it expects and ordinary log output does not disturb it.
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// Compares the complete list, so adding, removing or reordering an engine fails here. The names
// are the same strings that the tests pass to Add to choose an engine.
TEST_F(Outputs, TheEnginesAreRegisteredInOrderAndAvailable) {
    const IntfPtr<IQ4XComponents> engines = Registry().MustFindCategory(kOutputEnginesCategory)->GetComponents();
    std::vector<std::string> names;
    for (int i = 0; i < engines->GetCount(); ++i) {
        names.push_back(engines->GetItem(i)->GetName());
        EXPECT_TRUE(engines->GetItem(i)->IsAvailable()) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Unknown", "WinHelp", "PlainHTML", "HTMLHelp"}));
}

// Adds an output named "Out" for each engine in turn and compares the paths it answers. The
// project is called "Lib", which gives the files their base name, and the output name gives the
// directory.
TEST_F(Outputs, TheFilesOfEachEngineLieBelowTheOutputDirectory) {
    const std::string p = ProjectDirectory();
    // An empty helpProject marks an engine without a help project file. For PlainHTML the help
    // file and the contents file are the same page, and both lie one level deeper, in html/.
    struct Case {
        const char* engine;
        std::string help, contents, images, helpProject;
    } cases[] = {
        {"WinHelp", p + "Out/Lib.hlp", p + "Out/Lib.cnt", p + "Out/images/", p + "Out/Lib.hpj"},
        {"HTMLHelp", p + "Out/Lib.chm", p + "Out/Lib.hhc", p + "Out/images/", p + "Out/Lib.hhp"},
        {"PlainHTML", p + "Out/html/Lib_toc.htm", p + "Out/html/Lib_toc.htm", p + "Out/html/images/", ""},
    };
    for (const Case& c : cases) {
        const IntfPtr<IQ4ROutput> output = Add("Out", c.engine);
        IQ4ROutputEngineSettings& settings = *output->GetEngineSettings();
        EXPECT_EQ(settings.GetEngineName(), c.engine);
        // The output directory, the cache directory and the run-time database do not depend on the
        // engine. Even PlainHTML, whose pages go to Out/html/, has Lib.q4r directly in Out/.
        EXPECT_EQ(settings.GetOutputDirectory(), p + "Out/") << c.engine;
        EXPECT_EQ(settings.GetOutputCacheDirectory(), p + "LocalCache/Out/") << c.engine;
        EXPECT_EQ(settings.GetRunTimeDatabaseFileName(), p + "Out/Lib.q4r") << c.engine;
        // The settings and the output can differ here. For PlainHTML the settings answer
        // Lib_toc.htm, while the output answers an empty name.
        EXPECT_EQ(settings.GetHelpFileName(), c.help) << c.engine;
        // The output asks only engines that have a help file.
        EXPECT_EQ(output->GetHelpFileName(), c.helpProject.empty() ? "" : c.help) << c.engine;
        EXPECT_EQ(settings.GetContentsFileName(), c.contents) << c.engine;
        EXPECT_EQ(settings.GetImagesDirectory(), c.images) << c.engine;
        EXPECT_EQ(output->GetHelpProjectFileName(), c.helpProject) << c.engine;
        // Takes the output out of the collection before the next engine uses the name "Out" again.
        // The local pointer still holds the object, so DeepRelease can be called on it after the
        // removal.
        outputs->Remove(output.get());
        output->DeepRelease();
    }
}

// The engine-specific names sit behind extra interfaces, and Supports yields an empty pointer when
// the settings lack one. WinHelp settings therefore offer the RTF interface but not the HTML one,
// and HTMLHelp settings the reverse.
TEST_F(Outputs, EachFamilyAnswersItsOwnNames) {
    const std::string p = ProjectDirectory();
    const IntfPtr<IQ4ROutput> winHelp = Add("Out", "WinHelp");
    const auto rtf = Supports<IQ4ROutputEngineSettings_RTFOutput>(winHelp->GetEngineSettings().get());
    // An ASSERT and not an EXPECT, because the test has to end here if the interface is absent:
    // the next line calls through the pointer.
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->GetRTFDirectory(), p + "LocalCache/Out/rtf/");
    const auto winHelpSettings = Supports<IQ4ROutputEngineSettings_WinHelp>(winHelp->GetEngineSettings().get());
    ASSERT_TRUE(winHelpSettings);
    EXPECT_EQ(winHelpSettings->GetKeywordFileName(), p + "Out/Lib.KWF");
    EXPECT_FALSE(Supports<IQ4ROutputEngineSettings_HTMLOutput>(winHelp->GetEngineSettings().get()));

    const IntfPtr<IQ4ROutput> htmlHelp = Add("Chm", "HTMLHelp");
    const auto chm = Supports<IQ4ROutputEngineSettings_HTMLHelp>(htmlHelp->GetEngineSettings().get());
    ASSERT_TRUE(chm);
    EXPECT_EQ(chm->GetHTMLDirectory(), p + "Chm/");
    EXPECT_EQ(chm->GetCompilerLogFileName(), p + "Chm/Lib_htmlhelp.log");
    EXPECT_FALSE(Supports<IQ4ROutputEngineSettings_RTFOutput>(htmlHelp->GetEngineSettings().get()));
    const auto maps = Supports<IQ4ROutputEngineSettings_HelpFile>(htmlHelp->GetEngineSettings().get());
    ASSERT_TRUE(maps);
    // Nothing in this test names a maps directory, and the path is then a lone separator, not the
    // output directory.
    EXPECT_EQ(maps->GetMapsDirectoryPath(), "/");
    // A stored help project file names every file derived from it.
    chm->SetHHPFilename("Help/Book.hhp");
    // The stored name is relative to the project's folder, not to the output directory, so "Chm/"
    // no longer appears. "Help/Book.hhp" gives Help/Book.chm and Help/Book.hhc by a change of
    // extension.
    EXPECT_EQ(chm->GetCHMFileName(), p + "Help/Book.chm");
    EXPECT_EQ(chm->GetContentsFileName(), p + "Help/Book.hhc");
}

// A stored name is resolved against the project's folder, with "." and ".." worked out and
// backslashes read as separators, and the result must lie in that folder and carry the engine's
// extension. The extension is compared without regard to case but kept as written:
// "./Help/../Help/Book.HHP" becomes Help/Book.HHP. An absolute path is accepted when it leads into
// the folder.
TEST_F(Outputs, AHelpProjectFileStaysInTheProjectsFolderWithItsExtension) {
    const std::string p = ProjectDirectory();
    const std::string outside = " lies outside the project's folder " + p + ".";
    const IntfPtr<IQ4ROutput> chm = Add("Chm", "HTMLHelp");
    const IntfPtr<IQ4ROutput> winHelp = Add("Out", "WinHelp");
    const struct {
        IQ4ROutput* output;
        const char* property;
        std::string stored;
        std::string file;   // the help project file, or empty when refused
        std::string error;  // what the refusal says after the name
    } cases[] = {
        {chm.get(), "HHPFilename", "Book.hhp", p + "Book.hhp", ""},
        {chm.get(), "HHPFilename", "./Help/../Help/Book.HHP", p + "Help/Book.HHP", ""},
        {chm.get(), "HHPFilename", p + "Help/Book.hhp", p + "Help/Book.hhp", ""},
        {winHelp.get(), "HPJFilename", "Help\\Notes.hpj", p + "Help/Notes.hpj", ""},
        {winHelp.get(), "HPJFilename", "../victim/notes.hpj", "", outside},
        {winHelp.get(), "HPJFilename", "..\\victim\\notes.hpj", "", outside},
        {chm.get(), "HHPFilename", scratch.Path() + "/victim/notes.hhp", "", outside},
        {chm.get(), "HHPFilename", "/etc/x.hhp", "", outside},
        {chm.get(), "HHPFilename", "Book.hpj", "", " must end in \".hhp\"."},
        {winHelp.get(), "HPJFilename", "notes", "", " must end in \".hpj\"."},
        {winHelp.get(), "HPJFilename", "SampleLib.Q4RProject", "", " must end in \".hpj\"."},
    };
    for (const auto& c : cases) {
        // Storing a bad name succeeds; the refusal comes only when a file name is asked for. Each
        // case overwrites the value that the case before it left on the same output.
        c.output->GetEngineSettings()->GetProperties()->SetValueByName(c.property, c.stored, false);
        // The message quotes the name as it was stored, not the resolved path, and says which
        // property of which output holds it. For the last but one case it begins: The help project
        // file "notes" (property "HPJFilename" of the output "Out").
        const std::string named = "The help project file \"" + c.stored + "\" (property \"" + c.property +
                                  "\" of the output \"" + c.output->GetName() + "\")";
        if (!c.file.empty()) {
            EXPECT_EQ(c.output->GetHelpProjectFileName(), c.file) << c.stored;
            continue;
        }
        // Every file named after it is refused as well.
        EXPECT_EQ(MessageOf([&] { c.output->GetHelpProjectFileName(); }), named + c.error) << c.stored;
        EXPECT_EQ(MessageOf([&] { c.output->GetHelpFileName(); }), named + c.error) << c.stored;
        EXPECT_EQ(MessageOf([&] { c.output->GetEngineSettings()->GetContentsFileName(); }), named + c.error);
    }
}

// The marker is "_#". Schema files need a closer look: the HTML name already starts with an
// underscore, and WinHelp has "_#DBSchema_Sales" instead of that name with the marker in front,
// which would read "_#_DBSchema_Sales".
TEST_F(Outputs, TopicFilesOfWinHelpOutputsAloneStartWithTheMarker) {
    const std::string cache = ProjectDirectory() + "LocalCache/";
    const IntfPtr<IQ4ROutput> winHelp = Add("Out", "WinHelp");
    const IntfPtr<IQ4ROutput> html = Add("Web", "PlainHTML");
    EXPECT_EQ(winHelp->GetOverviewTopicFileName(), cache + "Out/_#Lib_Overview.topics");
    EXPECT_EQ(html->GetOverviewTopicFileName(), cache + "Web/Lib_Overview.topics");
    EXPECT_EQ(winHelp->GetUnitDependenciesTopicFileName(), cache + "Out/_#UnitDependencies.topics");
    EXPECT_EQ(html->GetUnitDependenciesTopicFileName(), cache + "Web/UnitDependencies.topics");
    EXPECT_EQ(winHelp->GetDBSchemaTopicFileName("Sales"), cache + "Out/_#DBSchema_Sales.topics");
    EXPECT_EQ(html->GetDBSchemaTopicFileName("Sales"), cache + "Web/_DBSchema_Sales.topics");
}

TEST_F(Outputs, TemplatesComeFromTheFormatUnlessAPropertyNamesOne) {
    // Without its trailing separator the folder can be joined with "/Delphi/..." below and give
    // exactly one slash.
    const std::string t = RemoveTrailingBackslash(VessaroSettings().GetTemplatesDir());
    const IntfPtr<IQ4ROutput> winHelp = Add("Out", "WinHelp");
    const IntfPtr<IQ4ROutput> html = Add("Web", "PlainHTML");
    EXPECT_EQ(winHelp->GetDelphiTemplateFileName(), t + "/Delphi/WinHelp/Standard.tpl");
    EXPECT_EQ(winHelp->GetDBSchemaTemplateFileName(), t + "/DBSchema/WinHelp/Standard.tpl");
    // WinHelp treats its two missing templates differently: the element styles answer an empty
    // name, while asking for the page definition raises an exception.
    EXPECT_EQ(winHelp->GetElementStylesTemplateFileName(), "");
    EXPECT_EQ(MessageOf([&] { winHelp->GetPageDefTemplateFileName(); }),
              "Unsupported output format for PageDefTemplateFilename.");
    EXPECT_EQ(html->GetElementStylesTemplateFileName(), t + "/elementstyles/DefaultHTMLStyles.tpl");
    EXPECT_EQ(html->GetPageDefTemplateFileName(), t + "/Delphi/HTML/Standard_HTMLPageDef.tpl");
    html->SetDelphiOutputTemplate("Mine");
    html->SetPageStyleOutputTemplate("Page.txt");
    // A name without an extension gets ".tpl", so "Mine" becomes Mine.tpl, and a name that has
    // one, such as "Page.txt", stays as it is. Both are looked up in the folder of the format,
    // here Delphi/HTML.
    EXPECT_EQ(html->GetDelphiTemplateFileName(), t + "/Delphi/HTML/Mine.tpl");
    EXPECT_EQ(html->GetPageDefTemplateFileName(), t + "/Delphi/HTML/Page.txt");
    EXPECT_EQ(html->GetEngineSettings()->GetTemplateImagesDirectory(), t + "/Delphi/HTML/images/");
    EXPECT_EQ(html->GetTOCWriterPath(), "BuildProcess/TOCWriters/PlainHTML/Standard");
    EXPECT_EQ(html->GetHyperlinkTranslatorPath(), "BuildProcess/Hyperlinktranslators/PlainHTML/Standard");
    // A name may lead into the project's folder, but not elsewhere.
    std::string up;
    // Forty steps up reach the root from any templates folder less than forty levels deep, and the
    // surplus steps stay at the root. With the leading slash cut off by substr(1), the project
    // directory then follows as a path from the root.
    for (int i = 0; i < 40; ++i) up += "../";
    html->SetDelphiOutputTemplate(up + ProjectDirectory().substr(1) + "Mine.tpl");
    EXPECT_EQ(html->GetDelphiTemplateFileName(), ProjectDirectory() + "Mine.tpl");
    // WinHelp defines no element-style template.
    EXPECT_EQ(MessageOf([&] { winHelp->SetElementStyleOutputTemplate("x"); }),
              "No property named: ElementStyleOutputTemplate in the property collection.");
}

// Runs the same table twice on one settings object, before and after UsePNG is switched on. Only
// the PNG row changes, and the default format moves from GIF to PNG. GIF stays supported but is
// matched by case, so "gif" is refused both times, while "JPG" and "jpeg" are both accepted.
TEST_F(Outputs, ImageFormatsFollowTheEngineAndUsePNG) {
    const auto html = Add("Web", "PlainHTML")->GetEngineSettings();
    const auto chm = Add("Chm", "HTMLHelp")->GetEngineSettings();
    const auto winHelp = Add("Out", "WinHelp")->GetEngineSettings();
    struct Case {
        const char* format;
        bool plain, plainWithPNG;
    } cases[] = {{"JPG", true, true}, {"jpeg", true, true}, {"GIF", true, true},
                 {"gif", false, false}, {"PNG", false, true}, {"BMP", false, false}};
    for (const Case& c : cases) EXPECT_EQ(html->IsImageFormatSupported(c.format), c.plain) << c.format;
    EXPECT_EQ(html->GetDefaultImageFormat(), "GIF");
    EXPECT_EQ(chm->GetDefaultImageFormat(), "PNG");
    // The first loop has to come before this line, since the flag stays set on the settings for
    // the rest of the test.
    Supports<IQ4ROutputEngineSettings_HTMLOutput>(html.get())->SetUsePNG(true);
    for (const Case& c : cases) EXPECT_EQ(html->IsImageFormatSupported(c.format), c.plainWithPNG) << c.format;
    EXPECT_EQ(html->GetDefaultImageFormat(), "PNG");
    EXPECT_EQ(winHelp->GetDefaultImageFormat(), "BMP");
    EXPECT_TRUE(winHelp->IsImageFormatSupported("wmf"));
    EXPECT_FALSE(winHelp->IsImageFormatSupported("GIF"));
}

TEST_F(Outputs, AnHTMLEngineWithoutUsePNGCannotAnswerImageQuestions) {
    // The definitions are cleared before the output is added, so its settings are made without a
    // UsePNG property.
    ThePropertySystem()->GetComponentPropertyClasses()->Clear();
    const auto html = Add("Web", "PlainHTML")->GetEngineSettings();
    EXPECT_EQ(MessageOf([&] { html->GetDefaultImageFormat(); }), "Internal error. Unknown property: UsePNG");
    // JPG is supported with and without PNG, yet the question fails here too: the flag is read
    // whatever format is asked about.
    EXPECT_EQ(MessageOf([&] { html->IsImageFormatSupported("JPG"); }), "Internal error. Unknown property: UsePNG");
}

// Visibility names are read without regard to case. A text that names no visibility counts as
// public and logs a warning that ends with the text itself.
TEST_F(Outputs, MaxVisibilityReadsNamesAndWarnsOfOthers) {
    const auto settings = Add("Out", "WinHelp")->GetEngineSettings();
    WarningsLogger logger;
    // The scope is declared after the logger and so is destroyed before it, which means the logger
    // is never left installed once it is gone.
    const LoggerScope logging(logger);
    struct Case {
        const char* stored;
        std::uint8_t visibility;
    } cases[] = {{"protected", kVisibilityProtected}, {"AUTOMATED", kVisibilityAutomated},
                 {"Private", kVisibilityPrivate}, {"", kVisibilityPublic}, {"friends", kVisibilityPublic}};
    // The definition's default answers for an empty value.
    EXPECT_EQ(settings->GetMaxVisibility(), kVisibilityPublic);
    EXPECT_TRUE(logger.warnings.empty());
    // With the definitions cleared there is no default to stand in for an empty value, so the
    // output made next shows how the empty text itself is read. The settings made earlier remain
    // usable and are written to at the end.
    ThePropertySystem()->GetComponentPropertyClasses()->Clear();
    const auto bare = Add("Bare", "WinHelp")->GetEngineSettings();
    for (const Case& c : cases) {
        bare->GetProperties()->SetValueByName("MaxVisibility", c.stored, true);
        EXPECT_EQ(bare->GetMaxVisibility(), c.visibility) << c.stored;
    }
    // Equality with the full list also proves that the three known names logged nothing. The first
    // warning ends in a blank because the text it reports is empty.
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{"Not able to determine the visibility specifier: ",
                                                         "Not able to determine the visibility specifier: friends"}));
    settings->SetMaxVisibility(kVisibilityPublished);
    // The setter stores the name in capitals, whatever spelling the getter would accept.
    EXPECT_EQ(settings->GetProperties()->GetValueDef("MaxVisibility", ""), "PUBLISHED");
}

// The three accepted texts count in any letter case. Any other text tried here, even "maybe",
// reads as false and raises no error.
TEST_F(Outputs, ImplementationReadsYesTrueAndOne) {
    const auto settings = Add("Out", "WinHelp")->GetEngineSettings();
    for (const char* text : {"yes", "TRUE", "1"}) {
        settings->GetProperties()->SetValueByName("Implementation", text, true);
        EXPECT_TRUE(settings->GetImplementation()) << text;
        // Both getters follow the one property "Implementation" that the loop writes.
        EXPECT_TRUE(settings->GetIncludeImplementation()) << text;
    }
    for (const char* text : {"No", "0", "maybe"}) {
        settings->GetProperties()->SetValueByName("Implementation", text, true);
        EXPECT_FALSE(settings->GetImplementation()) << text;
    }
}

TEST_F(Outputs, DefaultTopicTypeAndCustomTopic) {
    const auto chm = Supports<IQ4ROutputEngineSettings_HTMLHelp>(Add("Chm", "HTMLHelp")->GetEngineSettings().get());
    ASSERT_TRUE(chm);
    EXPECT_EQ(chm->GetDefaultTopicType(), kDefaultTopicStandard);
    // Giving a topic also switches the type from standard to custom, so no separate call to
    // SetDefaultTopicType is needed.
    chm->SetCustomDefaultTopic("IDH_Start");
    EXPECT_EQ(chm->GetDefaultTopicType(), kDefaultTopicCustom);
    EXPECT_EQ(chm->GetCustomDefaultTopic(), "IDH_Start");
    // An empty topic makes the type standard and keeps the topic.
    chm->SetCustomDefaultTopic("");
    EXPECT_EQ(chm->GetDefaultTopicType(), kDefaultTopicStandard);
    EXPECT_EQ(chm->GetCustomDefaultTopic(), "IDH_Start");
    chm->SetDefaultTopicType(kDefaultTopicNone);
    // The type is stored as a word in small letters, not as a number.
    EXPECT_EQ(chm->GetProperties()->GetValueDef("DefaultTopicType", ""), "none");
    chm->GetProperties()->SetValueByName("DefaultTopicType", "Other", true);
    // The stored word "Other" reads as the custom type.
    EXPECT_EQ(chm->GetDefaultTopicType(), kDefaultTopicCustom);
}

// The first output of a format takes the plain format name, and a number is added only when that
// is taken, starting with 2. The outputs are kept in the order added, so "WinHelp2" is item 1 and
// "HTMLHelp" item 2. FindByName ignores case, and an ID that no output has gives an empty pointer.
TEST_F(Outputs, EmptyNamesAreSuggestedFromTheFormat) {
    EXPECT_EQ(Add("", "WinHelp")->GetName(), "WinHelp");
    EXPECT_EQ(Add("", "WinHelp")->GetName(), "WinHelp2");
    EXPECT_EQ(Add("", "HTMLHelp")->GetName(), "HTMLHelp");
    EXPECT_EQ(outputs->FindByName("winhelp2"), outputs->GetItem(1));
    EXPECT_EQ(outputs->FindByID(outputs->GetItem(2)->GetID()), outputs->GetItem(2));
    EXPECT_FALSE(outputs->FindByID(0));
}

// The counter is shared by every output made in the process, so the first ID depends on which
// tests ran earlier. The test therefore checks the step of one and no fixed number.
TEST_F(Outputs, IdsGrowAcrossTheProcess) {
    const std::int32_t first = Add("A", "WinHelp")->GetID();
    EXPECT_GT(first, 0);
    EXPECT_EQ(Add("B", "WinHelp")->GetID(), first + 1);
}

TEST_F(Outputs, ChangesMarkTheProjectModified) {
    const IntfPtr<IQ4ROutput> output = Add("Out", "WinHelp");
    EXPECT_TRUE(project->GetModified());
    // Resets the flag, makes one change and looks at the flag again. The calls build on each
    // other: "same flag" needs the value set by "flag", and "removal" has to come last because it
    // takes the output away.
    const auto check = [&](const char* what, const std::function<void()>& change, bool modifies) {
        project->SetModified(false);
        change();
        EXPECT_EQ(project->GetModified(), modifies) << what;
    };
    const auto settings = output->GetEngineSettings();
    check("same name", [&] { output->SetName("Out"); }, false);
    check("new name", [&] { output->SetName("Help"); }, true);
    check("flag", [&] { settings->SetIncludePMEKeywords(true); }, true);
    check("same flag", [&] { settings->SetIncludePMEKeywords(true); }, false);
    check("template", [&] { output->SetDelphiOutputTemplate("Mine"); }, true);
    // The name belongs to a directory object inside the settings, so its change has to be passed
    // up through them to reach the project.
    check("maps directory",
          [&] { Supports<IQ4ROutputEngineSettings_MapFiles>(settings.get())->GetMapsDirectory()->SetName("m"); }, true);
    check("removal", [&] { outputs->Remove(output.get()); }, true);
    output->DeepRelease();
}

// Adding an output or naming a project accepts any of these names. The check is made when a path
// is built from them, and a backslash counts as a separator just as a slash does.
TEST_F(Outputs, NamesThatLeadOutOfTheProjectAreRefusedWhenFilesAreAskedFor) {
    struct Case {
        const char* output;
        const char* project;
        std::string message;
    } cases[] = {
        {"..", "Lib", "The output name \"..\" cannot be the name of a directory."},
        {"a/b", "Lib", "The output name \"a/b\" cannot be the name of a directory."},
        {"a\\b", "Lib", "The output name \"a\\b\" cannot be the name of a directory."},
        {"Out", "../Lib", "The project name \"../Lib\" cannot be part of the name of a file."},
    };
    for (const Case& c : cases) {
        project->SetName(c.project);
        const IntfPtr<IQ4ROutput> output = Add(c.output, "HTMLHelp");
        // Shows that the name was kept unchanged, so the messages below come from asking for a
        // file and not from adding the output.
        EXPECT_EQ(output->GetName(), c.output);
        EXPECT_EQ(MessageOf([&] { output->GetEngineSettings()->GetRunTimeDatabaseFileName(); }), c.message);
        EXPECT_EQ(MessageOf([&] { output->GetHelpFileName(); }), c.message);
    }
    // The project still has the name "../Lib" from the last case, but a schema topic file does not
    // contain the project name, so only the schema identifier is reported.
    EXPECT_EQ(MessageOf([&] { Add("Out", "WinHelp")->GetDBSchemaTopicFileName("../x"); }),
              "The schema identifier \"../x\" cannot be part of the name of a file.");
}

TEST_F(Outputs, AnOutputOfAnEngineThatIsNotDeclaredIsAnInternalError) {
    // Searches for the registry path of the engine instead of comparing the whole message, whose
    // other words are left open.
    EXPECT_NE(MessageOf([&] { Add("Out", "PDF"); }).find("BuildProcess/OutputEngines/PDF"), std::string::npos);
    // The failed Add leaves no half-made output in the collection.
    EXPECT_EQ(outputs->GetCount(), 0);
}

// File questions to the "Unknown" engine give empty names instead of exceptions, and its settings
// offer neither the help file nor the HTML interface. Property values can still be stored and read
// back, so such an output can carry settings although it names no files.
TEST_F(Outputs, TheStandByEngineKeepsPropertiesAndAnswersNoFiles) {
    const IntfPtr<IQ4ROutput> output = Add("Out", "Unknown");
    IQ4ROutputEngineSettings& settings = *output->GetEngineSettings();
    EXPECT_EQ(settings.GetEngineName(), "Unknown");
    EXPECT_EQ(output->GetEngineKind(), 0);
    EXPECT_EQ(settings.GetHelpFileName(), "");
    EXPECT_EQ(settings.GetContentsFileName(), "");
    EXPECT_EQ(output->GetHelpFileName(), "");
    EXPECT_EQ(output->GetHelpProjectFileName(), "");
    EXPECT_FALSE(Supports<IQ4ROutputEngineSettings_HelpFile>(output->GetEngineSettings().get()));
    EXPECT_FALSE(Supports<IQ4ROutputEngineSettings_HTMLOutput>(output->GetEngineSettings().get()));
    settings.GetProperties()->SetValueByName("PDFPageSize", "A4", true);
    EXPECT_EQ(settings.GetProperties()->GetValueDef("PDFPageSize", ""), "A4");
}

// Each name climbs out of the folder its template is looked up in. "../../x.tpl" starts in
// elementstyles: the first step reaches the templates folder and the second leaves it. Names for
// Delphi/HTML need three steps for the same.
TEST_F(Outputs, ATemplateNameLeadingOutsideTheTemplatesAndTheProjectIsRefused) {
    const IntfPtr<IQ4ROutput> html = Add("Web", "PlainHTML");
    const std::string t = RemoveTrailingBackslash(VessaroSettings().GetTemplatesDir());
    const struct {
        const char* property;
        std::string name;
        // The getter that reads the property of this case, kept as a function so that one loop can
        // ask different questions.
        std::function<std::string()> ask;
    } cases[] = {
        {"DelphiOutputTemplate", "../../../x/bomb.tpl", [&] { return html->GetDelphiTemplateFileName(); }},
        {"DelphiOutputTemplate", "../../../x/bomb", [&] { return html->GetDelphiTemplateFileName(); }},
        {"DatabaseSchemaOutputTemplate", "../../../../../../../../../../../../../../etc/passwd",
         [&] { return html->GetDBSchemaTemplateFileName(); }},
        {"ElementStyleOutputTemplate", "../../x.tpl", [&] { return html->GetElementStylesTemplateFileName(); }},
        {"PageStyleOutputTemplate", "../../../../victim/page.tpl", [&] { return html->GetPageDefTemplateFileName(); }},
    };
    for (const auto& c : cases) {
        html->GetEngineSettings()->GetProperties()->SetValueByName(c.property, c.name, false);
        // The name is quoted as stored: "../../../x/bomb" appears without the ".tpl" that a lookup
        // would add.
        EXPECT_EQ(MessageOf([&] { c.ask(); }), "The template \"" + c.name + "\" (property \"" + c.property +
                                                  "\" of the output \"Web\") lies outside the templates folder " + t +
                                                  " and the project's folder.");
        // Clears the property again, so that each case meets its own bad name and none left from
        // an earlier one.
        html->GetEngineSettings()->GetProperties()->SetValueByName(c.property, "", false);
    }
}

}  // namespace
