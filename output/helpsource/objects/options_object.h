#pragma once
// "Options": the settings of the output being built, as the templates ask
// for them. Before the first binding every answer is false.

#include <string>

#include "foundation/base/object.h"
#include "output/helpsource/q4r_object.h"

namespace vessaro {

class IQ4ROutput;
class IVessaroProject;

class TqsTemplatoLanguage_OptionsObject : public TqsTemplatoLanguage_Q4RObject {
public:
    TqsTemplatoLanguage_OptionsObject();
    ~TqsTemplatoLanguage_OptionsObject() override;
    std::string ClassName() const override { return "TqsTemplatoLanguage_OptionsObject"; }

    // The output (asserted) and its project (may be nil) of the build.
    void BindOutput(IntfPtr<IVessaroProject> project, IntfPtr<IQ4ROutput> output);

    // The output's setting "Implementation" as a Boolean; false for a text
    // that is none.
    bool ImplementationSetting() const;
    // The output's engine kind is plain HTML.
    bool IsPlainHTML() const;
    bool IncludePMEKeywords() const;
    // WinHelp only.
    bool IncludeIntopicPMEList() const;

private:
    IntfPtr<IVessaroProject> project_;
    IntfPtr<IQ4ROutput> output_;
};

}  // namespace vessaro
