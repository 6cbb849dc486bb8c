/*
 * Turns a parsed help-source document into HTML text, element by element, and saves each page to
 * its place. RegisterElementProcessors ties element names to handlers, which write to one shared
 * writer and mostly process their sub-items between an opening and a closing tag. BindColorizers
 * must run before a document with code or See elements is converted, since it gives the colorizers
 * their writer and the links their translator. Topic ids in links are respelled as the topic
 * structure has them. Finished See links are held in a memo that lasts across pages, as long as
 * the link translator stays the same.
 */
#include "output/htmlconvert/base_html_builder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_nodes.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/files/background_file_writer.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/xml_writer.h"
#include "output/colorizers/code_hyperlinkers.h"
#include "output/colorizers/html_xml_code_colorizer.h"
#include "output/htmlconvert/html_values.h"
#include "output/htmlconvert/page_link_lookups.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/imagehandler/topic_pictures.h"
#include "output/styling/element_styling.h"
#include "output/styling/html_font_sizes.h"
#include "output/styling/html_text.h"
#include "output/topics/link_translators.h"
#include "output/topics/see_tag_translator.h"
#include "output/topicstructure/toc_interfaces.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

constexpr const char* kCRLF = "\r\n";

// See elements held written by a builder at most.
constexpr std::size_t kSeesWrittenHeld = 1024;

// The number the text holds, or the fallback.
int NumberOr(const std::string& text, int fallback) {
    // The whole trimmed text must be a decimal number that fits an int: " 12 " gives 12, while
    // "12pt", an empty text and an overflowing number all give the fallback.
    const std::string trimmed = TrimText(text);
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty() ? value : fallback;
}

// Two upper-case hex digits for one colour part. The value is clamped first, so the index stays
// inside the digit table: 10 gives "0A", 300 gives "FF" and -5 gives "00".
std::string HexByte(int value) {
    static const char* const kHex = "0123456789ABCDEF";
    value = std::clamp(value, 0, 255);
    return {kHex[value >> 4], kHex[value & 15]};
}

// Compares without regard to case; false for a root element, so callers need no check of their own
// for a missing parent.
bool ParentNamed(TSGML_element* element, const char* name) {
    return element->GetParent() && SameText(element->GetParent()->GetName(), name);
}

// Puts the length in front of the text, so that neighbouring texts can't run together: "AB" then
// "C" and "A" then "BC" give different keys.
void AppendCounted(std::string& key, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size).append(text);
}

// Appends the address itself, not what it points to. Such a key is good only for look-ups in this
// process, while the objects live.
template <typename T>
void AppendPointer(std::string& key, const T* pointer) {
    key.append(reinterpret_cast<const char*>(&pointer), sizeof pointer);
}

// What the reading of a See takes from it (see_tag_translator.h): its
// schema type and its attributes in order, each by its definition (by its
// name when it has none) and value. False when the type lacks a definition
// of a name the reading looks for (the element's own look-up then warns).
// checked: the last type found to have them all.
bool SeeKey(const TSGML_element& element, const TSGML_DTD_Element*& checked, std::string& key) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    if (!type) return false;
    static const std::string kNames[] = {"UNIT", "CLASS",   "INTERFACE", "PROPERTY", "METHOD", "EVENT",
                                         "ROUTINE", "TYPE", "VAR",       "CONST",    "TEXT"};
    // Consecutive Sees nearly always share a type, so the look-up of the eleven names is done only
    // when the type changes. A type that fails is not remembered and is looked through again the
    // next time.
    if (type != checked) {
        for (const std::string& name : kNames)
            if (!type->FindAttributeDefByUpperName(name)) return false;
        checked = type;
    }
    key.clear();
    AppendPointer(key, type);
    const int count = element.GetAttributeCount();
    for (int i = 0; i < count; ++i) {
        const TSGML_Attribute* attribute = element.GetAttribute(i);
        // A namespace declaration is no TSGML_NormalAttribute, so this test must come before the
        // cast below; a See carrying one is not memoized.
        if (attribute->IsNamespaceDeclaration()) return false;
        const auto& normal = static_cast<const TSGML_NormalAttribute&>(*attribute);
        const TSGML_DTD_ElementAttribute* definition = normal.GetAttributeDef();
        AppendPointer(key, definition);
        // Without a definition the null pointer alone would make different attributes look alike,
        // so the name goes into the key as well.
        if (!definition) AppendCounted(key, normal.GetName());
        AppendCounted(key, normal.Value);
    }
    return true;
}

}  // namespace

