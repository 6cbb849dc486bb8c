#pragma once
// The preview of topic files: the plain-HTML builder's handlers, with the
// topics shown in place as black title bars and non-scrolling regions
// between rules, all on one page.

#include <string>

#include "output/htmlconvert/html_builder.h"

namespace vessaro {

class TqsHelpSourceToHTMLPreviewConverter : public TqsPlainHTMLBuilder {
public:
    explicit TqsHelpSourceToHTMLPreviewConverter(const std::string& elementStyleTemplateFile)
        : TqsPlainHTMLBuilder(elementStyleTemplateFile) {}
    std::string ClassName() const override { return "TqsHelpSourceToHTMLPreviewConverter"; }

    // Writes the page head.
    void StartOfOutput() override;
    void ProcessNonScrollingRegion(TSGML_element* element) override;
    void ProcessTopic(TSGML_element* element, const std::string& title) override;
    void ProcessTopicEx(TSGML_element* element, TSGML_element* title) override;
    void ProcessTopicBook(TSGML_element* element) override;
    // The other topic kinds (class, member and "What's this?" topics) are
    // shown in place too: a preview saves no pages.
    void WriteTopicPage(TSGML_element* element, const std::string& id) override;
    void WriteTopicExPage(TSGML_element* element, const std::string& id) override;

private:
    void WriteTopicBar(const std::string& border, const std::string& kind, const std::string& title);
};

}  // namespace vessaro
