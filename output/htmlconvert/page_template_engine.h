#pragma once
// The page-template engine of the HTML builders: loads a page template file,
// holds its sections (headers, footers, the non-scrolling region, the
// optional decorations around a TopicEx's title and body, the optional
// heading of a topic written without one, the optional head of the
// plain-HTML contents page and its start page, and the optional stylesheet
// the pages link) and writes them into the bound writer.

#include <optional>
#include <string>

#include "foundation/base/object.h"
#include "output/htmlconvert/page_template_objects.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

class IqsWriter;
class TqsCompiledTemplate;

class TqsTemplatoEngine_HTMLConvertHelper : public TqsTemplatoEngine {
public:
    TqsTemplatoEngine_HTMLConvertHelper();
    ~TqsTemplatoEngine_HTMLConvertHelper() override;

    std::string ClassName() const override { return "TqsTemplatoEngine_HTMLConvertHelper"; }
    // Nil unbinds.
    void BindWriter(IqsWriter* writer);
    // Writes to the bound writer (assertion when there is none).
    void OutputText(const std::string& text) override;
    // Loads the file when new or changed and looks its sections up. A missing
    // file or required section raises EHTMLBuildError with the message the
    // user sees.
    void PreparePageTemplates(const std::string& fileName);
    // Runs a section; false when the file has no optional section of that
    // name (a required one is always there after PreparePageTemplates).
    bool Run(const std::string& section);
    // What a section writes, or nothing when the file has no such section;
    // the bound writer stays bound and gets nothing.
    std::optional<std::string> TextOf(const std::string& section);

    TqsTemplatoObject_HTMLConvertSettings& Settings() { return settings_; }
    TqsTemplatoObject_HTMLTopic& Topic() { return topic_; }
    TqsTemplatoObject_HTMLContents& Contents() { return contents_; }

private:
    IntfPtr<IqsWriter> writer_;
    std::string fileName_;
    TqsTemplatoObject_HTMLConvertSettings settings_;
    TqsTemplatoObject_HTMLTopic topic_;
    TqsTemplatoObject_HTMLContents contents_;
};

}  // namespace vessaro
