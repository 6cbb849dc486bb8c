#pragma once
// The converter of help-source topic files into WinHelp RTF: a tree processor
// with one handler per help-source element, writing one RTF file per topic
// file. Code goes through the colorizers, tables and lists through their
// builders, cross references become topic ids and jumps. Popup topics collect
// in a writer of their own and follow the main text.

#include <functional>
#include <memory>
#include <string>

#include "foundation/markup/tree_processor.h"
#include "output/colorizers/code_colorizer_interfaces.h"
#include "output/rtf/help_color_table.h"
#include "output/rtf/help_font_table.h"

namespace vessaro {

class IqsEntityRegister;
class IqsRTFWriter;
class IqsRTFTableBuilder;
class IqsSeeTagToSymbolTranslatorWithSymbol;
class IQ4RImageHandler;
class IQ4RTOC_TopicFile;
class IVessaro_CombinedLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class TL1RTFListBuilder;
class TL1UniqueStringGenerator;
class TqsRTFWriter;

class TqsHelp_SGMLHelpSource : public TqsSGMLProcessor,
                               public virtual IqsSGMLProcessor,
                               public virtual IqsRTFColorizerContext {
public:
    TqsHelp_SGMLHelpSource();
    ~TqsHelp_SGMLHelpSource() override;

    // The symbol link translator is required before a file is converted
    // (assertion); the combined one may be nil (nothing is linked then).
    void SetLinkTranslators(IntfPtr<IVessaro_CombinedLinkTranslator> combined,
                            IntfPtr<IVessaro_SymbolLinkTranslator> symbol);
    // May be nil: image names are then written as they stand.
    void SetImageHandler(IntfPtr<IQ4RImageHandler> imageHandler);
    // The topic-structure entry of the file being converted; nil when the
    // file is not in the structure or between files.
    void SetCurrentTopicFile(IntfPtr<IQ4RTOC_TopicFile> topicFile);

    // Tree processor.
    bool ConvertFile(const std::string& sourceFileName, const std::string& targetFileName) override {
        return TqsSGMLProcessor::ConvertFile(sourceFileName, targetFileName);
    }
    bool ProcessDocument(TSGML_element* root, IntfPtr<IInterface> source) override {
        return TqsSGMLProcessor::ProcessDocument(root, std::move(source));
    }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return TqsSGMLProcessor::GetMessages(); }
    // The writer handlers write into now.
    IntfPtr<IqsWriter> GetWriter() override;
    // Replaces the main writer; it must be an RTF writer (assertion).
    void SetWriter(IntfPtr<IqsWriter> writer) override;

    // The tables of the file being written, for the colorizers.
    TqsHelp_FontTable& GetFontTable() override { return fontTable_; }
    TqsHelp_ColorTable& GetColorTable() override { return colorTable_; }

    void RegisterElementProcessors() override;
    // Converts the document and saves the RTF as the target file.
    void ProcessRoot(TSGML_element* root) override;
    void ProcessText(TSGML_Data* node) override;
    void ProcessCDataSection(TSGML_CDataSection* node) override;
    void ProcessEntityReference(TSGML_EntityReference* node) override;
    void ProcessCharacterReference(TSGML_CharacterReference* node) override;

    // Handlers a subclass may replace, in this order.
    virtual void WriteTopicHeader(TSGML_element* element, const std::string& title);
    virtual void EP_Topic(TSGML_element* element);
    virtual void EP_TopicEx(TSGML_element* element);
    virtual void EP_Jump(TSGML_element* element);
    virtual void EP_Button(TSGML_element* element);
    virtual void EP_Related(TSGML_element* element);
    virtual void EP_JumpTarget(TSGML_element* element);
    virtual void EP_See(TSGML_element* element);
    virtual void EP_Table(TSGML_element* element);
    // Empties the writers, the browse sequence, the tables and the lists.
    virtual void ResetForNextFile();

    // The separator of a topic id and an anchor name: "_", the currency
    // sign of Windows-1252, "&._".
    static const std::string kAnchorSeparator;

protected:
    // The writer handlers write into now.
    IqsRTFWriter& Writer();

private:
    // Topics (help_source_topics.cpp).
    void WriteTopicBody(TSGML_element* element, const std::string& title);
    void EP_ClassTopic(TSGML_element* element);
    void EP_PropertyTopic(TSGML_element* element);
    void EP_EventTopic(TSGML_element* element);
    void EP_PopupTopic(TSGML_element* element);
    void EP_WT(TSGML_element* element);
    void EP_BrowseSequence(TSGML_element* element);
    void WriteRelatedTopicsButton(const std::string& id, const std::string& aKeywords, const std::string& kKeywords);
    void WriteKeywordLinkButton(const std::string& macro, const std::string& keywords);

