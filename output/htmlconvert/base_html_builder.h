#pragma once
// The base of the HTML builders and of the HTML previews: a tree processor
// that writes help-source elements as HTML through an XML writer. Text goes
// through the HTML transliterator, code samples through the colorizers,
// notes, tips, warnings and file names through the element-styling engine,
// and every value taken from an attribute is escaped for HTML.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/markup/xml_writer_processor.h"
#include "output/styling/element_style_objects.h"

namespace vessaro {

class BackgroundFileWriter;
class IQ4RImageHandler;
class IQ4RTOC;
class IVessaro_CombinedLinkTranslator;
class TqsHTMLXMLCodeColorizer;
class TqsQ4RElementStylingEngine;
class TqsSeeTagToSymbolTranslatorWithSymbol;
class TqsSymbolName;
class TSGML_DTD_Element;
class TqsTemplatoEngine_HTMLConvertHelper;
class Tqs_HTMLCodeColorizerAndHyperlinker;

class TqsBaseHTMLBuilder : public TqsSGMLProcessorWithXMLWriter, public IqsElementStylingBuilder {
public:
    // The element-style template file is prepared before each document.
    // Over the help-source schema unless another is given (not owned): a
    // builder for another document type keeps the help-source handlers for
    // the markup its documents embed and adds its own.
    explicit TqsBaseHTMLBuilder(const std::string& elementStyleTemplateFile, bool htmlHelp = false,
                                TSGML_DTD* schema = nullptr);
    ~TqsBaseHTMLBuilder() override;

    virtual std::string ClassName() const { return "TqsBaseHTMLBuilder"; }
    bool IsHTMLHelp() const { return htmlHelp_; }

    // Keeps the translator (may be nil) and binds the colorizers to the
    // writer; called before each document, whose first See naming nothing
    // then links nothing.
    void BindColorizers(IntfPtr<IVessaro_CombinedLinkTranslator> translator);
    void PrepareElementStyling();
    // The topics of the output: hrefs naming one get ".htm" and the id as
    // the structure spells it. Not owned; nil in the previews.
    void SetTopicStructure(IQ4RTOC* toc) {
        ForgetSeesWritten();
        toc_ = toc;
    }
    IQ4RTOC* TopicStructure() const { return toc_; }
    // May be nil.
    void SetImageHandler(IntfPtr<IQ4RImageHandler> handler);
    void SetOutputDirectory(const std::string& directory) { outputDirectory_ = directory; }
    const std::string& OutputDirectory() const { return outputDirectory_; }
    TqsTemplatoEngine_HTMLConvertHelper& PageTemplates() { return *pageTemplates_; }

    // Saves the writer's text as UTF-8 under the output directory: ".htm"
    // appended unless the name ends in ".htm" or ".html" (any case). Returns
    // the path. With a page writer the page is handed to it (its owner
    // finishes it before the pages are read), without one written at once.
    std::string SaveHTMLFile(const std::string& name);
    // The path SaveHTMLFile gives the name.
    std::string PagePath(const std::string& name) const;
    // Not owned; may be nil.
    void SetPageWriter(BackgroundFileWriter* writer) { pageWriter_ = writer; }
    // A page saved while a sink is set is kept in it (path, UTF-8 text) in
    // place of being written: a work thread's pages are handed to the page
    // writer in order by the caller. Not owned; nil for none.
    void SetPageSink(std::vector<std::pair<std::string, std::string>>* sink) { pageSink_ = sink; }
    size_t PagesInSink() const { return pageSink_ ? pageSink_->size() : 0; }
    static bool ElementHasContent(TSGML_element* element);
    // The id as the topic structure spells it; unchanged when the structure
    // does not hold it or there is none.
    std::string SpelledTopicID(const std::string& id) const;

    void ProcessSubItems(TSGML_element* element) override { TqsSGMLProcessor::ProcessSubItems(element); }
    void RegisterElementProcessors() override;
    void ProcessText(TSGML_Data* node) override;
    void ProcessCDataSection(TSGML_CDataSection* node) override;

    virtual void ProcessBody(TSGML_element* element);
    virtual void ProcessNonScrollingRegion(TSGML_element* element);

