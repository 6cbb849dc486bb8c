// "Options": the output's settings by engine kind, and what it answers
// before any output is bound.

#include <gtest/gtest.h>

#include <map>

#include "framework/properties/typed_properties.h"
#include "output/helpsource/objects/options_object.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "project/outputs/engine_settings_interfaces.h"

namespace vessaro {
namespace {

using testing_support::HelpSourceTest;

// WinHelp-shaped settings over a plain property set; only the properties
// mean anything.
class SettingsOverProperties final : public TInterfacedObject, public virtual IQ4ROutputEngineSettings_WinHelp {
public:
    // Shares the property set with the caller and reads it at the time of each query instead of
    // copying values out.
    explicit SettingsOverProperties(IntfPtr<IQ4XTypedProperties> properties) : properties_(std::move(properties)) {}
    // A property that was never set counts as false, which the case with no settings relies on.
    bool GetIncludePMEKeywords() override { return properties_->GetBooleanDef("IncludePMEKeywords", false); }
    void SetIncludePMEKeywords(bool) override {}
    bool GetIncludeImplementation() override { return false; }
    void SetMaxVisibility(std::uint8_t) override {}
    std::uint8_t GetMaxVisibility() override { return 2; }
    bool GetImplementation() override { return false; }
    void SetImplementation(bool) override {}
    // Hands out the set itself; this is how the value of Implementation can be reached, as no
    // other getter here passes it on.
    IntfPtr<IQ4XTypedProperties> GetProperties() override { return properties_; }
    std::string GetDefaultImageFormat() override { return {}; }
    std::string GetEngineName() override { return {}; }
    std::string GetTemplateImagesDirectory() override { return {}; }
    std::string GetOutputDirectory() override { return {}; }
    std::string GetOutputCacheDirectory() override { return {}; }
    std::string GetImagesDirectory() override { return {}; }
    std::string GetRunTimeDatabaseFileName() override { return {}; }
    std::string GetContentsFileName() override { return {}; }
    std::string GetHelpFileName() override { return {}; }
    ChangeEvent GetOnChange() override { return {}; }
    void SetOnChange(ChangeEvent) override {}
    void AssignFrom(IQ4ROutputEngineSettings*) override {}
    void Changed() override {}
    bool IsImageFormatSupported(const std::string&) override { return false; }
    IntfPtr<IQ4XComponent> GetHyperlinkTranslator() override { return nullptr; }
    IntfPtr<IQ4XComponent> GetSymbolLinkTranslator() override { return nullptr; }
    std::string GetHPJFilename() override { return {}; }
    void SetHPJFilename(const std::string&) override {}
    std::string GetKeywordFileName() override { return {}; }
    bool GetKWF() override { return false; }
    void SetKWF(bool) override {}
    // Follows the property whatever the engine kind, so leaving the list out for kinds 2 and 3 is
    // up to the Options object.
    bool GetIncludeIntopicPMEList() override { return properties_->GetBooleanDef("IncludeIntopicPMEList", false); }
    void SetIncludeIntopicPMEList(bool) override {}

private:
    IntfPtr<IQ4XTypedProperties> properties_;
};

// An output of the given engine kind over those settings.
class OutputOfKind final : public TInterfacedObject, public virtual IQ4ROutput {
public:
    OutputOfKind(std::int32_t kind, IntfPtr<IQ4ROutputEngineSettings> settings)
        : kind_(kind), settings_(std::move(settings)) {}
    // From here on GetEngineSettings returns null, so this has to wait until the template has run.
    void DeepRelease() override { settings_ = nullptr; }
    std::string GetName() override { return "Out"; }
    IntfPtr<IQ4ROutputEngineSettings> GetEngineSettings() override { return settings_; }
    std::string GetEngineName() override { return {}; }
    std::int32_t GetID() override { return 1; }
    IntfPtr<IQ4ROutputEngineInfo> GetEngineInfo() override { return nullptr; }
    IntfPtr<IVessaroProject> GetProject() override { return nullptr; }
    void SetName(const std::string&) override {}
    // Comes straight from the test case. It decides whether the output counts as plain HTML and
    // whether the in-topic list can appear.
    std::int32_t GetEngineKind() override { return kind_; }
    std::string GetHyperlinkTranslatorPath() override { return {}; }
    std::string GetHelpFileName() override { return {}; }
    std::string GetHelpProjectFileName() override { return {}; }
    std::string GetDBSchemaTopicFileName(const std::string&) override { return {}; }
    std::string GetOverviewTopicFileName() override { return {}; }
    std::string GetUnitDependenciesTopicFileName() override { return {}; }
    std::string GetUnitTopicFileName(IQ4RSourceFile*) override { return {}; }
    std::string GetTOCWriterPath() override { return {}; }
    std::string GetElementStylesTemplateFileName() override { return {}; }
    std::string GetPageDefTemplateFileName() override { return {}; }
    std::string GetReservedTemplateFileName() override { return {}; }
    std::string GetDelphiTemplateFileName() override { return {}; }
    std::string GetDBSchemaTemplateFileName() override { return {}; }
    std::string GetDelphiOutputTemplate() override { return {}; }
    void SetDelphiOutputTemplate(const std::string&) override {}
    std::string GetElementStyleOutputTemplate() override { return {}; }
    std::string GetPageStyleOutputTemplate() override { return {}; }
    void SetElementStyleOutputTemplate(const std::string&) override {}
    void SetPageStyleOutputTemplate(const std::string&) override {}

private:
    std::int32_t kind_;
    IntfPtr<IQ4ROutputEngineSettings> settings_;
};

// Writes one letter for each option that is true, in a fixed order, so a result reads as a set of
// options: "SH." means property specifiers and plain HTML. The period closes the text even if no
// option holds.
const char* const kAllOptions =
    "[%If Options.IncludeImplementation%]I[%Endif%][%If Options.IncludePropertySpecifiers%]S[%Endif%]"
    "[%If Options.IncludeUnitDependencies%]D[%Endif%][%If Options.IncludeAuthorInfo%]A[%Endif%]"
    "[%If Options.PlainHTML%]H[%Endif%][%If Options.IncludePMEKeywords%]K[%Endif%]"
    "[%If Options.IncludeIntopicPMEList%]L[%Endif%].";

struct Options : HelpSourceTest {
    // The body of this destructor runs before the base fixture is destroyed, so the inherited
    // engine is still there to be cleared.
    ~Options() override { engine.ClearTemplates(); }

