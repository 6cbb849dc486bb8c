// Topics in RTF: the footnotes that open a topic, the topic elements of every
// kind, popup topics, browse sequences and the related-topics buttons.

#include "foundation/base/char_set.h"
#include "foundation/base/unique_strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "output/rtf/rtf_macro_strings.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/help_source_values.h"
#include "output/topics/topic_ids.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

namespace {

// Runs of blanks, tabs and line breaks as one blank, none at either end.
std::string CollapsedTitle(const std::string& text) {
    std::string result;
    bool blank = false;
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xE9 would be negative and count
        // as a blank.
        if (static_cast<unsigned char>(c) < 33) {
            // A blank is only remembered here and written once another character follows. Blanks
            // at the start are dropped because the result is still empty, those at the end because
            // nothing follows.
            blank = !result.empty();
            continue;
        }
        if (blank) result += ' ';
        blank = false;
        result += c;
    }
    return result;
}

}  // namespace

// Opens a topic and sets the state its content relies on: EP_A, AnchorTarget and EP_Img read
// currentTopicId_. It must therefore run before the children are processed.
void TqsHelp_SGMLHelpSource::WriteTopicHeader(TSGML_element* element, const std::string& title) {
    sectionDepth_ = 0;
    currentTopicId_ = GivenValue(*element, "ID");
    // An anonymous topic gets a unique ID for its footnote, while currentTopicId_ stays empty.
    // EP_A recognizes such a topic by that.
    const std::string footnoteId =
        currentTopicId_.empty() ? "IDH_Anym_" + uniqueStrings_->NewString() : currentTopicId_;
    // Blanks left over from the text before would otherwise stand between that text and the
    // footnotes of this topic.
    Writer().TrimTrailingChars(TCharSet::Of(" \t\r\n"));
    const auto footnote = [this](char kind, const std::string& text) {
        if (!text.empty()) Writer().WriteFootnote(kind, text);
    };
    // The build tag goes ahead of the other footnotes, where the help compiler looks for it.
    footnote('*', ValueOrDefault(*element, "BuildTag"));
    footnote('#', footnoteId);
    footnote('$', title);
    footnote('K', Expanded(ValueOrDefault(*element, "K")));
    footnote('B', Expanded(ValueOrDefault(*element, "B")));
    footnote('A', Expanded(ValueOrDefault(*element, "A")));
    footnote('!', ValueOrDefault(*element, "Macro"));
    footnote('>', ValueOrDefault(*element, "Window"));
    // The sequence set by the last EP_BrowseSequence; while it is empty, the footnote is left out.
    footnote('+', browseSequence_);
}

// The common path of the topic elements whose title is an attribute: footnotes, paragraph spacing,
// children, then the page break that ends a topic for the help compiler.
void TqsHelp_SGMLHelpSource::WriteTopicBody(TSGML_element* element, const std::string& title) {
    WriteTopicHeader(element, title);
    Writer().WriteControlWord("sa50");
    Writer().WriteControlWord("sb50");
    Writer().SetAtParagraphStart(true);
    ProcessSubItems(element);
    Writer().WritePar();
    Writer().WriteControlWord("page");
}

void TqsHelp_SGMLHelpSource::EP_Topic(TSGML_element* element) {
    // The new ID is stored on the element because WriteTopicHeader reads it from there again; a
    // local variable would leave the topic anonymous.
    if (GivenValue(*element, "ID").empty()) element->SetAttributeValue("ID", NewGUIDTopicID());
    WriteTopicBody(element, CollapsedTitle(Expanded(GivenValue(*element, "Title"))));
}

// Unlike EP_Topic it creates no ID, so a class topic without one becomes anonymous in
// WriteTopicHeader. A user break is honoured before the topic starts.
void TqsHelp_SGMLHelpSource::EP_ClassTopic(TSGML_element* element) {
    ProcessMessagesAndCheckBreak();
    WriteTopicBody(element, CollapsedTitle(Expanded(ValueOrDefault(*element, "Title"))));
}

void TqsHelp_SGMLHelpSource::EP_PropertyTopic(TSGML_element* element) {
    WriteTopicBody(element, CollapsedTitle(Expanded(ValueOrDefault(*element, "Title"))));
}

void TqsHelp_SGMLHelpSource::EP_EventTopic(TSGML_element* element) {
    WriteTopicBody(element, CollapsedTitle(Expanded(ValueOrDefault(*element, "Title"))));
}

// The title is a child element here, not an attribute, so markup in it is reduced to its text: "Ex
// <em>it</em>" gives "Ex it". Content outside Title and Body is not written.
void TqsHelp_SGMLHelpSource::EP_TopicEx(TSGML_element* element) {
    if (GivenValue(*element, "ID").empty()) element->SetAttributeValue("ID", NewGUIDTopicID());
    const TSGML_element* titleElement = FirstChildElement(*element, "Title");
    const std::string title = titleElement ? CollapsedTitle(TextBelow(*titleElement)) : std::string();
    WriteTopicHeader(element, title);
    IqsRTFWriter& writer = Writer();
    writer.WriteControlWord("sa50");
    writer.WriteControlWord("sb50");
    writer.SetAtParagraphStart(true);
    if (!title.empty()) {
        // Keeping the title with the next paragraph puts it into the non-scrolling region of the
        // help window. The WriteParPard below ends that region, after the button.
        writer.WriteKeepNext();
        writer.BeginGroup();
        writer.WriteControlWord("fs32");
        writer.WriteControlWordNumber("cf", topicTitleColor_);
        writer.WriteControlWordNumber("f", arialFont_);
        writer.BoldOn();
        writer.WriteText(title);
        writer.EndGroup();
        const std::string aKeywords = GivenValue(*element, "A");
        const std::string kKeywords = GivenValue(*element, "K");
        // The keywords are passed on as given; WriteKeywordLinkButton expands them.
        if (!aKeywords.empty() || !kKeywords.empty())
            WriteRelatedTopicsButton(GivenValue(*element, "ID"), aKeywords, kKeywords);
        writer.WriteParPard();
    }
    // WriteParPard has reset the paragraph format, so the spacing is set again for the body.
    // Without a title the two words simply appear twice.
    writer.WriteControlWord("sa50");
    writer.WriteControlWord("sb50");
    writer.SetAtParagraphStart(true);
    if (TSGML_element* body = FirstChildElement(*element, "Body")) ProcessSubItems(body);
    writer.WritePar();
    writer.WriteControlWord("page");
}