// Without a schema the help-source DTD is used. The two code colorizers differ only in their
// constructor flag: one serves code blocks and inline code, the other type declarations.
TqsBaseHTMLBuilder::TqsBaseHTMLBuilder(const std::string& elementStyleTemplateFile, bool htmlHelp, TSGML_DTD* schema)
    : TqsSGMLProcessorWithXMLWriter(schema ? schema : &TheHelpSourceDTD()),
      htmlHelp_(htmlHelp),
      elementStyleTemplateFile_(elementStyleTemplateFile),
      blockColorizer_(new Tqs_HTMLCodeColorizerAndHyperlinker(false)),
      declarationColorizer_(new Tqs_HTMLCodeColorizerAndHyperlinker(true)),
      xmlColorizer_(new TqsHTMLXMLCodeColorizer),
      seeTranslator_(new TqsSeeTagToSymbolTranslatorWithSymbol),
      styling_(new TqsQ4RElementStylingEngine),
      pageTemplates_(new TqsTemplatoEngine_HTMLConvertHelper) {
    GetXMLWriter()->SetSpaceBeforeEmptyTagClose(!htmlHelp);
}

TqsBaseHTMLBuilder::~TqsBaseHTMLBuilder() {
    // BindColorizers handed this colorizer the builder's writer, so the tie is cut before the
    // members go.
    if (xmlColorizer_) xmlColorizer_->Unbind();
}

// One See as it was written, with all that is needed to write it again without reading it: its
// HTML, the questions its reading asked of the page's lookups, and the symbol it left in the
// translator.
struct TqsBaseHTMLBuilder::SeeWritten {
    std::string html;
    std::vector<std::optional<std::string>> questions;
    // Where the questions stand among those of the lookups they were last asked of.
    std::uint64_t askedOf = 0;
    // Filled and reused by AskAgain together with askedOf.
    std::vector<std::uint32_t> places;
    // A copy of the translator's symbol after this See was read. seeLeft_ may point to it, so the
    // entry must not be freed before TakeSeeLeft has run.
    std::unique_ptr<TqsSymbolName> left;
    bool used = false;  // written again since the memo was last full
};

// Brings the translator's symbol up to date after Sees were written from the memo. A memo hit only
// sets seeLeft_, which is cheap; the copy is made here, when a See is really read or the entry
// pointed to may be freed. Does nothing when no copy is pending.
void TqsBaseHTMLBuilder::TakeSeeLeft() {
    if (!seeLeft_) return;
    TqsSymbolName& symbol = *seeTranslator_->GetSymbol();
    symbol.SetSymbol(seeLeft_->Kind, seeLeft_->OuterName, seeLeft_->MiddleName, seeLeft_->InnerName);
    symbol.LinkText = seeLeft_->LinkText;
    seeLeft_ = nullptr;
}

void TqsBaseHTMLBuilder::KeepSeesUsed() {
    // Must come first: seeLeft_ may point into an entry that is erased below.
    TakeSeeLeft();
    // Drops the entries not written again since the last call and clears the mark of those kept,
    // so each must earn its place anew.
    std::erase_if(seesWritten_, [](auto& entry) { return !std::exchange(entry.second->used, false); });
    // When half the limit or more is still held, everything goes, as the memo would soon be full
    // again: of 1024 entries, 300 used ones are kept, but 700 used ones are dropped too. At most
    // 511 remain after a call.
    if (seesWritten_.size() >= kSeesWrittenHeld / 2) seesWritten_.clear();
}

void TqsBaseHTMLBuilder::ForgetSeesWritten() {
    TakeSeeLeft();
    seesWritten_.clear();
}

void TqsBaseHTMLBuilder::SetImageHandler(IntfPtr<IQ4RImageHandler> handler) { imageHandler_ = std::move(handler); }

void TqsBaseHTMLBuilder::BindColorizers(IntfPtr<IVessaro_CombinedLinkTranslator> translator) {
    // Bound again before each topic file: the Sees written stay for the
    // next files as long as the links are made by the same translator.
    if (translator != seesTranslator_) {
        // The HTML held contains links made by the old translator, so none of it may be written
        // with the new one.
        ForgetSeesWritten();
        seesTranslator_ = translator;
    }
    // A See naming nothing links what the See before it in the same
    // document named: nothing of the document converted before.
    seeLeft_ = nullptr;
    // Together with the empty link text this gives each document the same starting symbol,
    // whatever was converted before it. The pending copy is dropped above rather than taken, since
    // it would be overwritten here anyway.
    seeTranslator_->GetSymbol()->SetSymbol(TqsSymbolKind::Unit);
    seeTranslator_->GetSymbol()->LinkText.clear();
    linkTranslator_ = translator;
    const IntfPtr<IqsWriter> writer = GetWriter();
    blockColorizer_->Bind(writer, translator, nullptr, nullptr);
    declarationColorizer_->Bind(writer, translator, nullptr, nullptr);
    // The XML colorizer gets no link translator, unlike the other two.
    xmlColorizer_->Bind(writer, nullptr, nullptr);
}

