#pragma once
// The HTML builders of the outputs: topic files to pages framed by the page
// template. The plain-HTML builder saves one page per topic; the HTML Help
// builder one page per topic file, in which each topic is marked for the
// help compiler to split off, with its index keywords.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "output/htmlconvert/base_html_builder.h"

namespace vessaro {

class IQ4RTOC_TopicFile;
class KeptPages;
class PageIDsTaken;

// What one conversion needs besides the builder's own settings.
struct THTMLConversion {
    std::vector<std::string> TopicFiles;
    // The output's topic structure (not owned, may be nil): the topics links
    // may name and the related topics of TopicEx pages.
    IQ4RTOC* TopicStructure = nullptr;
    std::string OutputDirectory;
    IntfPtr<IVessaro_CombinedLinkTranslator> LinkTranslator;
    // HTML Help: the pages saved are appended (the build variable
    // "HelpCompilerTextSourceFiles"); may be nil.
    std::vector<std::string>* HelpCompilerTextSourceFiles = nullptr;
    // Takes the pages to write them while the next ones are made (not
    // owned; the caller finishes it before reading them). Nil: each page
    // is written at once.
    BackgroundFileWriter* PageWriter = nullptr;
};

class TqsHTMLBuilder : public TqsBaseHTMLBuilder {
public:
    TqsHTMLBuilder(const std::string& elementStyleTemplateFile, bool htmlHelp);
    ~TqsHTMLBuilder() override;

    std::string ClassName() const override { return "TqsHTMLBuilder"; }
    // The page template file must have been prepared (PageTemplates()).
    // Converts each file in turn, leaving out those the topic structure
    // could not read; a user break between files raises.
    void ConvertTopicFiles(const THTMLConversion& conversion);
    // The paths of the pages saved so far.
    const std::vector<std::string>& SavedFiles() const { return savedFiles_; }

    // ConvertTopicFiles in steps, for a conversion spread over threads
    // (parallel_html_conversion.h): the settings of the conversion, then one
    // file at a time. The main builder (mainBuilder) also makes the output
    // directory and writes the page template's "Stylesheet" section there
    // (kPageStylesheetFile), for HTML Help listed with the pages; a template
    // without one writes no stylesheet.
    void BeginConversion(const THTMLConversion& conversion, bool mainBuilder);
    void ConvertOneTopicFile(const THTMLConversion& conversion, const std::string& file);
    // The pages of this conversion so far, by upper-case id: a page whose
    // id an earlier file took is not written again.
    std::unordered_set<std::string>& PagesWritten() { return pagesWritten_; }
    // The page ids the files before took that were not converted (their
    // pages stand; not owned, nil for none): a page of one is not written
    // again either.
    void SetPagesTakenBefore(const PageIDsTaken* taken) { pagesTakenBefore_ = taken; }
    // The paths of the pages saved since SavedFiles().size() was `from`,
    // taken out of SavedFiles (a converting thread's builder keeps none
    // from one file to the next).
    std::vector<std::string> TakeSavedFiles(std::size_t from);
    // Plain HTML: the pages of the next files that may stand as the last
    // build wrote them (page_keeping.h; not owned, nil for none), and where
    // those left standing are told (their place among the pages handed to
    // the sink, their path). A page stands only while the thread notes its
    // questions (page_link_lookups.h), which then hear of every page.
    void SetKeptPages(KeptPages* kept, std::vector<std::pair<size_t, std::string>>* standing) {
        keptPages_ = kept;
        standingPages_ = standing;
    }

    void RegisterElementProcessors() override;
    // Prepares the styles and colorizers, then calls StartOfOutput.
    void BeforeProcessing() override;
    // Processes the root, then calls EndOfOutput.
    void ProcessRoot(TSGML_element* root) override;

    // Hooks around one document's output, for builders that frame it (the
    // previews write their page head in StartOfOutput). Empty here: the
    // outputs frame each topic page themselves.
    virtual void StartOfOutput() {}
    virtual void EndOfOutput() {}
    // The topic elements: a Topic with its Title attribute, a TopicEx with
    // its Title child (nil without one), a TopicBook. The outputs write a
    // page per topic (giving it an ID when it has none) and process a
    // book's children.
    virtual void ProcessTopic(TSGML_element* element, const std::string& title);
    virtual void ProcessTopicEx(TSGML_element* element, TSGML_element* title);
    virtual void ProcessTopicBook(TSGML_element* element);

    virtual void WriteTopicPage(TSGML_element* element, const std::string& id);
    virtual void WriteTopicExPage(TSGML_element* element, const std::string& id);

protected:
    void EP_Topic(TSGML_element* element);
    void EP_TopicEx(TSGML_element* element);
    void EP_ClassTopic(TSGML_element* element);
    void EP_MemberTopic(TSGML_element* element);
    void EP_WT(TSGML_element* element);
    std::string CurrentTopicID() const override { return currentTopicID_; }

private:
    void WriteStylesheet(const THTMLConversion& conversion);
    void WritePage(TSGML_element* element, const std::string& id, bool extended);
    // False for a topic whose id the topic structure gave to another topic.
    bool IsKeptTopic(const std::string& id);
    void WriteKeywordObject(TSGML_element* element);
    void WriteRelatedTopics(const std::string& id);

    IntfPtr<IQ4RTOC_TopicFile> currentTopicFile_;
    IntfPtr<IVessaro_CombinedLinkTranslator> linkTranslator_;
    std::vector<std::string> savedFiles_;
    // The pages of this conversion so far, by upper-case id.
    std::unordered_set<std::string> pagesWritten_;
    const PageIDsTaken* pagesTakenBefore_ = nullptr;
    std::string currentTopicID_;
    KeptPages* keptPages_ = nullptr;
    std::vector<std::pair<size_t, std::string>>* standingPages_ = nullptr;
    int pageDepth_ = 0;    // pages being made, one inside another
    int pagesBegun_ = 0;   // pages begun so far
};

class TqsPlainHTMLBuilder : public TqsHTMLBuilder {
public:
    explicit TqsPlainHTMLBuilder(const std::string& elementStyleTemplateFile)
        : TqsHTMLBuilder(elementStyleTemplateFile, false) {}
    std::string ClassName() const override { return "TqsPlainHTMLBuilder"; }
};

class TqsHTMLHelpBuilder : public TqsHTMLBuilder {
public:
    explicit TqsHTMLHelpBuilder(const std::string& elementStyleTemplateFile)
        : TqsHTMLBuilder(elementStyleTemplateFile, true) {}
    std::string ClassName() const override { return "TqsHTMLHelpBuilder"; }
};

}  // namespace vessaro