// The order is expand, escape for the macro, escape for RTF. The keywords say "hi" become say
// \"hi\" in the macro and say \\"hi\\" in the file.
void TqsHelp_SGMLHelpSource::WriteKeywordLinkButton(const std::string& macro, const std::string& keywords) {
    // The keywords are a string argument of the macro: escaped for the
    // macro's string (a quote or backslash in them must not end it); the
    // writer escapes the macro for RTF.
    Writer().WriteButton("", macro + "(\"" + EscapeMacroString(Expanded(keywords), 1) + "\")");
}

void TqsHelp_SGMLHelpSource::WriteRelatedTopicsButton(const std::string& id, const std::string& aKeywords,
                                                      const std::string& kKeywords) {
    // A button is left out only when the structure knows the topic and finds nothing related to
    // it. Without a structure entry for the file, or with an unknown ID, which is logged, the
    // button is written.
    if (currentTopicFile_) {
        if (const IntfPtr<IQ4RTOC_Topic> topic = currentTopicFile_->FindTopic(id)) {
            if (!topic->HasRelatedTopics()) return;
        } else {
            Logger().LogDevWarning("Unable to find Topic (TOC structure) with id: " + id +
                                   " in topicfile:" + currentTopicFile_->GetFileName());
        }
    }
    IqsRTFWriter& writer = Writer();
    writer.WritePar();
    writer.BeginGroup();
    writer.WriteControlWord("brdrt");
    writer.WriteControlWord("brdrs");
    // With both kinds given, K wins here, while EP_Related prefers A. The caller makes sure that
    // at least one is not empty.
    if (!kKeywords.empty())
        WriteKeywordLinkButton("KLink", kKeywords);
    else
        WriteKeywordLinkButton("ALink", aKeywords);
    writer.WriteText(" Related Topics");
    writer.EndGroup();
}

// Written wherever the author put the element, without asking the topic structure. If neither A
// nor K is given, the ruled line and the text remain, without a button.
void TqsHelp_SGMLHelpSource::EP_Related(TSGML_element* element) {
    std::string text = Expanded(ValueOrDefault(*element, "Text"));
    if (text.empty()) text = "Related Topics";
    const std::string aKeywords = ValueOrDefault(*element, "A");
    const std::string kKeywords = ValueOrDefault(*element, "K");
    IqsRTFWriter& writer = Writer();
    writer.WritePar();
    writer.BeginGroup();
    writer.WriteControlWord("brdrt");
    writer.WriteControlWord("brdrs");
    if (!aKeywords.empty())
        WriteKeywordLinkButton("ALink", aKeywords);
    else if (!kKeywords.empty())
        WriteKeywordLinkButton("KLink", kKeywords);
    writer.WriteText(" " + text);
    writer.WritePar();
    writer.EndGroup();
}

void TqsHelp_SGMLHelpSource::EP_PopupTopic(TSGML_element* element) {
    std::string text = Expanded(ValueOrDefault(*element, "Text"));
    if (text.empty()) text = "click here";
    const std::string id = NewGUIDTopicID();
    // The hotspot goes into the main text and the content into the popup text; the shared ID ties
    // them together.
    Writer().WritePopup(text, id);
    InPopupWriter([&] {
        // Writer() is asked again inside the callback because it now returns the popup's writer. A
        // reference taken before would put the content into the main text.
        IqsRTFWriter& popup = Writer();
        popup.WriteFootnote('#', id);
        popup.WriteControlWord("sa50");
        popup.WriteControlWord("sb50");
        popup.SetAtParagraphStart(true);
        ProcessSubItems(element);
        popup.WritePar();
        popup.WriteControlWord("page");
    });
}

// Writes its own footnotes instead of calling WriteTopicHeader, so currentTopicId_ and the section
// depth keep the values of the topic before it.
void TqsHelp_SGMLHelpSource::EP_WT(TSGML_element* element) {
    IqsRTFWriter& writer = Writer();
    if (const std::string id = GivenValue(*element, "ID"); !id.empty()) writer.WriteFootnote('#', id);
    if (!browseSequence_.empty()) writer.WriteFootnote('+', browseSequence_);
    writer.SetAtParagraphStart(true);
    ProcessSubItems(element);
    writer.WritePar();
    writer.WriteControlWord("page");
}

void TqsHelp_SGMLHelpSource::EP_BrowseSequence(TSGML_element* element) {
    // The name is not restored after the children, so an empty element such as <BrowseSequence
    // Name="seq"/> applies to the topics after it, until the next one. An empty name ends the
    // sequence.
    browseSequence_ = Expanded(ValueOrDefault(*element, "Name"));
    ProcessSubItems(element);
}

}  // namespace vessaro
