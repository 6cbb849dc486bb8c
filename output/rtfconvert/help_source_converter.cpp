// The help-source converter as a whole: its parts, the handler table, the
// processing of one document into one RTF file, and the text nodes.

#include "output/rtfconvert/help_source_converter.h"

#include "foundation/base/errors.h"
#include "foundation/base/unique_strings.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/entities.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/colorizers/code_hyperlinkers.h"
#include "output/colorizers/rtf_xml_code_colorizer.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/rtf/rtf_list_builder.h"
#include "output/rtf/rtf_table_builder.h"
#include "output/rtf/rtf_writer.h"
#include "output/topics/link_translators.h"
#include "output/topics/see_tag_translator.h"
#include "output/topicstructure/auto_topic_ids.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

namespace {

// Turns one document tree into one RTF file: ProcessRoot prepares the state in StartFile, lets the
// registered handlers write through ProcessSubItems, and stores the result in SaveFile. Handlers
// write to currentWriter_, which is the main writer except while InPopupWriter runs its body, and
// the colorizers are bound again whenever it changes there. The font and colour tables fill up
// during the conversion, so their RTF is put in front of the text only when saving.
constexpr const char* kUnit = "L1VessaroSGML";

// A character reference as the byte Windows-1252 gives its character; a
// character it lacks as UTF-8, which the writer writes as "\uN?"; "?" for a
// number that is no character, nothing for a reference that is no number.
std::string CharacterReferenceText(const TSGML_CharacterReference& node) {
    std::string text = node.GetCharacterText();
    if (!text.empty()) return text;
    const std::string& body = node.Text;
    // A leading x or X marks a hexadecimal number: "x41" and "65" both give 65.
    const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
    std::size_t i = hex ? 1 : 0;
    // Nothing is left to read, as with an empty body or a lone "x".
    if (i == body.size()) return {};
    unsigned long code = 0;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return {};
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        // Testing after each digit keeps the number small: the most that can arise before the test
        // is 0x10FFFF * 16 + 15, which fits in 32 bits, so a long row of digits cannot wrap round
        // to a valid character.
        if (code > 0x10FFFF) return "?";
    }
    // 8364, the euro sign, is the single byte 0x80 in Windows-1252, whereas 945, the Greek alpha,
    // has no byte there and goes on as UTF-8.
    const int byte = AnsiByteOf(static_cast<char32_t>(code));
    if (byte >= 0) return std::string(1, static_cast<char>(byte));
    const std::string utf8 = UTF8Of(static_cast<char32_t>(code));
    return utf8.empty() ? "?" : utf8;
}

}  // namespace

// The hex escape ends at "&" because that is no hex digit; a digit or a letter from A to F in that
// place would be read as part of it.
const std::string TqsHelp_SGMLHelpSource::kAnchorSeparator = "_\xA4&._";

// Members are initialised in the order the class declares them, so mainWriter_ must stay declared
// before currentWriter_, and fontTable_ before listBuilder_, which is built from it.
TqsHelp_SGMLHelpSource::TqsHelp_SGMLHelpSource()
    : TqsSGMLProcessor(&TheHelpSourceDTD()),
      mainWriter_(new TqsRTFWriter),
      popupWriter_(new TqsRTFWriter),
      currentWriter_(mainWriter_.get()),
      listBuilder_(std::make_unique<TL1RTFListBuilder>(fontTable_)),
      tableBuilder_(new TqsRTFTableBuilder_WinHelp),
      blockCodeColorizer_(new Tqs_RTFCodeColorizerAndHyperlinker),
      declarationColorizer_(new Tqs_RTFCodeColorizerAndHyperlinker),
      xmlColorizer_(new TqsRTFXMLCodeColorizer),
      seeTagTranslator_(new TqsSeeTagToSymbolTranslatorWithSymbol),
      entityRegister_(TqsEntityRegister::CreateWithPredefined()),
      uniqueStrings_(std::make_unique<TL1UniqueStringGenerator>()) {}

// BindColorizers gave the XML colorizer plain pointers to the font and colour tables inside this
// object. They are taken back here because the colorizer is reference-counted and could outlive
// them.
TqsHelp_SGMLHelpSource::~TqsHelp_SGMLHelpSource() {
    if (xmlColorizer_) xmlColorizer_->Unbind();
}