void TqsBaseHTMLBuilder::PrepareElementStyling() {
    styling_->Prepare(this, GetWriter().get(), elementStyleTemplateFile_);
}

// The path is made from the output directory and the trimmed name. SaveHTMLFile uses the same
// path, so a caller can know where a page goes before it is written.
std::string TqsBaseHTMLBuilder::PagePath(const std::string& name) const {
    return EnsureHTMLExtension(JoinPath(outputDirectory_, TrimText(name)));
}

std::string TqsBaseHTMLBuilder::SaveHTMLFile(const std::string& name) {
    const std::string path = PagePath(name);
    Logger().LogDetail("Saving HTML file: " + path);
    // A page goes to exactly one place: the sink when set, which gathers path and text in memory,
    // else the background writer, else straight to the file. The first two are handed UTF-8;
    // SavePageText gets the writer's text as it is.
    if (pageSink_)
        pageSink_->emplace_back(path, PageTextToUTF8(GetWriter()->GetText()));
    else if (pageWriter_)
        pageWriter_->Write(path, PageTextToUTF8(GetWriter()->GetText()));
    else
        SavePageText(GetWriter()->GetText(), path);
    // The path is returned in all three cases, so the file need not exist yet when the caller gets
    // it.
    return path;
}

// A sub-element counts as content even when it is empty itself, so a P holding only a Br has
// content, while one holding only blanks has none. Null has none either.
bool TqsBaseHTMLBuilder::ElementHasContent(TSGML_element* element) {
    if (!element) return false;
    if (element->HasSubElements()) return true;
    return element->HasSubItems() && !IsEmptyTrimmed(element->GetFirstTextData());
}

// Gives the id as the topic structure spells it, so that links match the file names made from it.
// Without a structure, or when the topic is unknown, the id comes back unchanged.
std::string TqsBaseHTMLBuilder::SpelledTopicID(const std::string& id) const {
    if (!toc_) return id;
    const IntfPtr<IQ4RTOC_Topic> topic = toc_->FindTopic(id);
    // Noted for a miss as well (null topic), since the page's text depends on that answer too.
    NoteTopicFound(id, topic.get());
    return topic ? topic->GetID() : id;
}

