// Links and pictures in RTF: anchors, jumps, popups, jump targets, See
// references, macro buttons and embedded bitmaps.

#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/imagehandler/topic_pictures.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/help_source_values.h"
#include "output/topics/link_translators.h"
#include "output/topics/see_tag_translator.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// A file name inside an embedded bitmap command: a backslash or brace in it
// must not read as RTF.
std::string BitmapNameForRtf(const std::string& name) {
    std::string result;
    result.reserve(name.size());
    for (const char c : name) {
        // The picture name a\b.bmp comes out as a\\b.bmp, which an RTF reader takes as one
        // backslash.
        if (c == '\\' || c == '{' || c == '}') result += '\\';
        result += c;
    }
    return result;
}

// An empty value and a missing one look the same here, so both get the fallback.
std::string ValueOr(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

// Sorts a reference by its form, and the order of the tests matters. A leading # means a place in
// the current topic: #sec in topic T gives T, the separator and sec. Then come references to run
// as files, and last the topic references.
std::string TqsHelp_SGMLHelpSource::AnchorTarget(const std::string& reference) const {
    if (!reference.empty() && reference[0] == '#') return currentTopicId_ + kAnchorSeparator + reference.substr(1);
    const std::string::size_type colon = reference.find(':');
    const std::string::size_type dot = reference.rfind('.');
    // A colon counts from index 3 on, so http: (index 4) is run as a file while the colon of a
    // drive letter (index 1) does not decide. The other sign is an ending of exactly three
    // characters: doc.pdf has 7 characters with the dot at 3, and 7 - 3 - 1 = 3. The ending of
    // other.html has four, so it stays a topic reference.
    if ((colon != std::string::npos && colon > 2) || (dot != std::string::npos && reference.size() - dot - 1 == 3))
        return "!ExecFile(" + reference + ")";
    const std::string::size_type hash = reference.find('#');
    if (hash == std::string::npos) return reference;
    // other.html#part becomes other.html, the separator and part, the same form that EP_A gives to
    // an anchor's footnote.
    return reference.substr(0, hash) + kAnchorSeparator + reference.substr(hash + 1);
}

// One element can be both a place and a link: Name is handled first, then HRef, and neither
// excludes the other.
void TqsHelp_SGMLHelpSource::EP_A(TSGML_element* element) {
    IqsRTFWriter& writer = Writer();
    if (const std::string name = ValueOrDefault(*element, "Name"); !name.empty()) {
        // An anchor ID starts with the topic's ID, so none can be formed in an anonymous topic.
        // The footnote is dropped, but a link in the same element is still written.
        if (currentTopicId_.empty()) {
            Logger().LogBug("CurrentTopicID is empty, and we have a <A Name=" + name + ">!",
                            "TqsHelp_SGMLHelpSource.EP_A");
        } else {
            writer.BeginGroup();
            // The # is optional in Name: "#here" and "here" give the same ID.
            writer.WriteFootnote('#', currentTopicId_ + kAnchorSeparator + (name[0] == '#' ? name.substr(1) : name));
            writer.EndGroup();
        }
    }
    const std::string reference = ValueOrDefault(*element, "HRef");
    if (reference.empty()) {
        ProcessSubItems(element);
        return;
    }
    writer.BeginGroup();
    // The help compiler takes the double-underlined text as the hotspot and the hidden text right
    // after it as the target, so nothing may be written between the two.
    writer.WriteControlWord("uldb");
    ProcessSubItems(element);
    writer.WriteControlWord("v");
    writer.WriteText(AnchorTarget(reference));
    writer.EndGroup();
}

// Keywords win over a topic ID: with K or A given, the jump becomes a macro hotspot and the ID is
// not read.
void TqsHelp_SGMLHelpSource::EP_Jump(TSGML_element* element) {
    const std::string text = ValueOr(Expanded(ValueOrDefault(*element, "Text")), "click here");
    const std::string file = ValueOrDefault(*element, "File");
    const std::string window = ValueOrDefault(*element, "Window");
    const std::string kKeywords = ValueOrDefault(*element, "K");
    const std::string aKeywords = ValueOrDefault(*element, "A");
    if (!kKeywords.empty() || !aKeywords.empty()) {
        Writer().WriteMacroHotspot(aKeywords, kKeywords, text, window, file);
        return;
    }
    // The placeholder goes into the RTF as the jump's target, so a missing ID shows up in the
    // output instead of stopping the conversion.
    std::string id = ValueOr(ValueOrDefault(*element, "ID"), "!!!Missing ID in jump!!!");
    // ID X with window w gives X>w. The window is added before the file name, which
    // WriteJumpToFile puts behind it.
    if (!window.empty()) id += ">" + window;
    if (file.empty())
        Writer().WriteJump(text, id);
    else
        Writer().WriteJumpToFile(file, "", id, text);
}

// The hotspot shows the Text attribute; the element's children follow it as ordinary content.
void TqsHelp_SGMLHelpSource::EP_Popup(TSGML_element* element) {
    const std::string text = ValueOr(Expanded(ValueOrDefault(*element, "Text")), "click here");
    const std::string id = ValueOr(ValueOrDefault(*element, "ID"), "!!!Missing ID in Popup!!!");
    Writer().WritePopup(text, id);
    ProcessSubItems(element);
}

void TqsHelp_SGMLHelpSource::EP_JumpTarget(TSGML_element* element) {
    const std::string id = ValueOrDefault(*element, "ID");
    if (id.empty()) {
        Logger().LogUserWarning("ID missing in JumpTarget");
        return;
    }
    Writer().BeginGroup();
    Writer().WriteFootnote('#', id);
    Writer().EndGroup();
}

// The symbol belongs to the translator and is reused by the next See, so it is reset before
// TranslateElement fills it and read only afterwards.
void TqsHelp_SGMLHelpSource::EP_See(TSGML_element* element) {
    TqsSymbolName& symbol = *seeTagTranslator_->GetSymbol();
    // A See naming nothing must not link to the symbol of the See before it.
    symbol.SetSymbol(TqsSymbolKind::Unit);
    symbol.LinkText.clear();
    seeTagTranslator_->TranslateElement(element);
    const std::string text = Expanded(symbol.LinkText);
    if (symbol.OuterName.empty() && symbol.MiddleName.empty() && symbol.InnerName.empty()) {
        Writer().WriteText(text);
        return;
    }
    const std::string window = ValueOrDefault(*element, "Window");
    // For another help file the ID comes straight from the symbol link translator. The combined
    // translator, which may find no link, is not asked.
    if (const std::string file = ValueOrDefault(*element, "File"); !file.empty()) {
        std::string id = symbolLinkTranslator_->SymbolToTopicID(symbol);
        if (!window.empty()) id += ">" + window;
        Writer().WriteJumpToFile(file, "", id, text);
        return;
    }
    std::string link = combinedLinkTranslator_ ? combinedLinkTranslator_->SymbolToHyperLink(symbol) : std::string();
    // No combined translator and no link found end the same way: the text is written without a
    // hotspot.
    if (link.empty()) {
        Writer().WriteText(text);
        return;
    }
    if (!window.empty()) link += ">" + window;
    Writer().WriteJump(text, link);
}

void TqsHelp_SGMLHelpSource::EP_Button(TSGML_element* element) {
    Writer().WriteButton(ValueOrDefault(*element, "Caption"), ValueOrDefault(*element, "Macro"));
}

void TqsHelp_SGMLHelpSource::EP_Img(TSGML_element* element) {
    const std::string align = AnsiUpperCase(ValueOrDefault(*element, "Align"));
    // The comparison is in upper case, so "Left" works too. A missing or unknown alignment falls
    // to bmc.
    const char* command = align == "LEFT" ? "bml " : align == "RIGHT" ? "bmr " : "bmc ";
    std::string name = Expanded(ValueOrDefault(*element, "Src"));
    // The handler may replace the name, so it is asked before the escaping and before the test for
    // an empty name.
    if (imageHandler_) name = PictureReferenceOfTopic(*imageHandler_, name, currentTopicId_);
    if (name.empty()) return;
    const std::string bitmap = command + BitmapNameForRtf(name);
    const std::string macro = ValueOrDefault(*element, "Macro");
    IqsRTFWriter& writer = Writer();
    if (macro.empty()) {
        writer.WriteEmbeddedMacro(bitmap);
        return;
    }
    writer.BeginGroup();
    writer.WriteControlWord("uldb");
    writer.WriteEmbeddedMacro(bitmap);
    writer.WriteControlWord("v");
    // The exclamation mark makes the hidden text a macro to run instead of a topic ID.
    writer.WriteText("!" + macro);
    writer.EndGroup();
}

}  // namespace vessaro
