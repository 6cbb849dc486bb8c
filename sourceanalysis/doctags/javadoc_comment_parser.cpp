/*
 * Splits a doc comment into lines, finds the '@' tags that begin them and turns these into tag
 * objects. TJavaDocCommentLines records offsets into a copy of the text whose leading stars are
 * blanked; the copy keeps its length, so an offset fits the caller's text too. Parse first turns
 * lines with unknown tags back into plain text, then makes a tag of the text before the first
 * known tag, and then lets FillTag gather the lines of each known one. Text goes through the
 * processor when there is one, and is otherwise copied from the lines.
 */
#include "sourceanalysis/doctags/javadoc_comment_parser.h"

#include <cctype>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1JavaDocCommentParser";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// The letters, digits and underscores that begin the text: the word of
// "@link(TBase)" is "link".
std::string LeadingWord(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    return text.substr(0, end);
}

// Leaves the right end alone, so a line keeps its break and the next one can be appended to it.
std::string TrimLeftControls(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    return text.substr(i);
}

}  // namespace

// Compared as unsigned, because bytes above 127 would be negative in a signed char and be trimmed
// as controls. Text made of nothing but blanks and controls gives an empty string.
std::string TrimControls(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// ---------------------------------------------------------------- TJavaDocCommentLines

void TJavaDocCommentLines::BuildInitialLineStructure(const char* text, std::int32_t length) {
    QS_ASSERT(text != nullptr && length >= 0, kUnit);
    copy_.assign(text, static_cast<std::size_t>(length));
    QS_ASSERT(static_cast<std::int32_t>(copy_.size()) == length, kUnit);
    // Just the address is kept, so the caller's text must stay in place while the lines are in
    // use.
    source_ = text;
    count_ = 0;
    const std::int32_t n = length;
    std::int32_t pos = 0;
    while (pos < n) {
        // Entries from an earlier comment are used again and the vector only grows; count_ says
        // how many are valid. That is why the entry is reset before it is filled.
        if (count_ == static_cast<int>(lines_.size())) lines_.emplace_back();
        TJavaDocCommentLine& line = lines_[static_cast<std::size_t>(count_++)];
        line = TJavaDocCommentLine{};
        line.Start = pos;
        while (pos < n && IsBlank(copy_[pos])) ++pos;
        while (pos < n && copy_[pos] == '*') copy_[pos++] = ' ';
        while (pos < n && IsBlank(copy_[pos])) ++pos;
        // For " * @param Foo Bar" and a line feed, the name starts at 4 with length 5, the content
        // starts at 10 and End is 18. An '@' that is the last character of the text makes no tag.
        if (pos + 1 < n && copy_[pos] == '@') {
            ++pos;
            line.TagNameStart = pos;
            while (pos < n && copy_[pos] != '\0' && !IsBlank(copy_[pos]) && !IsLineBreak(copy_[pos])) ++pos;
            line.TagNameLength = pos - line.TagNameStart;
            while (pos < n && IsBlank(copy_[pos])) ++pos;
            if (pos < n && copy_[pos] != '\0' && !IsLineBreak(copy_[pos])) line.ContentStart = pos;
        }
        while (pos < n && !IsLineBreak(copy_[pos])) ++pos;
        if (pos < n) {
            // CR LF counts as one break, and a lone CR or LF as one too. In LF CR the LF ends this
            // line and the CR ends an empty line after it.
            if (copy_[pos] == '\r') {
                ++pos;
                if (pos < n && copy_[pos] == '\n') ++pos;
            } else {
                ++pos;
                if (pos < n && copy_[pos] == '\r')
                    Logger().LogBug("Found #13 after a single #10 terminating a line.",
                                    "TJavaDocCommentLines.BuildInitialLineStructure");
            }
        }
        // End lies behind the break and equals the next line's Start. The lines therefore cover
        // the text without gaps, and a run of them can be passed on as one range.
        line.End = pos;
    }
}

std::string TJavaDocCommentLines::TagName(int index) const {
    const TJavaDocCommentLine& line = Line(index);
    if (!line.HasTag()) return {};
    return copy_.substr(static_cast<std::size_t>(line.TagNameStart), static_cast<std::size_t>(line.TagNameLength));
}

// The '@' and the word stay in the copy, so the line now reads as ordinary text of whatever comes
// before it.
void TJavaDocCommentLines::ForgetTag(int index) {
    QS_ASSERT(index >= 0 && index < count_, kUnit);
    TJavaDocCommentLine& line = lines_[static_cast<std::size_t>(index)];
    line.TagNameStart = -1;
    line.TagNameLength = 0;
    line.ContentStart = -1;
}

// For the content "Foo Bar" this is the offset of "Bar"; for "Foo" alone, or no content, it is -1.
std::int32_t TJavaDocCommentLines::AfterFirstWord(int index) const {
    const TJavaDocCommentLine& line = Line(index);
    if (line.ContentStart < 0) return -1;
    std::int32_t pos = line.ContentStart;
    while (pos < line.End && !IsBlank(copy_[pos]) && !IsLineBreak(copy_[pos])) ++pos;
    while (pos < line.End && IsBlank(copy_[pos])) ++pos;
    if (pos >= line.End || IsLineBreak(copy_[pos])) return -1;
    return pos;
}

// ---------------------------------------------------------------- TJavaDocCommentParser

TJavaDocCommentParser::TJavaDocCommentParser() { tagManager_.RegisterStandardTags(); }

void TJavaDocCommentParser::Parse(const char* text, std::int32_t length,
                                  IqsAlphaTagContentXMLProcessorWithReporting* processor, TJavaDocTags* tags) {
    lines_.BuildInitialLineStructure(text, length);
    if (!tags) return;
    const std::string& copy = lines_.Copy();
    const int count = lines_.Count();
    unknownTags_.clear();
    // This pass must come first: the loops below take a line with a tag to be one with a known
    // tag, and the assertion there depends on it.
    for (int i = 0; i < count; ++i) {
        const TJavaDocCommentLine& line = lines_.Line(i);
        if (!line.HasTag() || tagManager_.FindTagByName(lines_.TagName(i))) continue;
        const std::string word = LeadingWord(lines_.TagName(i));
        // TagNameStart is behind the '@', so one less points at the '@' itself in the caller's
        // text. A name that begins with no word character is not listed, yet its line still
        // becomes text.
        if (!word.empty()) unknownTags_.push_back({word, text + line.TagNameStart - 1});
        lines_.ForgetTag(i);
    }

    int index = 0;
    while (index < count && !lines_.Line(index).HasTag()) ++index;
    // An index of 0 means that the first line carries a known tag or that there are no lines; then
    // no untagged text is added.
    if (index > 0) {
        auto tag = std::make_unique<TJavaDocTag>(TJavaDocTagType::UntaggedText);
        const std::int32_t start = lines_.Line(0).Start;
        const std::int32_t end = lines_.Line(index - 1).End;
        if (processor)
            processor->ProcessTagContent(copy.data() + start, end - start, text + start, tag.get());
        else
            tag->Content = copy.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        tag->Content = TrimControls(tag->Content);
        tags->AddTag(std::move(tag));
    }

    while (index < count) {
        // Reached after a tag that takes no text: FillTag moves on by one line there, and the
        // plain lines that follow are dropped here.
        if (!lines_.Line(index).HasTag()) {
            ++index;
            continue;
        }
        const TJavaDocTagDef* def = tagManager_.FindTagByName(lines_.TagName(index));
        QS_ASSERT(def != nullptr, kUnit);
        std::unique_ptr<TJavaDocTag> tag = tagManager_.CreateTag(*def);
        index = FillTag(index, *def, processor, *tag);
        tags->AddTag(std::move(tag));
    }
}

// Fills the tag from its own line and the plain lines after it, and returns the index of the first
// line it did not use. That index is always greater than the one given, so the loop in Parse ends.
int TJavaDocCommentParser::FillTag(int index, const TJavaDocTagDef& def,
                                   IqsAlphaTagContentXMLProcessorWithReporting* processor, TJavaDocTag& tag) {
    const TJavaDocCommentLine& line = lines_.Line(index);
    QS_ASSERT(line.HasTag(), kUnit);
    const std::string& copy = lines_.Copy();
    auto text = [&](std::int32_t from, std::int32_t to) {
        return copy.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    };
    tag.Name.clear();
    tag.Content.clear();
    if (def.MaxArity <= 0) return index + 1;

    std::int32_t rangeStart = -1;
    // With an arity of 1 the whole text is Content. With more, the first word becomes Name: "Foo
    // Bar" gives the name "Foo" and the content "Bar".
    if (def.MaxArity == 1) {
        rangeStart = line.ContentStart;
        if (!processor && rangeStart >= 0) tag.Content = TrimControls(text(rangeStart, line.End));
    } else {
        if (line.ContentStart >= 0) {
            std::int32_t wordEnd = line.ContentStart;
            while (wordEnd < line.End && !IsBlank(copy[wordEnd]) && !IsLineBreak(copy[wordEnd])) ++wordEnd;
            tag.Name = text(line.ContentStart, wordEnd);
        }
        rangeStart = lines_.AfterFirstWord(index);
        // Not trimmed yet: the line break at the end must still part this text from the next line.
        if (!processor && rangeStart >= 0) tag.Content = text(rangeStart, line.End);
    }

    int next = index + 1;
    while (next < lines_.Count() && !lines_.Line(next).HasTag()) ++next;
    if (processor) {
        // With nothing usable on the tag's own line, the range begins at the following line. If
        // there is none either, the processor is not called and Content stays empty.
        if (rangeStart < 0 && next > index + 1) rangeStart = lines_.Line(index + 1).Start;
        const std::int32_t rangeEnd = next > index + 1 ? lines_.Line(next - 1).End : line.End;
        if (rangeStart >= 0)
            processor->ProcessTagContent(copy.data() + rangeStart, rangeEnd - rangeStart,
                                         lines_.Source() + rangeStart, &tag);
    } else {
        for (int i = index + 1; i < next; ++i) {
            const std::string lineText = text(lines_.Line(i).Start, lines_.Line(i).End);
            // While Content is empty, leading blanks and breaks are dropped, so empty lines before
            // the first word leave no trace.
            tag.Content += tag.Content.empty() ? TrimLeftControls(lineText) : lineText;
        }
    }
    tag.Content = TrimControls(tag.Content);
    return next;
}

}  // namespace vessaro
