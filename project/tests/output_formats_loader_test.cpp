/*
 * Loads small packages of output format and output engine declarations and reads back what the two
 * resource loaders made of them. Each declaration becomes a component in the registry, and an
 * engine whose format is known also gets an info object and a node class in the info node system.
 * Engines name their format, so formats have to be loaded first whatever the order in the package.
 * The last test lists the shipped declarations and compares the text with a golden file.
 */
#include "project/output_formats_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/files/file_io.h"
#include "framework/actions/info_node_classes.h"
#include "framework/actions/info_node_system.h"
#include "framework/components/component_interfaces.h"
#include "project/output_format_info.h"
#include "project/output_formats_listing.h"
#include "project/tests/build_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// The markup goes in as it is, without escaping, so callers pass complete elements and end each
// with a line break.
std::string FormatsFile(const std::string& formats) {
    return "<!DOCTYPE Q4ROutputFormats>\n<Q4ROutputFormats>\n" + formats + "</Q4ROutputFormats>\n";
}
std::string EnginesFile(const std::string& engines) {
    return "<!DOCTYPE Q4ROutputEngines>\n<Q4ROutputEngines>\n" + engines + "</Q4ROutputEngines>\n";
}

class OutputFormatsLoader : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // A fresh system for each test, set before anything is loaded, because loading engines
        // adds node classes to it and one test counts them exactly.
        TheInfoNodeSystem() = IntfPtr<IqsInfoNodeSystem>(new TqsInfoNodeSystem);
    }
    void TearDown() override {
        // Released before the base fixture takes down what the node classes may still refer to.
        TheInfoNodeSystem() = nullptr;
        BuildFixture::TearDown();
    }
    // One package with a formats file and an engines file; the engines file
    // comes first in the package, the priorities put the formats first.
    void Load(const std::string& formats, const std::string& engines) {
        LoadPackage(MakePackage("Out", {{"A.OutputEngines", EnginesFile(engines)},
                                        {"B.outputformats", FormatsFile(formats)}}));
    }
    IntfPtr<IQ4ROutputEngineInfo> Engine(const std::string& name) {
        const IntfPtr<IQ4XComponent> engine = Registry().FindComponent(kOutputEnginesCategory, name);
        // Null when no engine of that name is registered, which lets tests check the result
        // directly.
        return engine ? Supports<IQ4ROutputEngineInfo>(engine->GetInfo().get()) : nullptr;
    }
};

TEST_F(OutputFormatsLoader, BothAreRegisteredUnderTheirKindsWithPriorityAndDescription) {
    // 102 for formats against 101 for engines: the higher priority is loaded first, so an engine
    // finds its format already registered.
    EXPECT_TRUE(Supports<TqsQ4XResourceLoader_OutputFormats>(
        RegisteredLoader("outputformats", 102, "Handles loading of .outputformats").get()));
    EXPECT_TRUE(Supports<TqsQ4XResourceLoader_OutputEngines>(
        RegisteredLoader("outputengines", 101, "Handles loading of .OutputEngines").get()));
}

TEST_F(OutputFormatsLoader, AFormatKeepsEveryAttributeAndAnIDThatIsNoNumberIsZero) {
    Load("<OutputFormat Name=\"F\" ID=\"7\" DBSchemaTemplateDirectory=\"D\" DBSchemaDefaultTemplate=\"d.tpl\" "
         "DelphiTemplateDirectory=\"P\" DelphiDefaultTemplate=\"p.tpl\" DefaultHyperlinkTranslator=\"F/H\" "
         "DefaultTOCWriter=\"F/T\"/>\n<OutputFormat Name=\"G\" ID=\"abc\"/>\n",
         "<OutputEngine Name=\"E\" Format=\"G\"/>\n");
    // Each attribute of F has a value of its own, so two getters that were mixed up would show.
    const IntfPtr<IQ4ROutputFormatInfo> f =
        Supports<IQ4ROutputFormatInfo>(Registry().FindComponent(kOutputFormatsCategory, "F")->GetInfo().get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetName(), "F");
    EXPECT_EQ(f->GetID(), 7);
    EXPECT_EQ(f->GetDBSchemaTemplateDirectory(), "D");
    EXPECT_EQ(f->GetDBSchemaDefaultTemplate(), "d.tpl");
    EXPECT_EQ(f->GetDelphiTemplateDirectory(), "P");
    EXPECT_EQ(f->GetDelphiDefaultTemplate(), "p.tpl");
    EXPECT_EQ(f->GetDefaultHyperlinkTranslator(), "F/H");
    EXPECT_EQ(f->GetDefaultTOCWriter(), "F/T");
    ASSERT_TRUE(Engine("E"));
    // The kind of an engine is the ID of its format: "abc" is no number, so G has ID 0 and E has
    // kind 0. In the next test the ID 1 gives kind 1.
    EXPECT_EQ(Engine("E")->GetKind(), 0);
    EXPECT_EQ(Engine("E")->GetOutputFormat()->GetName(), "G");
}