    // The text of the element and its descendants as the topic file holds
    // it, references unexpanded (as attribute values are held).
    static std::string RawTextOf(const TSGML_element* element);

    // The default page frame of the previews, which load no page template.
    static std::string DefaultPageHeader();
    static std::string DefaultPageHeaderEnd();

protected:
    void EP_Code(TSGML_element* element);
    void EP_InlineCode(TSGML_element* element);
    void EP_DelphiTypeDecl(TSGML_element* element);
    void EP_CodeBlock(TSGML_element* element);
    void EP_A(TSGML_element* element);
    void EP_Font(TSGML_element* element);
    void EP_Color(TSGML_element* element);
    void EP_Raw(TSGML_element* element);
    void EP_RawData(TSGML_element* element);
    void EP_RawHTML(TSGML_element* element);
    void EP_BH(TSGML_element* element);
    void EP_Jump(TSGML_element* element);
    void EP_Popup(TSGML_element* element);
    void EP_JumpTarget(TSGML_element* element);
    void EP_Styled(TSGML_element* element);
    void EP_Filename(TSGML_element* element);
    void EP_Section(TSGML_element* element);
    void EP_Title(TSGML_element* element);
    void EP_Img(TSGML_element* element);
    void EP_Related(TSGML_element* element);
    void EP_Tab(TSGML_element* element);
    void EP_See(TSGML_element* element);

    // The href of an A element, escaped for its double quotes.
    std::string TranslateHREF(const std::string& value) const;
    // Pieces of a keyword text, as HTML Help topics and link controls list
    // them.
    static std::vector<std::string> SplitKeywords(const std::string& text);
    void WriteKeywordItems(const std::string& keywords);
    // The id of the topic whose page is being written; empty when none is
    // (a preview).
    virtual std::string CurrentTopicID() const { return {}; }

    bool firstTopic_ = true;
    int sectionDepth_ = 0;
    // Img elements written so far: a page with a picture is made again.
    int picturesWritten_ = 0;

private:
    bool htmlHelp_;
    std::string elementStyleTemplateFile_;
    IntfPtr<Tqs_HTMLCodeColorizerAndHyperlinker> blockColorizer_;
    IntfPtr<Tqs_HTMLCodeColorizerAndHyperlinker> declarationColorizer_;
    IntfPtr<TqsHTMLXMLCodeColorizer> xmlColorizer_;
    IntfPtr<TqsSeeTagToSymbolTranslatorWithSymbol> seeTranslator_;
    std::unique_ptr<TqsQ4RElementStylingEngine> styling_;
    std::unique_ptr<TqsTemplatoEngine_HTMLConvertHelper> pageTemplates_;
    IntfPtr<IQ4RImageHandler> imageHandler_;
    IntfPtr<IVessaro_CombinedLinkTranslator> linkTranslator_;
    IQ4RTOC* toc_ = nullptr;
    // The See elements written on pages whose questions are noted, by what
    // their reading takes from them (SeeKey): what each wrote, asked and
    // left in the symbol. The link to an inherited member is on the page of
    // every descendant, and making it is most of the cost of such a page.
    struct SeeWritten;
    std::unordered_map<std::string, std::unique_ptr<SeeWritten>> seesWritten_;
    // The translator that made the links of the Sees written.
    IntfPtr<IVessaro_CombinedLinkTranslator> seesTranslator_;
    std::string seeKey_;
    const TSGML_DTD_Element* seeTypeChecked_ = nullptr;
    // What the last See written from them left in the symbol, put there
    // before the next See is read: one naming nothing keeps what it finds.
    const TqsSymbolName* seeLeft_ = nullptr;
    void TakeSeeLeft();
    void ForgetSeesWritten();
    void KeepSeesUsed();
    // The HTML of a See, its questions asked.
    std::string SeeHTML(TSGML_element* element);
    std::string outputDirectory_;
    BackgroundFileWriter* pageWriter_ = nullptr;
    std::vector<std::pair<std::string, std::string>>* pageSink_ = nullptr;
};

}  // namespace vessaro