    // Runs the options template for one engine kind and one set of settings. The properties sit
    // inside the settings, the settings inside the output, and the output in the binding that the
    // engine is prepared with.
    std::string RunWith(std::int32_t kind, const std::map<std::string, std::string>& values) {
        const IntfPtr<IQ4XTypedProperties> properties(new TqsTypedProperties);
        // Values go in as text even for yes-or-no settings, so a case can pass something that is
        // no boolean. "perhaps" then gives the same result as no setting.
        for (const auto& [name, value] : values) properties->SetValueByName(name, value, true);
        const IntfPtr<IQ4ROutput> output(
            new OutputOfKind(kind, IntfPtr<IQ4ROutputEngineSettings>(new SettingsOverProperties(properties))));
        THelpSourceBinding binding =
            Binding(scratch.Write("O.tpl", std::string("<Template Name=O>") + kAllOptions + "</Template>"));
        // Has to be set before Prepare, since the engine learns of the output through this
        // binding.
        binding.Output = output;
        engine.Prepare(binding);
        engine.ClearOutput();
        engine.RequireTemplate("O").Execute();
        // The template has finished and no longer needs the settings. The text to return is
        // already collected in the engine, so releasing them does not change it.
        output->DeepRelease();
        return engine.CollectedText();
    }
};

TEST_F(Options, AnswersByEngineKindAndSettings) {
    // Unit dependencies and author info have no entry of their own here, yet D and A appear with
    // these three settings and are gone when none is given.
    const std::map<std::string, std::string> everything = {
        {"Implementation", "True"}, {"IncludePMEKeywords", "True"}, {"IncludeIntopicPMEList", "True"}};
    // With the same settings, kind 1 gives the in-topic list but no plain HTML, and kind 2 the
    // reverse. The letter K appears for all three kinds, so the keywords do not depend on the
    // kind.
    struct Case {
        std::int32_t kind;
        std::map<std::string, std::string> values;
        const char* expected;
    } const cases[] = {
        {1, everything, "ISDAKL."},
        {2, everything, "ISDAHK."},
        // HTML Help: neither plain HTML nor the in-topic list, whatever the
        // settings say.
        {3, everything, "ISDAK."},
        // The property specifiers are part of the declaration: always shown.
        {1, {{"Implementation", "perhaps"}}, "S."},
        {1, {}, "S."},
        {2, {{"Implementation", "False"}}, "SH."},
    };
    // The last row shows that H comes from the kind and not from a setting: kind 2 gives "SH."
    // although Implementation is False and nothing else is set.
    for (const Case& c : cases) EXPECT_EQ(RunWith(c.kind, c.values), c.expected) << c.kind;
}

TEST_F(Options, UnboundAnswersFalse) {
    // Built without an output, so there is neither an engine kind nor a property set to ask. The
    // queries have to answer false instead of failing on the absent output.
    const TqsTemplatoLanguage_OptionsObject unbound;
    EXPECT_FALSE(unbound.ImplementationSetting());
    EXPECT_FALSE(unbound.IsPlainHTML());
    EXPECT_FALSE(unbound.IncludePMEKeywords());
    EXPECT_FALSE(unbound.IncludeIntopicPMEList());
}

}  // namespace
}  // namespace vessaro