void TqsHelp_SGMLHelpSource::SetLinkTranslators(IntfPtr<IVessaro_CombinedLinkTranslator> combined,
                                                IntfPtr<IVessaro_SymbolLinkTranslator> symbol) {
    combinedLinkTranslator_ = std::move(combined);
    symbolLinkTranslator_ = std::move(symbol);
    colorizersWriter_ = nullptr;  // bound again with the new translator
}

void TqsHelp_SGMLHelpSource::SetImageHandler(IntfPtr<IQ4RImageHandler> imageHandler) {
    imageHandler_ = std::move(imageHandler);
}

void TqsHelp_SGMLHelpSource::SetCurrentTopicFile(IntfPtr<IQ4RTOC_TopicFile> topicFile) {
    currentTopicFile_ = std::move(topicFile);
}

// Ask again after a change of writer: a reference taken before InPopupWriter still means the main
// writer.
IqsRTFWriter& TqsHelp_SGMLHelpSource::Writer() { return *currentWriter_; }

IntfPtr<IqsWriter> TqsHelp_SGMLHelpSource::GetWriter() { return IntfPtr<IqsWriter>(currentWriter_); }

void TqsHelp_SGMLHelpSource::SetWriter(IntfPtr<IqsWriter> writer) {
    auto* rtf = dynamic_cast<TqsRTFWriter*>(writer.get());
    QS_ASSERT(rtf, kUnit);
    // mainWriter_ holds the writer, while currentWriter_ is a plain pointer that keeps nothing
    // alive. Both must change together, or handlers would go on writing into the one replaced.
    mainWriter_ = IntfPtr<TqsRTFWriter>(rtf);
    currentWriter_ = rtf;
    // Forces the next BindColorizers to bind to the new writer.
    colorizersWriter_ = nullptr;
}

std::string TqsHelp_SGMLHelpSource::Expanded(const std::string& text) {
    // Text without "&" holds no entity and is returned as it is.
    if (text.find('&') == std::string::npos) return text;
    return GlobalEntityExpander().Expand(text, entityRegister_.get());
}

