/*
 * Turns the text of a documentation comment into separate summary and description tags by editing
 * the caller's tag list in place. A leading marker decides first, then which of the two tags
 * already exists, and only then the search for a sentence end. That search yields a 1-based
 * position, with 0 meaning "do not split", and the cutting helper may only be called with a
 * position above 0. Older descriptions go through the same search and cut.
 */
#include "sourceanalysis/doctags/summary_and_desc.h"

#include <cctype>
#include <memory>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"

namespace vessaro {

namespace {

bool IsSentenceGap(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Drops every leading byte up to the space character, which is wider than the four characters of
// IsSentenceGap. The unsigned cast keeps bytes from 0x80 up from comparing as negative and being
// trimmed.
std::string TrimLeftControls(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    return text.substr(i);
}

// Splits the tag's content at the sentence end: the tag keeps the first
// sentence, the rest (left-trimmed) is returned.
std::string CutAfterFirstSentence(TJavaDocTag& tag, int position) {
    // The position is 1-based, hence the minus one. The rest has to be copied before the
    // truncation below removes it from the tag.
    std::string rest = TrimLeftControls(tag.Content.substr(static_cast<std::size_t>(position - 1)));
    tag.TruncateContent(position);
    return rest;
}

// Whether the start tag at i ('<') opens an element a help-source paragraph
// cannot hold (a paragraph, a list, a table, a note, a heading).
bool OpensBlockOutsideParagraphs(const std::string& text, std::size_t i) {
    std::size_t end = i + 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    // No name follows the '<', as in an end tag, where '/' stops the scan at once.
    if (end == i + 1) return false;
    const TSGML_DTD& schema = TheHelpSourceDTD();
    const TSGML_DTD_Element* type = schema.FindElementTypeByUpperName(AnsiUpperCase(text.substr(i + 1, end - i - 1)));
    const TSGML_DTD_Element* paragraph = schema.FindElementType("P");
    // An element the schema does not know never ends a sentence, because its type is null.
    return type && paragraph && !paragraph->IsAllowedName(type->Name);
}

}  // namespace

int FindSentenceEnd(const std::string& text) {
    const std::size_t length = text.size();
    std::size_t after = 0;  // 0-based index after the period
    bool found = false;
    // Stopping one short keeps text[i + 1] in range. A period that is the very last character is
    // therefore not found, and a text of one sentence gives 0.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        // The period must be followed by white space or a tag, so "1.5" does not end a sentence.
        if (text[i] == '.' && (IsSentenceGap(text[i + 1]) || text[i + 1] == '<')) {
            after = i + 1;
            found = true;
            break;
        }
        // The author's own paragraph or list ends the first sentence: the
        // summary is written inside a paragraph, which cannot hold it.
        if (text[i] == '<' && OpensBlockOutsideParagraphs(text, i)) {
            std::size_t before = i;
            while (before > 0 && IsSentenceGap(text[before - 1])) --before;
            // For "One <P>Two", before goes back to 3 and the result is 4, leaving "<P>Two" as the
            // trimmed rest. With nothing but white space ahead of the block there is no summary
            // text, so the scan goes on.
            if (before > 0) return static_cast<int>(before + 1);
        }
    }
    if (!found) return 0;
    // Steps over consecutive end tags, with white space allowed between them. In "One.</i> Two"
    // after moves from 4 to 8, so the result is 9 and the rest is "Two".
    for (;;) {
        std::size_t j = after;
        while (j < length && IsSentenceGap(text[j])) ++j;
        if (j + 1 >= length || text[j] != '<' || text[j + 1] != '/') break;
        const std::size_t close = text.find('>', j);
        if (close == std::string::npos) break;
        after = close + 1;
    }
    const std::size_t position = after + 1;
    // More than one character must remain after the cut: "One. " has length 5 and position 5, and
    // gives 0.
    return position < length ? static_cast<int>(position) : 0;
}

void ApplyExplicitMarkers(TJavaDocTags& tags) {
    TJavaDocTag* untagged = tags.FindSingleTag(TJavaDocTagType::UntaggedText);
    if (!untagged || untagged->Content.empty()) return;
    TJavaDocTagType target;
    if (untagged->Content[0] == '$')
        target = TJavaDocTagType::Summary;
    else if (untagged->Content[0] == ':')
        target = TJavaDocTagType::Desc;
    else
        return;
    // The marker goes before the type change, so that it cannot end up in the merged text.
    untagged->Content.erase(0, 1);
    tags.ChangeTagType(untagged, target, TJavaDocMergeMode::Prepend);
}

void DistributeUntaggedText(TJavaDocTags& tags) {
    TJavaDocTag* untagged = tags.FindSingleTag(TJavaDocTagType::UntaggedText);
    if (!untagged) return;
    if (untagged->Content.empty()) {
        // An empty text is removed rather than converted, which would leave an empty summary or
        // description.
        tags.RemoveSingle(untagged);
        return;
    }
    const char first = untagged->Content[0];
    if (first == '$' || first == ':') {
        ApplyExplicitMarkers(tags);
    } else if (tags.HasSingleTag(TJavaDocTagType::Desc)) {
        // Also taken when both tags exist, so the text then joins the summary.
        tags.ChangeTagType(untagged, TJavaDocTagType::Summary, TJavaDocMergeMode::Prepend);
    } else if (tags.HasSingleTag(TJavaDocTagType::Summary)) {
        tags.ChangeTagType(untagged, TJavaDocTagType::Desc, TJavaDocMergeMode::Prepend);
    } else {
        const int end = FindSentenceEnd(untagged->Content);
        std::string rest;
        // The cut is made while the tag still holds only the untagged text, before the type
        // change.
        if (end > 0) rest = CutAfterFirstSentence(*untagged, end);
        tags.ChangeTagType(untagged, TJavaDocTagType::Summary, TJavaDocMergeMode::Prepend);
        if (end > 0) tags.AddSingle(std::make_unique<TJavaDocTag>(TJavaDocTagType::Desc, "", std::move(rest)));
    }
}

void SplitDescIntoSummary(TJavaDocTags& tags) {
    if (tags.HasSingleTag(TJavaDocTagType::Summary)) return;
    TJavaDocTag* desc = tags.FindSingleTag(TJavaDocTagType::Desc);
    if (!desc) return;
    const int end = FindSentenceEnd(desc->Content);
    if (end == 0) {
        tags.ChangeTagType(desc, TJavaDocTagType::Summary, TJavaDocMergeMode::Prepend);
        return;
    }
    auto summary = std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", desc->Content);
    // The summary starts as a full copy and is cut to the first sentence, while the description
    // receives the rest: "Opens. Then reads." becomes "Opens." and "Then reads."
    desc->Content = CutAfterFirstSentence(*summary, end) ;
    tags.AddSingle(std::move(summary));
}

}  // namespace vessaro