// Elements fall into four groups: those passed to the default processing, those that lose their
// tags but keep their content, those ignored, and those with a handler of their own. IfHTML
// content is let through, while its counterpart IfWinHelp is ignored.
void TqsBaseHTMLBuilder::RegisterElementProcessors() {
    using B = TqsBaseHTMLBuilder;
    RegisterElementProcessor("Body", [this](TSGML_element* e) { ProcessBody(e); });
    RegisterElementProcessor("NSR", [this](TSGML_element* e) { ProcessNonScrollingRegion(e); });
    for (const char* name : {"Table", "Caption", "TD", "TH", "P", "B", "U", "I", "Strong", "Small", "Big", "Pre", "HR",
                             "Br", "OL", "UL", "LI", "H1", "H2", "H3", "H4", "H5", "H6"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessElementDefault(e); });
    for (const char* name : {"Group", "IfHTML", "SimpleSection"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessSubItems(e); });
    for (const char* name : {"IfWinHelp", "RTF", "RawRTF", "Button"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { IgnoreElement(e); });
    RegisterElementProcessor("DelphiCode", &B::EP_Code);
    RegisterElementProcessor("Code", &B::EP_Code);
    RegisterElementProcessor("InlineDelphiCode", &B::EP_InlineCode);
    RegisterElementProcessor("InlineCode", &B::EP_InlineCode);
    RegisterElementProcessor("DelphiTypeDecl", &B::EP_DelphiTypeDecl);
    RegisterElementProcessor("CodeBlock", &B::EP_CodeBlock);
    RegisterElementProcessor("A", &B::EP_A);
    RegisterElementProcessor("Font", &B::EP_Font);
    RegisterElementProcessor("Color", &B::EP_Color);
    RegisterElementProcessor("Raw", &B::EP_Raw);
    RegisterElementProcessor("RawData", &B::EP_RawData);
    RegisterElementProcessor("RawHTML", &B::EP_RawHTML);
    RegisterElementProcessor("BH", &B::EP_BH);
    RegisterElementProcessor("Jump", &B::EP_Jump);
    RegisterElementProcessor("Popup", &B::EP_Popup);
    RegisterElementProcessor("PopupTopic", &B::EP_Popup);
    RegisterElementProcessor("JumpTarget", &B::EP_JumpTarget);
    RegisterElementProcessor("Note", &B::EP_Styled);
    RegisterElementProcessor("Tip", &B::EP_Styled);
    RegisterElementProcessor("Warning", &B::EP_Styled);
    RegisterElementProcessor("Filename", &B::EP_Filename);
    RegisterElementProcessor("Section", &B::EP_Section);
    RegisterElementProcessor("Title", &B::EP_Title);
    RegisterElementProcessor("Img", &B::EP_Img);
    RegisterElementProcessor("Related", &B::EP_Related);
    RegisterElementProcessor("Tab", &B::EP_Tab);
    RegisterElementProcessor("See", &B::EP_See);
}

void TqsBaseHTMLBuilder::ProcessText(TSGML_Data* node) { Write(HTMLTransliterate(node->Text)); }

void TqsBaseHTMLBuilder::ProcessCDataSection(TSGML_CDataSection* node) { Write(EscapeCharacterData(node->Text)); }

void TqsBaseHTMLBuilder::ProcessBody(TSGML_element* element) {
    // Only the body of a TopicEx gets the template text around it; any other body writes its
    // content alone. The answer is kept so that both templates run or neither does.
    const bool decorated = ParentNamed(element, "TopicEx");
    if (decorated) pageTemplates_->Run("BeforeTopicBody");
    ProcessSubItems(element);
    if (decorated) pageTemplates_->Run("AfterTopicBody");
}

void TqsBaseHTMLBuilder::ProcessNonScrollingRegion(TSGML_element* element) {
    // The two templates belong together: what the first opens around the region, the second has to
    // close.
    pageTemplates_->Run("NonScrollingRegion_Begin");
    ProcessSubItems(element);
    pageTemplates_->Run("NonScrollingRegion_End");
}

void TqsBaseHTMLBuilder::EP_Code(TSGML_element* element) {
    blockColorizer_->Colorize(element->GetFirstTextData(), true, true, false);
}

void TqsBaseHTMLBuilder::EP_InlineCode(TSGML_element* element) {
    // Same colorizer as for EP_Code; only the third argument differs, being off for code inside a
    // line of text.
    blockColorizer_->Colorize(element->GetFirstTextData(), true, false, false);
}

void TqsBaseHTMLBuilder::EP_DelphiTypeDecl(TSGML_element* element) {
    declarationColorizer_->Colorize(element->GetFirstTextData(), true, true, false);
}

void TqsBaseHTMLBuilder::EP_CodeBlock(TSGML_element* element) {
    // Upper-cased so that "xml" and "XML" choose the same colorizer. A missing or empty Lang means
    // Delphi code.
    std::string language = UpperCase(element->GetAttributeValue("Lang"));
    if (language.empty()) language = "DELPHI";
    if (language == "DELPHI")
        blockColorizer_->Colorize(element->GetTextContent(), true, true, false);
    else if (language == "XML")
        xmlColorizer_->Colorize(element->GetTextContent(), true);
}

// Makes the attribute text of a link target, with the topic named before the "#" turned into its
// page. With a topic spelled "Intro", "intro#Top" splits into "intro" and "#Top" and becomes
// "Intro.htm#Top".
std::string TqsBaseHTMLBuilder::TranslateHREF(const std::string& value) const {
    // A target within the page names no topic, so it is neither looked up nor noted.
    if (!value.empty() && value[0] == '#') return HTMLAttributeText(value);
    const std::size_t hash = value.find('#');
    std::string head = value.substr(0, hash);
    const std::string rest = hash == std::string::npos ? std::string() : value.substr(hash);
    if (!toc_) return HTMLAttributeText(value);
    const IntfPtr<IQ4RTOC_Topic> topic = toc_->FindTopic(head);
    NoteTopicFound(head, topic.get());
    // When no topic is found the head stays as it was, and head and rest together are the given
    // value again; this is how web addresses pass through.
    if (topic) head = topic->GetID() + ".htm";
    return HTMLAttributeText(head + rest);
}

void TqsBaseHTMLBuilder::EP_A(TSGML_element* element) {
    // The tag is rebuilt by hand, attribute by attribute in their order, because HREF alone needs
    // its value translated.
    std::string tag = "<A";
    for (int i = 0; i < element->GetAttributeCount(); ++i) {
        const TSGML_Attribute* attribute = element->GetAttribute(i);
        const std::string name = attribute->GetName();
        const std::string value = attribute->GetValue();
        tag += " " + name + "=\"" + (SameText(name, "HREF") ? TranslateHREF(value) : HTMLAttributeText(value)) + "\"";
    }
    Write(tag + ">");
    ProcessSubItems(element);
    // An empty element ends here too: text after it must not become link text.
    Write("</A>");
}

void TqsBaseHTMLBuilder::EP_Font(TSGML_element* element) {
    // In the first topic of HTML Help output the font tag is dropped and only its content written.
    if (htmlHelp_ && firstTopic_) {
        ProcessSubItems(element);
        return;
    }
    if (element->FindAttribute("Points")) {
        const int points = NumberOr(element->GetAttributeValueNoDefault("Points"), 12);
        // Points is no HTML attribute, so it must be gone before the default processing writes the
        // tag. This changes the element itself; converting it again finds the Size set below and
        // writes the same tag.
        element->RemoveAttribute("Points");
        // A Size given in the source wins over one worked out from Points.
        if (!element->FindAttribute("Size"))
            element->SetAttributeValue("Size", std::to_string(PointsToHTMLFontSize(points)));
    }
    ProcessElementDefault(element);
}

void TqsBaseHTMLBuilder::EP_Color(TSGML_element* element) {
    // Without content no tag pair is written. Otherwise R=255, G=128, B=0 gives the colour
    // #FF8000; a part that can't be read counts as 0.
    if (!element->HasSubItems()) return;
    Write("<Font Color=#" + HexByte(NumberOr(element->GetAttributeValue("R"), 0)) +
          HexByte(NumberOr(element->GetAttributeValue("G"), 0)) +
          HexByte(NumberOr(element->GetAttributeValue("B"), 0)) + ">");
    ProcessSubItems(element);
    Write("</Font>");
}

void TqsBaseHTMLBuilder::EP_Raw(TSGML_element* element) {
    // The attribute's references are expanded before the text is escaped, so the reader sees the
    // characters meant and not the references.
    Write(EscapeCharacterData(element->GetExpandedAttributeValue("Text")));
}

void TqsBaseHTMLBuilder::EP_RawData(TSGML_element* element) {
    Write(EscapeCharacterData(element->GetFirstTextData()));
}

// Unlike EP_Raw and EP_RawData this writes the text unescaped, so tags in it become markup of the
// page.
void TqsBaseHTMLBuilder::EP_RawHTML(TSGML_element* element) { Write(element->GetFirstTextData()); }

void TqsBaseHTMLBuilder::EP_BH(TSGML_element* element) {
    Write("<P><B>");
    ProcessSubItems(element);
    Write("</B><Br>");
}

// Splits a keyword list at ";" and trims each piece; empty pieces are skipped. "a;;b; c" gives
// "a", "b" and "c"; an empty text gives no pieces.
std::vector<std::string> TqsBaseHTMLBuilder::SplitKeywords(const std::string& text) {
    std::vector<std::string> pieces;
    // Expanded first: a reference holds a ";" of its own.
    const std::string trimmed = TrimText(ExpandedValue(text));
    std::size_t start = 0;
    // A start equal to the size is still valid for find and yields an empty piece, which is
    // skipped; the next start then lies beyond the end and stops the loop.
    while (start <= trimmed.size()) {
        std::size_t end = trimmed.find(';', start);
        if (end == std::string::npos) end = trimmed.size();
        if (end > start) pieces.push_back(TrimText(trimmed.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

void TqsBaseHTMLBuilder::WriteKeywordItems(const std::string& keywords) {
    // Item1 is written by the callers, so the keywords start at Item2: "a;b" gives Item2 and
    // Item3.
    int number = 2;
    for (const std::string& keyword : SplitKeywords(keywords))
        Write("<PARAM name=\"Item" + std::to_string(number++) + "\" value=\"" + HTMLEscapedText(keyword) + "\">" +
              kCRLF);
}

void TqsBaseHTMLBuilder::EP_Jump(TSGML_element* element) {
    std::string text;
    // The stock caption is used only when the source gives no Text and the schema has no default;
    // a Text given as empty stays empty.
    if (!element->GetAttributeValueAndSpecified("Text", text) && text.empty()) text = "Related Topics";
    const std::string id = element->GetAttributeValue("ID");
    // An ID wins over keywords: it names one topic, which an ordinary link can reach in any
    // output.
    if (!id.empty()) {
        Write("<A HREF=\"" + HTMLAttributeText(SpelledTopicID(id)) + ".htm\">" + HTMLTransliterate(text) + "</A>");
        return;
    }
    const std::string k = element->GetAttributeValue("K");
    const std::string a = element->GetAttributeValue("A");
    // Keyword jumps need the HTML Help control, so elsewhere, or without keywords, only the
    // caption is written.
    if (!htmlHelp_ || (k.empty() && a.empty())) {
        Write(HTMLTransliterate(text));
        return;
    }
    const std::string file = element->GetAttributeValue("File");
    Write(std::string("<OBJECT id=hhctrl type=\"application/x-oleobject\" "
                      "classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\" width=12 height=12>") +
          kCRLF);
    // K is preferred when both are given. The same choice is made again for the keywords below and
    // must agree with the command here.
    Write(std::string(k.empty() ? "<PARAM name=\"Command\" value=\"ALink, MENU\">"
                                : "<PARAM name=\"Command\" value=\"KLink, MENU\">") +
          kCRLF);
    if (!text.empty()) Write("<PARAM name=\"Text\" value=\"Text:" + HTMLAttributeText(text) + "\">" + kCRLF);
    if (const std::string window = element->GetAttributeValue("Window"); !window.empty())
        Write("<PARAM name=\"Window\" value=\"" + HTMLAttributeText(window) + "\">" + kCRLF);
    // Item1 is written even when empty, to keep the numbering of the keywords after it. A File of
    // "Guide" becomes "Guide.chm".
    Write("<PARAM name=\"Item1\" value=\"" + HTMLAttributeText(file.empty() ? file : file + ".chm") + "\">" + kCRLF);
    WriteKeywordItems(k.empty() ? a : k);
    Write(std::string(kCRLF) + "</OBJECT>");
}

// Only the caption is written, without a link to the popup's topic.
void TqsBaseHTMLBuilder::EP_Popup(TSGML_element* element) {
    if (const std::string text = element->GetAttributeValue("Text"); !text.empty()) Write(HTMLTransliterate(text));
}

void TqsBaseHTMLBuilder::EP_JumpTarget(TSGML_element* element) {
    const std::string id = element->GetAttributeValue("ID");
    if (id.empty()) {
        TracepaneClient().WriteLine("ID missing in JumpTarget");
        return;
    }
    // The anchor is closed at once, as it marks only a position and encloses no text.
    Write("<A Name=\"" + HTMLAttributeText(id) + "\"></A>");
}

// The element's own name picks the style, so one handler serves Note, Tip and Warning.
void TqsBaseHTMLBuilder::EP_Styled(TSGML_element* element) { styling_->RenderElement(element->GetName(), element); }

void TqsBaseHTMLBuilder::EP_Filename(TSGML_element* element) {
    // When the styling engine reports that it rendered nothing, the name is set in plain quotation
    // marks instead.
    if (styling_->RenderElement("Filename", element)) return;
    Write("\"");
    ProcessSubItems(element);
    Write("\"");
}

// The depth counts the sections now open; EP_Title reads it for the heading level, so it must go
// back down once the content is done.
void TqsBaseHTMLBuilder::EP_Section(TSGML_element* element) {
    ++sectionDepth_;
    ProcessSubItems(element);
    --sectionDepth_;
}

void TqsBaseHTMLBuilder::EP_Title(TSGML_element* element) {
    if (!element->GetParent()) {
        Logger().LogBug("Title element without parent element", ClassName() + ".EP_Title");
        return;
    }
    // A title directly in one Section gives H1, in a Section within it H2, and so on. Titles under
    // a parent other than the two tested here write nothing.
    if (ParentNamed(element, "Section")) {
        // HTML has six heading levels.
        const std::string level = std::to_string(std::clamp(sectionDepth_, 1, 6));
        Write("<H" + level + ">");
        ProcessSubItems(element);
        Write("</H" + level + ">");
    } else if (ParentNamed(element, "SimpleSection")) {
        Write("<p><strong>");
        ProcessSubItems(element);
        Write("</strong><br>");
    }
}

void TqsBaseHTMLBuilder::EP_Img(TSGML_element* element) {
    ++picturesWritten_;
    std::string source = element->GetAttributeValue("Src");
    // The handler gives the reference the page is to use for the picture of this topic; without a
    // handler the source is written as it stands.
    if (imageHandler_) source = PictureReferenceOfTopic(*imageHandler_, source, CurrentTopicID());
    std::string tag = "<Img Src=\"" + HTMLAttributeText(source) + "\"";
    for (const char* name : {"Align", "Class", "Alt"}) {
        std::string value;
        // Only attributes given in the source are written, not defaults of the schema; one given
        // as empty is kept, such as an empty Alt.
        if (element->GetAttributeValueAndSpecified(name, value))
            tag += std::string(" ") + AnsiLowerCase(name) + "=\"" + HTMLAttributeText(value) + "\"";
    }
    Write(tag + "/>");
}

void TqsBaseHTMLBuilder::EP_Related(TSGML_element* element) {
    // The button works through the HTML Help control, so other outputs get nothing at all, not
    // even the rule above it.
    if (!htmlHelp_) return;
    std::string text = element->GetAttributeValue("Text");
    // Differs from EP_Jump: here an empty Text gets the stock caption even when the source gave
    // it, since a button needs a label.
    if (text.empty()) text = "Related Topics";
    const std::string k = element->GetAttributeValue("K");
    const std::string a = element->GetAttributeValue("A");
    if (k.empty() && a.empty()) return;
    Write(std::string("<HR> ") + kCRLF +
          "<OBJECT id=hhctrl type=\"application/x-oleobject\" classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\" "
          "width=100 height=100>" +
          (k.empty() ? "<PARAM name=\"Command\" value=\"ALink, MENU\">" : "<PARAM name=\"Command\" value=\"KLink, MENU\">") +
          kCRLF + "<PARAM name=\"Button\" value=\"Text:" + HTMLAttributeText(text) + "\">" + kCRLF +
          "<PARAM name=\"Flags\" value=\",,1\">" + kCRLF + "<PARAM name=\"Item1\" value=\"\">" + kCRLF);
    WriteKeywordItems(k.empty() ? a : k);
    Write(std::string(kCRLF) + "</OBJECT>");
}

void TqsBaseHTMLBuilder::EP_Tab(TSGML_element*) { Write("&nbsp;&nbsp;&nbsp;"); }

void TqsBaseHTMLBuilder::EP_See(TSGML_element* element) {
    // On a page whose questions are noted, a See read before is written as
    // it was and asks its questions again.
    PageLinkLookups* const lookups = currentPageLinkLookups;
    // The memo is used only when the page's lookups are also the ones the links ask, so that the
    // questions copied below are complete. SeeKey comes last, as it is the costly test and fills
    // seeKey_ for the search and for the later insertion.
    const bool memo = lookups && currentLinkLookups == lookups && !lookups->Unwritable() &&
                      SeeKey(*element, seeTypeChecked_, seeKey_);
    if (memo) {
        if (const auto found = seesWritten_.find(seeKey_); found != seesWritten_.end()) {
            SeeWritten& written = *found->second;
            written.used = true;
            // The page must note the same questions as if the See had been read, or its record
            // would lack what its text depends on.
            lookups->AskAgain(written.questions, written.askedOf, written.places);
            // The translator's symbol is now out of date; TakeSeeLeft mends that before the next
            // real reading.
            seeLeft_ = written.left.get();
            Write(written.html);
            return;
        }
    }
    // A See that names nothing takes over the symbol of the one before it, so that symbol must be
    // in place before SeeHTML runs.
    TakeSeeLeft();
    if (!memo) {
        Write(SeeHTML(element));
        return;
    }
    auto written = std::make_unique<SeeWritten>();
    // Ends the copying when the scope is left, also by an exception; otherwise the lookups would
    // keep a pointer to a vector that is gone.
    struct Copying {
        PageLinkLookups& lookups;
        Copying(PageLinkLookups& l, std::vector<std::optional<std::string>>* to) : lookups(l) {
            lookups.CopyQuestionsTo(to);
        }
        ~Copying() { lookups.CopyQuestionsTo(nullptr); }
    };
    {
        const Copying copying(*lookups, &written->questions);
        written->html = SeeHTML(element);
    }
    Write(written->html);
    // One naming nothing writes what the symbol held before it.
    if (!seeTranslator_->NamesSomething()) return;
    // Bounded: the links to the members of the most inherited classes come
    // back most, so those written again since the memo was last full stay.
    if (seesWritten_.size() >= kSeesWrittenHeld) KeepSeesUsed();
    // Cloned because the translator reuses its one symbol for the next See. KeepSeesUsed above
    // can't have changed it, as nothing has been pending since TakeSeeLeft ran.
    written->left = seeTranslator_->GetSymbol()->Clone();
    seesWritten_.emplace(seeKey_, std::move(written));
}

// Reads the See into the translator's symbol and returns its link, or only its text when there is
// no translator or no link for the symbol. It asks lookups but writes nothing, which lets EP_See
// keep the result.
std::string TqsBaseHTMLBuilder::SeeHTML(TSGML_element* element) {
    seeTranslator_->TranslateElement(element);
    TqsSymbolName& symbol = *seeTranslator_->GetSymbol();
    std::string link = linkTranslator_ ? linkTranslator_->SymbolToHyperLink(symbol) : std::string();
    std::string text = HTMLTransliterate(symbol.LinkText);
    if (link.empty()) return text;
    // The page as the topic structure spells its id.
    const std::size_t hash = link.find('#');
    std::string head = link.substr(0, hash);
    // More than four characters, so that a bare ".htm" is not looked up as an empty id. For
    // "myunit.htm#Run" the id is "myunit"; if the topic is spelled "MyUnit", the link becomes
    // "MyUnit.htm#Run".
    if (head.size() > 4 && SameText(head.substr(head.size() - 4), ".htm") && toc_) {
        const std::string id = head.substr(0, head.size() - 4);
        const IntfPtr<IQ4RTOC_Topic> topic = toc_->FindTopic(id);
        NoteTopicFound(id, topic.get());
        if (topic) link = topic->GetID() + ".htm" + (hash == std::string::npos ? std::string() : link.substr(hash));
    }
    return "<A HREF=\"" + HTMLAttributeText(link) + "\">" + text + "</A>";
}

// Joins the text below an element in document order, without the tags but still as markup:
// references keep their form and CDATA text is escaped to match. "a", a B element holding "b", the
// reference &amp; and a CDATA section holding "<" give "ab&amp;&lt;". Null gives an empty text,
// and node kinds not listed are skipped.
std::string TqsBaseHTMLBuilder::RawTextOf(const TSGML_element* element) {
    std::string text;
    if (!element) return text;
    for (int i = 0; i < element->GetSubItemCount(); ++i) {
        const TSGML_Item* node = element->GetSubItem(i);
        switch (node->GetKind()) {
            case kNodeElement: text += RawTextOf(static_cast<const TSGML_element*>(node)); break;
            case kNodeText: text += static_cast<const TSGML_Data*>(node)->Text; break;
            case kNodeCDataSection: text += EscapeCharacterData(static_cast<const TSGML_CDataSection*>(node)->Text); break;
            case kNodeEntityReference: text += "&" + static_cast<const TSGML_EntityReference*>(node)->Text + ";"; break;
            case kNodeCharacterReference: text += static_cast<const TSGML_CharacterReference*>(node)->GetText(); break;
            default: break;
        }
    }
    return text;
}

// Ends inside the open TITLE element: the caller writes the title text next and then
// DefaultPageHeaderEnd. The charset named here matches the UTF-8 text SaveHTMLFile hands on.
std::string TqsBaseHTMLBuilder::DefaultPageHeader() {
    return std::string("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">") + kCRLF + "<HTML>" + kCRLF + "<HEAD>" +
           kCRLF + "<META NAME=\"GENERATOR\" Content=\"Orvikdata AS; Vessaro 1.0\">" + kCRLF +
           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=utf-8\">" + kCRLF + "<TITLE>";
}

// Closes the title and the head and leaves BODY and HTML open for the page's content; their end
// tags are up to the caller.
std::string TqsBaseHTMLBuilder::DefaultPageHeaderEnd() {
    return std::string("</TITLE><Style>Body, TD {font-family: \"Verdana\"; font-size: 10pt};") + kCRLF +
           "PRE {font-size: 10pt; margin-top: 0; margin-bottom: 0}</Style>" + kCRLF + "</HEAD>" + kCRLF +
           "<BODY BGCOLOR=\"#FFFFFF\">" + kCRLF + "<BASEFONT NAME=\"verdana;arial\" Size=\"2\">";
}

}  // namespace vessaro
