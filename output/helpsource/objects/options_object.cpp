// The queries of "Options" over the output's engine settings.

#include "output/helpsource/objects/options_object.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "framework/components/project_services.h"
#include "framework/properties/property_interfaces.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"

namespace vessaro {

namespace {
// Answers the templates' questions about the output being built. BindOutput stores the project and
// output, and the queries registered in the constructor then read the engine settings from that
// output whenever they are asked. A missing output or missing settings gives false instead of an
// error, so the queries may run before anything is bound.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
// These kinds are compared with the output's GetEngineKind and must match the numbers it returns.
constexpr std::int32_t kWinHelpKind = 1;
constexpr std::int32_t kPlainHTMLKind = 2;
}  // namespace

TqsTemplatoLanguage_OptionsObject::TqsTemplatoLanguage_OptionsObject() {
    // One setting switches implementations, unit dependencies and author
    // information together.
    for (const char* name : {"IncludeImplementation", "IncludeUnitDependencies", "IncludeAuthorInfo"})
        RegisterBooleanQuery(name, [this] { return ImplementationSetting(); });
    // A property's declaration is shown as the source has it, accessors
    // included, whatever the listings setting says.
    RegisterBooleanQuery("IncludePropertySpecifiers", [this] { return output_ != nullptr; });
    RegisterBooleanQuery("PlainHTML", [this] { return IsPlainHTML(); });
    RegisterBooleanQuery("IncludePMEKeywords", [this] { return IncludePMEKeywords(); });
    RegisterBooleanQuery("IncludeIntopicPMEList", [this] { return IncludeIntopicPMEList(); });
    SortMembers();
}

TqsTemplatoLanguage_OptionsObject::~TqsTemplatoLanguage_OptionsObject() = default;

// Replaces an earlier binding as a whole. The output is checked before either member is assigned.
void TqsTemplatoLanguage_OptionsObject::BindOutput(IntfPtr<IVessaroProject> project, IntfPtr<IQ4ROutput> output) {
    QS_ASSERT(output, kUnit);
    project_ = std::move(project);
    output_ = std::move(output);
}

bool TqsTemplatoLanguage_OptionsObject::ImplementationSetting() const {
    if (!output_) return false;
    const IntfPtr<IQ4ROutputEngineSettings> settings = output_->GetEngineSettings();
    // The setting is stored as text; a text that does not convert to a Boolean counts as false.
    return settings && StrToBooleanDef(settings->GetProperties()->GetValueDef("Implementation", ""), false);
}

bool TqsTemplatoLanguage_OptionsObject::IsPlainHTML() const {
    return output_ && output_->GetEngineKind() == kPlainHTMLKind;
}

bool TqsTemplatoLanguage_OptionsObject::IncludePMEKeywords() const {
    if (!output_) return false;
    const IntfPtr<IQ4ROutputEngineSettings> settings = output_->GetEngineSettings();
    return settings && settings->GetIncludePMEKeywords();
}

bool TqsTemplatoLanguage_OptionsObject::IncludeIntopicPMEList() const {
    // Outputs of another kind are answered here, before their settings are fetched.
    if (!output_ || output_->GetEngineKind() != kWinHelpKind) return false;
    const IntfPtr<IQ4ROutputEngineSettings> settings = output_->GetEngineSettings();
    // The option lives on the WinHelp-specific interface, so settings that do not offer it lead to
    // false.
    const auto winHelp = Supports<IQ4ROutputEngineSettings_WinHelp>(settings.get());
    return winHelp && winHelp->GetIncludeIntopicPMEList();
}

}  // namespace vessaro