    // Links and pictures (help_source_links.cpp).
    void EP_A(TSGML_element* element);
    void EP_Popup(TSGML_element* element);
    void EP_Img(TSGML_element* element);
    std::string AnchorTarget(const std::string& reference) const;

    // Text, headings and blocks (help_source_blocks.cpp).
    void EP_P(TSGML_element* element);
    void EP_B(TSGML_element* element);
    void EP_I(TSGML_element* element);
    void EP_U(TSGML_element* element);
    void EP_Section(TSGML_element* element);
    void EP_Title(TSGML_element* element);
    void EP_H1(TSGML_element* element) { WriteHeading(element, 1); }
    void EP_H2(TSGML_element* element) { WriteHeading(element, 2); }
    void EP_H3(TSGML_element* element) { WriteHeading(element, 3); }
    void EP_H4(TSGML_element* element) { WriteHeading(element, 4); }
    void EP_H5(TSGML_element* element) { WriteHeading(element, 5); }
    void EP_H6(TSGML_element* element) { WriteHeading(element, 6); }
    void WriteHeading(TSGML_element* element, int level);
    void EP_BH(TSGML_element* element);
    void EP_Note(TSGML_element* element);
    void EP_Warning(TSGML_element* element);
    void EP_Tip(TSGML_element* element);
    void WriteBox(TSGML_element* element, int kind);
    void EP_Pre(TSGML_element* element);
    void EP_NSR(TSGML_element* element);
    void EP_Group(TSGML_element* element);
    void EP_Font(TSGML_element* element);
    void EP_Color(TSGML_element* element);
    void EP_HR(TSGML_element* element);
    void EP_Tab(TSGML_element* element);
    void EP_Br(TSGML_element* element);
    void EP_Empty(TSGML_element* element);

    // Raw output, code, tables and lists (help_source_code.cpp).
    void EP_Raw(TSGML_element* element);
    void EP_RawRTF(TSGML_element* element);
    void EP_RawData(TSGML_element* element);
    void EP_CodeBlock(TSGML_element* element);
    void EP_DelphiCode(TSGML_element* element);
    void EP_InlineCode(TSGML_element* element);
    void EP_DelphiTypeDecl(TSGML_element* element);
    void EP_OL(TSGML_element* element);
    void EP_UL(TSGML_element* element);
    void EP_LI(TSGML_element* element);

    // Converter (help_source_converter.cpp).
    void StartFile(TSGML_element* root);
    void SaveFile();
    // The colorizers write where handlers write now.
    void BindColorizers();
    // Runs the body with the popup writer as current writer; the main
    // writer is current again afterwards, also on failure.
    void InPopupWriter(const std::function<void()>& body);
    std::string Expanded(const std::string& text);

    IntfPtr<TqsRTFWriter> mainWriter_;
    IntfPtr<TqsRTFWriter> popupWriter_;
    TqsRTFWriter* currentWriter_ = nullptr;
    TqsHelp_FontTable fontTable_;
    TqsHelp_ColorTable colorTable_;
    std::unique_ptr<TL1RTFListBuilder> listBuilder_;
    IntfPtr<IqsRTFTableBuilder> tableBuilder_;
    IntfPtr<IQ4RImageHandler> imageHandler_;
    IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator_;
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator_;
    IntfPtr<Iqs_DelphiCodeColorizer> blockCodeColorizer_;
    IntfPtr<Iqs_DelphiCodeColorizer> declarationColorizer_;
    IntfPtr<Iqs_XMLCodeColorizer> xmlColorizer_;
    TqsRTFWriter* colorizersWriter_ = nullptr;
    IntfPtr<IQ4RTOC_TopicFile> currentTopicFile_;
    IntfPtr<IqsSeeTagToSymbolTranslatorWithSymbol> seeTagTranslator_;
    IntfPtr<IqsEntityRegister> entityRegister_;
    std::unique_ptr<TL1UniqueStringGenerator> uniqueStrings_;

    std::string browseSequence_;
    int sectionDepth_ = 0;
    bool inBox_ = false;
    std::string currentTopicId_;
    bool preformatted_ = false;
    int codeFont_ = 0;
    int arialFont_ = 0;
    int warningColor_ = 0;
    int topicTitleColor_ = 0;
};

}  // namespace vessaro