void TqsHelp_SGMLHelpSource::RegisterElementProcessors() {
    using C = TqsHelp_SGMLHelpSource;
    // These write nothing themselves, but their content is processed as if it stood in the parent.
    // IfWinHelp is among them because WinHelp is what is being written, while IfHTML is ignored
    // below.
    for (const char* name : {"Body", "Small", "Big", "TopicBook", "IfWinHelp", "SimpleSection"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessSubItems(e); });
    for (const char* name : {"IfHTML", "RawHTML", "ColorDef"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { IgnoreElement(e); });
    for (const char* name : {"TopicLink", "Contents", "Default"}) RegisterElementProcessor(name, &C::EP_Empty);
    // Handlers a subclass may replace are called through their virtual method.
    RegisterElementProcessor("Topic", [this](TSGML_element* e) { EP_Topic(e); });
    RegisterElementProcessor("TopicEx", [this](TSGML_element* e) { EP_TopicEx(e); });
    RegisterElementProcessor("Jump", [this](TSGML_element* e) { EP_Jump(e); });
    RegisterElementProcessor("Button", [this](TSGML_element* e) { EP_Button(e); });
    RegisterElementProcessor("Related", [this](TSGML_element* e) { EP_Related(e); });
    RegisterElementProcessor("JumpTarget", [this](TSGML_element* e) { EP_JumpTarget(e); });
    RegisterElementProcessor("See", [this](TSGML_element* e) { EP_See(e); });
    RegisterElementProcessor("Table", [this](TSGML_element* e) { EP_Table(e); });

    RegisterElementProcessor("ClassTopic", &C::EP_ClassTopic);
    RegisterElementProcessor("PropertyTopic", &C::EP_PropertyTopic);
    RegisterElementProcessor("EventTopic", &C::EP_EventTopic);
    RegisterElementProcessor("PopupTopic", &C::EP_PopupTopic);
    RegisterElementProcessor("WT", &C::EP_WT);
    RegisterElementProcessor("A", &C::EP_A);
    RegisterElementProcessor("Popup", &C::EP_Popup);
    RegisterElementProcessor("P", &C::EP_P);
    RegisterElementProcessor("B", &C::EP_B);
    RegisterElementProcessor("Strong", &C::EP_B);
    RegisterElementProcessor("I", &C::EP_I);
    RegisterElementProcessor("EM", &C::EP_I);
    RegisterElementProcessor("U", &C::EP_U);
    RegisterElementProcessor("Section", &C::EP_Section);
    RegisterElementProcessor("Title", &C::EP_Title);
    // H1 to H6 have fixed levels, unlike Title, whose level follows from its parent.
    RegisterElementProcessor("H1", &C::EP_H1);
    RegisterElementProcessor("H2", &C::EP_H2);
    RegisterElementProcessor("H3", &C::EP_H3);
    RegisterElementProcessor("H4", &C::EP_H4);
    RegisterElementProcessor("H5", &C::EP_H5);
    RegisterElementProcessor("H6", &C::EP_H6);
    RegisterElementProcessor("BH", &C::EP_BH);
    RegisterElementProcessor("Note", &C::EP_Note);
    RegisterElementProcessor("Warning", &C::EP_Warning);
    RegisterElementProcessor("Tip", &C::EP_Tip);
    RegisterElementProcessor("Pre", &C::EP_Pre);
    RegisterElementProcessor("NSR", &C::EP_NSR);
    RegisterElementProcessor("BrowseSequence", &C::EP_BrowseSequence);
    RegisterElementProcessor("Font", &C::EP_Font);
    RegisterElementProcessor("Color", &C::EP_Color);
    RegisterElementProcessor("Group", &C::EP_Group);
    RegisterElementProcessor("Raw", &C::EP_Raw);
    RegisterElementProcessor("RawRTF", &C::EP_RawRTF);
    RegisterElementProcessor("RTF", &C::EP_RawRTF);
    RegisterElementProcessor("RawData", &C::EP_RawData);
    RegisterElementProcessor("CodeBlock", &C::EP_CodeBlock);
    RegisterElementProcessor("DelphiCode", &C::EP_DelphiCode);
    RegisterElementProcessor("Code", &C::EP_DelphiCode);
    RegisterElementProcessor("InlineDelphiCode", &C::EP_InlineCode);
    RegisterElementProcessor("InlineCode", &C::EP_InlineCode);
    RegisterElementProcessor("DelphiTypeDecl", &C::EP_DelphiTypeDecl);
    RegisterElementProcessor("Img", &C::EP_Img);
    RegisterElementProcessor("OL", &C::EP_OL);
    RegisterElementProcessor("UL", &C::EP_UL);
    RegisterElementProcessor("LI", &C::EP_LI);
    RegisterElementProcessor("Tab", &C::EP_Tab);
    RegisterElementProcessor("Br", &C::EP_Br);
    RegisterElementProcessor("HR", &C::EP_HR);
}

// Font and colour numbers kept in members, such as arialFont_ and warningColor_, mean nothing once
// the tables are cleared, until StartFile fetches them again. The current writer goes back to the
// main one.
void TqsHelp_SGMLHelpSource::ResetForNextFile() {
    mainWriter_->Reset();
    popupWriter_->Reset();
    currentWriter_ = mainWriter_.get();
    browseSequence_.clear();
    fontTable_.Clear();
    colorTable_.Clear();
    listBuilder_->Reset();
}

void TqsHelp_SGMLHelpSource::BindColorizers() {
    // An unchanged writer means no new binding. Code that changes something else the colorizers
    // were bound with must therefore set colorizersWriter_ to null, as SetLinkTranslators does.
    if (colorizersWriter_ == currentWriter_) return;
    const IntfPtr<IqsWriter> writer(currentWriter_);
    IInterface* context = static_cast<IqsRTFColorizerContext*>(this);
    blockCodeColorizer_->Bind(writer, combinedLinkTranslator_, context, nullptr);
    declarationColorizer_->Bind(writer, combinedLinkTranslator_, context, nullptr);
    xmlColorizer_->Bind(writer, &fontTable_, &colorTable_);
    colorizersWriter_ = currentWriter_;
}

// The body must not call this method again: the end of the inner call makes the main writer
// current, not the one before, and the rest of the outer body would write into the main text.
void TqsHelp_SGMLHelpSource::InPopupWriter(const std::function<void()>& body) {
    currentWriter_ = popupWriter_.get();
    try {
        // Inside the try, so that a failed binding also leads back to the main writer.
        BindColorizers();
        body();
    } catch (...) {
        currentWriter_ = mainWriter_.get();
        BindColorizers();
        throw;
    }
    currentWriter_ = mainWriter_.get();
    BindColorizers();
}

// The reset must come first, because the fonts and colours registered below would be lost with the
// cleared tables. Groups opened at the end are closed in SaveFile.
void TqsHelp_SGMLHelpSource::StartFile(TSGML_element* root) {
    ResetForNextFile();
    ProcessMessagesAndCheckBreak();
    QS_ASSERT(!SourceFileName().empty() && !TargetFileName().empty(), kUnit);
    QS_ASSERT(symbolLinkTranslator_, kUnit);
    // The ids the topic structure gave the same file's anonymous topics.
    AssignAutoTopicIDs(SourceFileName(), *root);

    // These numbers hold for this file alone; the handlers write them directly as font and colour
    // parameters.
    arialFont_ = fontTable_.GetFontNr("Arial");
    fontTable_.RegisterFont("Wingdings");
    codeFont_ = fontTable_.GetFontNr(kCodeFontName);
    // Colour 0 is the comment colour of the code colorizer.
    colorTable_.RegisterColorDef("CommentColor", 0, 196, 0);
    colorTable_.RegisterColorDef("TopicExColor", 0, 196, 0);
    topicTitleColor_ = colorTable_.GetColorIndex("TopicExColor");
    warningColor_ = colorTable_.GetOrAddColor(196, 0, 0);

    // The reset keeps the same main writer, so without this line BindColorizers could return at
    // once and leave the colorizers with the binding of the previous file.
    colorizersWriter_ = nullptr;
    BindColorizers();

    // Both writers begin with the same base, MS Sans Serif at 10 points (fs20). The popup text
    // needs its own, since it is appended after the main text's groups are closed and inherits
    // nothing from them.
    const int sansSerif = fontTable_.GetFontNr("MS Sans Serif");
    mainWriter_->WriteControlWord("sa50");
    mainWriter_->WriteControlWord("sb50");
    mainWriter_->BeginGroup();
    mainWriter_->WriteControlWordNumber("f", sansSerif);
    mainWriter_->WriteControlWord("fs20");
    popupWriter_->BeginGroup();
    popupWriter_->WriteControlWordNumber("f", sansSerif);
    popupWriter_->WriteControlWord("fs20");
}

void TqsHelp_SGMLHelpSource::SaveFile() {
    mainWriter_->EndGroup();
    mainWriter_->EndGroup();
    popupWriter_->EndGroup();
    // The popup text is finished RTF already; escaping it would turn its control words into
    // visible text.
    mainWriter_->WriteRaw(popupWriter_->GetText());
    const std::string& target = TargetFileName();
    CreateDirectoryForFile(target, false, "");
    Logger().LogDetail("About to save file: " + target);
    // The tables are asked for their RTF only now, because any element up to the last may have
    // added a font or colour that the text refers to by number.
    WriteFileAtomically(target,
                        "{\\rtf1\\ansi" + fontTable_.GetRTF() + colorTable_.GetRTF() + mainWriter_->GetText());
    Logger().LogDetail("After saving file: " + target);
}

// The target is written in the last step, so an exception while converting leaves an existing
// target file as it was.
void TqsHelp_SGMLHelpSource::ProcessRoot(TSGML_element* root) {
    QS_ASSERT(root, kUnit);
    StartFile(root);
    ProcessSubItems(root);
    SaveFile();
}

// EP_Pre sets preformatted_ for the text below it; there the text is written line by line,
// elsewhere as running text.
void TqsHelp_SGMLHelpSource::ProcessText(TSGML_Data* node) {
    if (preformatted_)
        Writer().WriteEntityTextLines(node->Text);
    else
        Writer().WriteEntityText(node->Text);
}

// CDATA goes through the same two writer methods as ordinary text, so a sample in a CDATA section
// within Pre keeps its lines too.
void TqsHelp_SGMLHelpSource::ProcessCDataSection(TSGML_CDataSection* node) {
    if (preformatted_)
        Writer().WriteEntityTextLines(node->Text);
    else
        Writer().WriteEntityText(node->Text);
}

void TqsHelp_SGMLHelpSource::ProcessEntityReference(TSGML_EntityReference* node) {
    std::string text;
    // A name the register lacks is put back as it stood in the source: "foo" gives "&foo;", so the
    // reader sees it instead of a gap.
    if (!entityRegister_->Lookup(node->Text, text)) text = "&" + node->Text + ";";
    Writer().WriteRawSpaced(text);
}

void TqsHelp_SGMLHelpSource::ProcessCharacterReference(TSGML_CharacterReference* node) {
    // The character itself: dropping it would lose text of the page.
    const std::string text = CharacterReferenceText(*node);
    if (!text.empty()) Writer().WriteText(text);
}

// The children are not visited either, so text inside such an element stays out of the RTF.
void TqsHelp_SGMLHelpSource::EP_Empty(TSGML_element*) {}

}  // namespace vessaro
