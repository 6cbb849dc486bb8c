/*
 * Loads a page template file, checks that it has the sections a build needs, and runs sections by
 * name. PreparePageTemplates comes first, since Run and TextOf only look up what it loaded. Both
 * execute a compiled section whose output arrives in OutputText and goes to whatever writer_ holds
 * at that moment: Run leaves the caller's writer there, while TextOf puts one of its own in its
 * place for the length of the call.
 */
#include "output/htmlconvert/page_template_engine.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/writer.h"
#include "framework/properties/global_settings.h"
#include "output/htmlconvert/html_build_errors.h"
#include "output/templato/template_parts.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_HTMLOutputBasis";

const char* const kRequiredSections[] = {"HTMLHeader_BeforeTitle", "HTMLHeader_AfterTitle", "HTMLFooter",
                                         "HTMLHelpFooter",         "NonScrollingRegion_Begin",
                                         "NonScrollingRegion_End"};

}  // namespace

TqsTemplatoEngine_HTMLConvertHelper::TqsTemplatoEngine_HTMLConvertHelper() {
    RegisterObjectInstance("Settings", &settings_);
    RegisterObjectInstance("Topic", &topic_);
    RegisterObjectInstance("Contents", &contents_);
    settings_.SetEngine(this);
    topic_.SetEngine(this);
    contents_.SetEngine(this);
}

TqsTemplatoEngine_HTMLConvertHelper::~TqsTemplatoEngine_HTMLConvertHelper() { ClearTemplates(); }

void TqsTemplatoEngine_HTMLConvertHelper::BindWriter(IqsWriter* writer) { writer_ = IntfPtr<IqsWriter>(writer); }

void TqsTemplatoEngine_HTMLConvertHelper::OutputText(const std::string& text) {
    QS_ASSERT(writer_, kUnit);
    writer_->WriteString(text);
}

void TqsTemplatoEngine_HTMLConvertHelper::PreparePageTemplates(const std::string& fileName) {
    const std::string found = FindFileIgnoringCase(fileName);
    if (found.empty())
        throw EHTMLBuildError("Couldn't find the template file: " + fileName +
                              " which is needed during the HTML building process.");
    fileName_ = found;
    // Set before the early return below, so a changed setting takes effect even when the file is
    // not loaded again.
    SetRunLimit(TTemplateRunLimit::OfMegabytes(VessaroSettings().GetTemplateRunLimitMB()));
    // False means nothing was loaded anew: the sections held passed the check at their own load,
    // because a failed check clears them.
    if (!LoadTemplateFile(found)) return;
    for (const char* section : kRequiredSections) {
        if (FindTemplate(section)) continue;
        // Loaded again next time, so the file is checked again.
        ClearTemplates();
        throw EHTMLBuildError(std::string("Couldn't find the template section named: \"") + section +
                              "\" in the template file: " + found +
                              ".\r\n\r\nThis template section is needed during the HTML building process.\r\n\r\n"
                              "Please check that this template section is present in the template file.");
    }
}

// A section that exists but writes nothing gives an empty string, not nullopt. No writer need be
// bound.
std::optional<std::string> TqsTemplatoEngine_HTMLConvertHelper::TextOf(const std::string& section) {
    TqsCompiledTemplate* compiled = FindTemplate(section);
    if (!compiled) return std::nullopt;
    // This reference keeps the caller's writer alive while writer_ points elsewhere.
    const IntfPtr<IqsWriter> bound = writer_;
    const IntfPtr<IqsWriter> text(new TqsWriter);
    writer_ = text;
    try {
        compiled->Execute();
    } catch (...) {
        // Without this, output after a failed section would go on into the temporary writer.
        writer_ = bound;
        throw;
    }
    writer_ = bound;
    return text->GetText();
}

bool TqsTemplatoEngine_HTMLConvertHelper::Run(const std::string& section) {
    TqsCompiledTemplate* compiled = FindTemplate(section);
    if (!compiled) return false;
    compiled->Execute();
    return true;
}

}  // namespace vessaro