TEST_F(OutputFormatsLoader, BrowserWordsAndSymbolLinkTranslators) {
    struct Case {
        const char* attributes;
        bool browser;
        const char* translator;
    };
    // Yes, TRUE and 1 count as true; another word or no attribute counts as false. The translator
    // is trimmed, so "  Mine " becomes "Mine", and a missing or blank one falls back to
    // "standard".
    const Case cases[] = {
        {"SupportedByQ4RBrowser=\"Yes\"", true, "standard"},
        {"SupportedByQ4RBrowser=\"TRUE\"", true, "standard"},
        {"SupportedByQ4RBrowser=\"1\"", true, "standard"},
        {"SupportedByQ4RBrowser=\"maybe\"", false, "standard"},
        {"", false, "standard"},
        {"SymbolLinkTranslator=\"  Mine \"", false, "Mine"},
        {"SymbolLinkTranslator=\"   \"", false, "standard"},
    };
    // One engine per case, E0 to E6, all in a single package, so a case must not influence its
    // neighbours.
    std::string engines;
    for (size_t i = 0; i < std::size(cases); ++i)
        engines += "<OutputEngine Name=\"E" + std::to_string(i) + "\" Format=\"W\" " + cases[i].attributes + "/>\n";
    Load("<OutputFormat Name=\"W\" ID=\"1\"/>\n", engines);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Names the attributes of the case in a failure, as the expectations below look alike for
        // each of them.
        SCOPED_TRACE(cases[i].attributes);
        const IntfPtr<IQ4ROutputEngineInfo> info = Engine("E" + std::to_string(i));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetSupportedByBrowser(), cases[i].browser);
        EXPECT_EQ(info->GetSymbolLinkTranslator(), cases[i].translator);
        EXPECT_EQ(info->GetKind(), 1);
        EXPECT_EQ(info->GetFormatName(), "W");
    }
}

TEST_F(OutputFormatsLoader, AnEngineOfAnUndeclaredFormatIsRegisteredWithoutInfoOrNodeClass) {
    Load("<OutputFormat Name=\"W\" ID=\"1\"/>\n",
         "<OutputEngine Name=\"Lost\" Format=\"Nowhere\"/>\n<OutputEngine Name=\"Good\" Format=\"W\"/>\n");
    const IntfPtr<IQ4XComponent> lost = Registry().FindComponent(kOutputEnginesCategory, "Lost");
    ASSERT_TRUE(lost);
    // The component itself stays registered and only the parts that need the format are left out,
    // so code that looks up an engine has to allow for a null info.
    EXPECT_FALSE(lost->GetInfo());
    EXPECT_FALSE(TheInfoNodeSystem()->GetNodeClasses()->Find("outputengine.Lost"));
    // The bad declaration comes first in the file and must not stop the ones after it.
    EXPECT_TRUE(Engine("Good"));
}

TEST_F(OutputFormatsLoader, EachEngineGetsADynamicNodeClassWithItsHeader) {
    // Declared in reverse alphabetical order, so that sorting by ID is visible.
    Load("<OutputFormat Name=\"W\" ID=\"1\"/>\n",
         "<OutputEngine Name=\"Zeta\" Format=\"W\"/>\n<OutputEngine Name=\"Alpha\" Format=\"W\"/>\n");
    const IntfPtr<IqsInfoNodeClasses> classes = TheInfoNodeSystem()->GetNodeClasses();
    ASSERT_EQ(classes->GetCount(), 2);
    EXPECT_EQ(classes->GetItem(0)->GetID(), "outputengine.Alpha");  // sorted by ID
    // Looked up in a different letter case on purpose: IDs are matched ignoring case, while the
    // header keeps the name as declared.
    const IntfPtr<IqsWriteableInfoNodeClass> zeta = classes->FindRequired("OUTPUTENGINE.zeta");
    EXPECT_EQ(zeta->GetHeader(), "Zeta Output Engine");
    EXPECT_TRUE(zeta->GetDynamic());
    EXPECT_FALSE(zeta->GetRuntimeInfo()->GetImage());
}

// The shipped formats and engines, listed as 'vessaro-tool build formats'
// prints them. VESSARO_UPDATE_GOLDEN=1 rewrites the golden file instead.
TEST_F(OutputFormatsLoader, TheShippedDeclarationsListAsTheGoldenText) {
    // Climbs from the package data to the resources themselves, so a changed declaration shows up
    // as a difference from the golden text.
    const std::string shipped = PackageData("../../../../resources/system/system.q4x/");
    LoadPackage(MakePackage("Shipped", {{"Standard.outputformats", ReadFileBytes(shipped + "Standard.outputformats")},
                                        {"Standard.OutputEngines", ReadFileBytes(shipped + "Standard.OutputEngines")}}));
    std::ostringstream listing;
    ListOutputFormatsAndEngines(Registry(), listing);
    const std::string golden = PackageData("../golden/build_formats.txt");
    const char* update = std::getenv("VESSARO_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the file; with any other value the comparison runs.
    if (update && std::string(update) == "1") {
        // Binary mode keeps the line ends as they are, since the comparison is byte for byte.
        std::ofstream(golden, std::ios::binary) << listing.str();
        return;
    }
    // Stops with the path of the golden file when it is absent, before the attempt to read it.
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(ReadFileBytes(golden), listing.str());
}

}  // namespace
