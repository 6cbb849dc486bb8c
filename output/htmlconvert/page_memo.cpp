// The page memo's text form and the digest of what pages take from the rest
// of their output.

#include "output/htmlconvert/page_memo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/digest128.h"
#include "foundation/base/tab_fields.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/logger.h"
#include "foundation/persistence/digest_writer.h"
#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/toc_items.h"
#include "output/topicstructure/toc_keywords.h"
#include "output/topicstructure/topic_file.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

// First line of a memo's text; ReadPageMemo refuses a text that begins otherwise, so a change to
// the layout needs a change here too. After it come a digest line, perhaps a frame line, the
// question lines, then an entry per topic file: its file line, image lines, perhaps an asks line,
// and its item lines. Questions must stand before the entries, since an entry names them by
// number.
constexpr std::string_view kFormatLine = "VessaroPageMemo 4";

// Checked before an entry is written: a tab or line break in a name would shift the fields or
// lines after it, and the reader would refuse the memo or misread it. An entry that fails is left
// out and the others are still written. The text in pages.lines is not looked at here.
bool Storable(const std::string& name, const TopicFilePages& pages) {
    if (!FitsOneField(name)) return false;
    for (const std::vector<std::string>* names :
         {&pages.pages, &pages.pageIDs, &pages.savedFiles, &pages.helpCompilerFiles})
        for (const std::string& item : *names)
            if (!FitsOneField(item)) return false;
    for (const RecordedImageRequests::Asked& asked : pages.images)
        if (!FitsOneField(asked.name) || !FitsOneField(asked.answer)) return false;
    for (const auto& note : pages.notes)
        if (!FitsOneField(note.second)) return false;
    // A page record has tabs of its own between digest, places and id, so just line breaks are
    // refused here.
    for (const std::string& record : pages.pageRecords)
        if (record.find_first_of("\r\n") != std::string::npos) return false;
    return true;
}

// Guards the cast from a byte of the text to a Kind in ReadPageMemo. A kind added to the enum must
// be listed here as well, or a memo that holds it is refused as a whole.
bool IsImageKind(char kind) {
    using Kind = RecordedImageRequests::Kind;
    for (const Kind known : {Kind::Resolve, Kind::Reference, Kind::MarkComponent, Kind::Known, Kind::OutputName})
        if (kind == static_cast<char>(known)) return true;
    return false;
}

// Lines of tab-separated fields, appended in place.
void AppendLine(std::string& text, std::initializer_list<std::string_view> fields) {
    for (const std::string_view field : fields) {
        text += field;
        text += '\t';
    }
    // The tab after the last field becomes the line break: {"page", "a"} gives page, tab, a, line
    // feed. The list needs at least one field; with none, this would overwrite the last character
    // of the text before it.
    text.back() = '\n';
}

// The page, id, saved, help and note lines of an entry made in this build.
void AppendEntryLines(std::string& text, const TopicFilePages& pages) {
    // The tags and their order pair with VisitEntryItems, which maps them back to the kinds p, i,
    // s and h. A tag changed or added here must be changed there too, or the entry reads as
    // damaged.
    for (const auto& [tag, names] :
         {std::pair{"page", &pages.pages}, std::pair{"id", &pages.pageIDs}, std::pair{"saved", &pages.savedFiles},
          std::pair{"help", &pages.helpCompilerFiles}})
        for (const std::string& item : *names) AppendLine(text, {tag, item});
    // The use is written as the enum's number, so reordering BuildFileUse changes what stored
    // notes mean. The string made by to_string lives until the call ends, long enough for the view
    // of it in the list.
    for (const auto& [use, path] : pages.notes) AppendLine(text, {"note", std::to_string(static_cast<int>(use)), path});
    for (const std::string& record : pages.pageRecords) AppendLine(text, {"topic", record});
}

// The line at `at` without its line break, moving `at` past it; nothing
// when the text ends without one.
std::optional<std::string_view> NextLine(std::string_view text, size_t& at) {
    // A last line without a line feed counts as no line, which is how callers notice a text that
    // was cut short.
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

// The tag of a line: what stands before its first tab.
std::string_view TagOf(std::string_view line) { return line.substr(0, line.find('\t')); }

// Reads a record's fields, handing each place of its questions to `place`;
// false when it is not one. Nothing is allocated: each entry's lines are
// checked this way before its items are visited.
template <class Place>
bool ReadPageRecordFields(std::string_view record, std::string_view& digest, std::string_view& id, Place place) {
    // A record is digest, tab, steps, tab, id. The steps are the differences between ascending
    // places: "3,2,5" stands for the places 3, 5 and 10, and an empty middle field for a page that
    // asked nothing. The digest, the id and the places handed on before a fault is found are
    // already out when this returns false, so a caller must drop them then.
    const size_t first = record.find('\t');
    if (first == std::string_view::npos) return false;
    const size_t second = record.find('\t', first + 1);
    if (second == std::string_view::npos) return false;
    digest = record.substr(0, first);
    std::string_view rest = record.substr(first + 1, second - first - 1);
    id = record.substr(second + 1);
    // The trailing comma needs its own test: the loop below drops the comma with the number before
    // it, so "3," would otherwise read the same as "3".
    if (digest.empty() || id.empty() || !FitsOneField(id) || rest.ends_with(',')) return false;
    std::uint64_t at = 0;
    bool any = false;
    while (!rest.empty()) {
        const size_t comma = std::min(rest.find(','), rest.size());
        std::uint32_t step = 0;
        // The first step may be 0, as it is the place itself; a later 0 would name the same place
        // twice and is refused.
        if (!ReadWholeNumber(rest.substr(0, comma), step) || (any && step == 0)) return false;
        // Summed in 64 bits so that a sum beyond 32 bits is seen and refused rather than wrapping
        // round to a small, plausible place.
        at += step;
        if (at > std::numeric_limits<std::uint32_t>::max()) return false;
        place(static_cast<std::uint32_t>(at));
        any = true;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return true;
}

bool IsPageRecord(std::string_view record) {
    std::string_view digest;
    std::string_view id;
    return ReadPageRecordFields(record, digest, id, [](std::uint32_t) {});
}

}  // namespace

namespace {

// ForEachEntryItem, with each page record read only when checkRecords says
// so (those of an entry read before are not read again).
bool VisitEntryItems(const TopicFilePages& pages, const EntryItemVisitor& each, bool checkRecords) {
    // An entry has two forms: lists filled in this build, or one run of text in pages.lines.
    // Whether lines is empty decides which is visited, so the two should not be filled at once. An
    // entry read with no item lines comes here too and visits its empty lists.
    if (pages.lines.empty()) {
        for (const auto& [kind, names] :
             {std::pair{'p', &pages.pages}, std::pair{'i', &pages.pageIDs}, std::pair{'s', &pages.savedFiles},
              std::pair{'h', &pages.helpCompilerFiles}})
            for (const std::string& item : *names) each(kind, BuildFileUse::Read, item);
        for (const auto& [use, path] : pages.notes) each('n', use, path);
        for (const std::string& item : pages.pageRecords) {
            // Items before the faulty one have already gone to the visitor, so a false result
            // means what it gathered is partial. The same holds for the text form below.
            if (checkRecords && !IsPageRecord(item)) return false;
            each('t', BuildFileUse::Read, item);
        }
        return true;
    }
    const std::string_view lines = pages.lines;
    size_t at = 0;
    while (at < lines.size()) {
        const std::optional<std::string_view> line = NextLine(lines, at);
        if (!line) return false;
        const size_t tab = line->find('\t');
        if (tab == std::string_view::npos) return false;
        const std::string_view tag = line->substr(0, tab);
        const std::string_view rest = line->substr(tab + 1);
        if (tag == "note") {
            // note <tab> <use> <tab> <path>
            const size_t second = rest.find('\t');
            int use = -1;
            // The number is checked against the enum's first and last values before the cast. A
            // value added after Listed has to widen this range, or its notes make the entry
            // unreadable. A note without a path is refused too.
            if (second == std::string_view::npos || second + 1 == rest.size() ||
                !ReadWholeNumber(rest.substr(0, second), use) || use < static_cast<int>(BuildFileUse::Read) ||
                use > static_cast<int>(BuildFileUse::Listed))
                return false;
            each('n', static_cast<BuildFileUse>(use), rest.substr(second + 1));
            continue;
        }
        if (tag == "topic") {
            if (checkRecords && !IsPageRecord(rest)) return false;
            each('t', BuildFileUse::Read, rest);
            continue;
        }
        // The most lines by far (a page and its id each): the name is all
        // after the tag's tab.
        const char kind = tag == "page" ? 'p' : tag == "id" ? 'i' : tag == "saved" ? 's' : tag == "help" ? 'h' : 0;
        // An unknown tag fails the whole entry instead of being skipped, as a skipped line could
        // be a page or file the caller needs to know of.
        if (!kind) return false;
        each(kind, BuildFileUse::Read, rest);
    }
    return true;
}

}  // namespace

bool ForEachEntryItem(const TopicFilePages& pages, const EntryItemVisitor& each) {
    return VisitEntryItems(pages, each, true);
}

// For an entry that ForEachEntryItem has accepted before. The result is dropped, so on an entry
// not checked first a malformed line would end the visit early without a word.
void ForEachReadEntryItem(const TopicFilePages& pages, const EntryItemVisitor& each) {
    VisitEntryItems(pages, each, false);
}

// Turns the text form into the list form. The items go to a separate object first and move over
// once the whole text has been read, so a false result leaves the entry as it was. The stamp, the
// pictures and the question numbers are not part of the lines and stay untouched.
bool ReadEntryLines(TopicFilePages& pages) {
    if (pages.lines.empty()) return true;
    TopicFilePages read;
    if (!ForEachEntryItem(pages, [&](char kind, BuildFileUse use, std::string_view name) {
            switch (kind) {
                case 'p': read.pages.emplace_back(name); break;
                case 'i': read.pageIDs.emplace_back(name); break;
                case 's': read.savedFiles.emplace_back(name); break;
                case 'h': read.helpCompilerFiles.emplace_back(name); break;
                case 't': read.pageRecords.emplace_back(name); break;
                default: read.notes.emplace_back(use, std::string(name)); break;
            }
        }))
        return false;
    pages.pages = std::move(read.pages);
    pages.pageIDs = std::move(read.pageIDs);
    pages.savedFiles = std::move(read.savedFiles);
    pages.helpCompilerFiles = std::move(read.helpCompilerFiles);
    pages.notes = std::move(read.notes);
    pages.pageRecords = std::move(read.pageRecords);
    pages.lines = {};
    // The head must go together with the lines: it states their byte count, and the writer would
    // otherwise put it back with no lines behind it. Both are views, so they are dropped along
    // with the text that source owns.
    pages.head = {};
    pages.source.reset();
    return true;
}

// The reverse of ReadEntryLines: packs the lists into one text and empties them. An entry with an
// item that cannot stand on a line, or with nothing to write, keeps its lists; callers must be
// ready for either form afterwards.
void FormEntryLines(TopicFilePages& pages) {
    if (!pages.lines.empty()) return;
    for (const std::vector<std::string>* names :
         {&pages.pages, &pages.pageIDs, &pages.savedFiles, &pages.helpCompilerFiles})
        for (const std::string& item : *names)
            if (!FitsOneField(item)) return;
    for (const auto& note : pages.notes)
        if (!FitsOneField(note.second)) return;
    for (const std::string& record : pages.pageRecords)
        if (record.find_first_of("\r\n") != std::string::npos) return;
    auto text = std::make_shared<std::string>();
    AppendEntryLines(*text, pages);
    if (text->empty()) return;
    // Must come before the view is taken below, since shrinking may move the characters.
    text->shrink_to_fit();
    pages.pages = {};
    pages.pageIDs = {};
    pages.savedFiles = {};
    pages.helpCompilerFiles = {};
    pages.notes = {};
    pages.pageRecords = {};
    pages.head = {};
    // The view is taken before text is moved from, as the pointer is null afterwards. The string
    // itself stays where it is on the heap, so the view remains good for as long as source holds
    // it.
    pages.lines = *text;
    pages.source = std::move(text);
}

// The digest and id read are views of record, which has to outlive them. The list of places is
// emptied first, so one PageRecord can serve for many records; after a false result its contents
// are not to be used.
bool ReadPageRecord(std::string_view record, PageRecord& read) {
    read.places.clear();
    return ReadPageRecordFields(record, read.digest, read.id,
                                [&read](std::uint32_t place) { read.places.push_back(place); });
}

// Turns question numbers, which count over the whole memo, into places in the entry's own list.
// With entryNumbers {4, 7, 9, 12} and numbers {7, 12} the places are 1 and 3, written "1,2". Both
// lists must be ascending, and numbers without repeats: a repeat gives a step of 0, which the
// reader refuses. An empty result means no record could be made.
std::string FormPageRecord(std::string_view digest, const std::vector<std::uint32_t>& numbers,
                           const std::vector<std::uint32_t>& entryNumbers, std::string_view id) {
    if (!FitsOneField(id) || id.empty()) return {};
    std::string record(digest);
    record += '\t';
    std::uint32_t before = 0;
    bool first = true;
    for (const std::uint32_t number : numbers) {
        const auto found = std::lower_bound(entryNumbers.begin(), entryNumbers.end(), number);
        // lower_bound gives the first number not less than the one sought, so it may be a larger
        // one; a question the entry does not list makes the record impossible.
        if (found == entryNumbers.end() || *found != number) return {};
        const auto place = static_cast<std::uint32_t>(found - entryNumbers.begin());
        if (!first) record += ',';
        record += std::to_string(place - before);
        before = place;
        first = false;
    }
    record += '\t';
    record += id;
    return record;
}

// Adds to whichever form the entry is in. The text form needs a new string, because lines may view
// the text of the whole memo read, which other entries share. Records go in as given, so they must
// be well formed and without line breaks.
void AddPageRecords(TopicFilePages& pages, const std::vector<std::string>& records) {
    if (records.empty()) return;
    if (pages.lines.empty()) {
        pages.pageRecords.insert(pages.pageRecords.end(), records.begin(), records.end());
        return;
    }
    // Made at its size: grown record by record it took up to twice that.
    size_t size = pages.lines.size();
    for (const std::string& record : records) size += std::string_view("topic\t\n").size() + record.size();
    auto text = std::make_shared<std::string>();
    text->reserve(size);
    *text = pages.lines;
    for (const std::string& record : records) AppendLine(*text, {"topic", record});
    pages.lines = *text;
    pages.source = std::move(text);
    // The old head gives the byte count from before the records were added; without it the writer
    // makes a new one.
    pages.head = {};
}

// Questions in the memo are views, so their characters need an owner. The deque of blocks is that
// owner, and its place in questionTexts keeps it alive with the memo. The caller checks for
// duplicates; this appends regardless, and the new question's number is its index in
// memo.questions.
void AddQuestion(PageMemo& memo, std::string_view question) {
    if (!memo.addedQuestions) {
        memo.addedQuestions = std::make_shared<std::deque<std::string>>();
        memo.questionTexts.push_back(memo.addedQuestions);
    }
    // A block is filled to its capacity, never grown: the views stay valid.
    // A heap block a question took a third more than its text.
    constexpr size_t kBlock = 256 << 10;
    std::deque<std::string>& blocks = *memo.addedQuestions;
    // With 100 bytes left in the last block, a question of 150 bytes starts a new one, and one
    // longer than kBlock gets a block of its own size. The rest of the old block stays unused.
    // Adding to a deque's end does not move the strings already in it.
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < question.size())
        blocks.emplace_back().reserve(std::max(kBlock, question.size()));
    std::string& block = blocks.back();
    const size_t at = block.size();
    block += question;
    memo.questions.emplace_back(block.data() + at, question.size());
}

std::size_t PageMemoTextSize(const PageMemo& memo) {
    // An estimate used to reserve memory, not a limit: a longer text merely makes the string grow.
    // Ten bytes a question are the tag, its tab and the line feed; four for a question number
    // allow a comma and a step of three digits.
    size_t size = 64;
    for (const auto& [name, pages] : memo.files) {
        size += 128 + name.size() + pages.lines.size();
        for (const std::vector<std::string>* names :
             {&pages.pages, &pages.pageIDs, &pages.savedFiles, &pages.helpCompilerFiles})
            for (const std::string& item : *names) size += 8 + item.size();
        for (const auto& note : pages.notes) size += 8 + note.second.size();
        for (const std::string& record : pages.pageRecords) size += 8 + record.size();
        for (const RecordedImageRequests::Asked& asked : pages.images)
            size += 16 + asked.name.size() + asked.answer.size();
        if (pages.questions) size += 8 + 4 * pages.questions->size();
    }
    for (const std::string_view question : memo.questions) size += 10 + question.size();
    return size;
}

namespace {

// The memo's text, appended to text; with write, handed to it whenever text
// holds a piece's worth (text is emptied then), and a long run of lines the
// memo read straight from where they stand.
void AppendPageMemoText(const PageMemo& memo, std::string& text,
                        const std::function<void(std::string_view)>* write) {
    constexpr size_t kPiece = 1u << 20;
    // Called after whole lines have been added, so text may run past kPiece by the last addition
    // before it is handed on. Without write it does nothing and the text gathers in one string.
    const auto pieceDone = [&] {
        if (write && text.size() >= kPiece) {
            (*write)(text);
            text.clear();
        }
    };
    const auto add = [&](std::string_view lines) {
        if (!write || lines.size() < kPiece / 4) {
            text += lines;
            return;
        }
        // What waits in text comes before these lines in the memo, so it has to be written first
        // or the order would break.
        if (!text.empty()) (*write)(text);
        text.clear();
        (*write)(lines);
    };
    text += kFormatLine;
    text += '\n';
    AppendLine(text, {"digest", memo.digest});
    // The line is left out when there is no frame, because the reader refuses a frame line with
    // nothing in it.
    if (!memo.frame.empty()) AppendLine(text, {"frame", memo.frame});
    // The first questions as the memo read held them, when they still view
    // its lines in their order: those lines go back as one block.
    const std::string_view block = memo.questionLines;
    constexpr size_t kQuestionTag = std::string_view("question\t").size();
    size_t inBlock = 0;  // questions
    size_t blockBytes = 0;
    for (; inBlock < memo.questions.size(); ++inBlock) {
        const std::string_view question = memo.questions[inBlock];
        const size_t end = blockBytes + kQuestionTag + question.size();
        // A question belongs to the block when it starts at the very address after the tag and a
        // line feed follows it. For lines holding "ab" and "c", the first is expected at byte 9
        // and ends at 11, the second at byte 21. The size test stands first, as it guards
        // block[end]. A question dropped or added ends the run.
        if (end >= block.size() || question.data() != block.data() + blockBytes + kQuestionTag || block[end] != '\n')
            break;
        blockBytes = end + 1;
    }
    // A question with a line break would move the numbers of those after:
    // the memo then holds none. The block's hold no line feed.
    bool questionsFit = block.substr(0, blockBytes).find('\r') == std::string_view::npos;
    for (size_t i = inBlock; i < memo.questions.size() && questionsFit; ++i)
        if (memo.questions[i].find('\n') != std::string_view::npos ||
            memo.questions[i].find('\r') != std::string_view::npos)
            questionsFit = false;
    if (questionsFit) {
        add(block.substr(0, blockBytes));
        pieceDone();
        for (size_t i = inBlock; i < memo.questions.size(); ++i) {
            AppendLine(text, {"question", memo.questions[i]});
            pieceDone();
        }
    }
    // In the order of the names: the same memo, the same text.
    std::vector<const std::pair<const std::string, TopicFilePages>*> files;
    for (const auto& file : memo.files) files.push_back(&file);
    // Sorting pointers leaves the entries where they are and copies none of them.
    std::sort(files.begin(), files.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string made;  // the lines of an entry made in this build
    for (const auto* file : files) {
        const auto& [name, pages] = *file;
        // Left out without a message; the entry is then simply not found when the memo is read
        // again.
        if (!Storable(name, pages)) continue;
        // Numbers beyond the questions would make the memo none.
        const bool asksFit = pages.questions && questionsFit &&
                             std::all_of(pages.questions->begin(), pages.questions->end(),
                                         [&](std::uint32_t number) { return number < memo.questions.size(); });
        // An entry as read goes back as it stands.
        if (!pages.head.empty() && (asksFit || !pages.questions)) {
            text += pages.head;
            add(pages.lines);
            pieceDone();
            continue;
        }
        // Lines read from a memo go back as they stand.
        std::string_view lines = pages.lines;
        // The lines must exist before the file line below, which states their length in bytes.
        // That length lets ReadPageMemo step over them without reading them.
        if (lines.empty()) {
            made.clear();
            AppendEntryLines(made, pages);
            lines = made;
        }
        const TFileStamp& stamp = pages.topicFile;
        AppendLine(text, {"file", std::to_string(stamp.size), std::to_string(stamp.modifiedSeconds),
                          std::to_string(stamp.modifiedNanoseconds), std::to_string(stamp.device),
                          std::to_string(stamp.inode), std::to_string(lines.size()), name});
        for (const RecordedImageRequests::Asked& asked : pages.images)
            AppendLine(text,
                       {"image", std::string_view(reinterpret_cast<const char*>(&asked.kind), 1), asked.answer, asked.name});
        // Written as steps like a page record's places: {3, 5, 9} becomes "3,2,4". An empty list
        // still gets its line, so it reads back as an entry that asked nothing and not as one
        // without question numbers.
        if (asksFit) {
            text += "asks\t";
            std::uint32_t before = 0;
            for (size_t i = 0; i < pages.questions->size(); ++i) {
                if (i > 0) text += ',';
                text += std::to_string((*pages.questions)[i] - before);
                before = (*pages.questions)[i];
            }
            text += '\n';
        }
        add(lines);
        pieceDone();
    }
}

}  // namespace

// The buffer passed in is emptied, but its memory is used again, which spares an allocation when a
// caller hands back an earlier text.
std::string PageMemoText(const PageMemo& memo, std::string buffer) {
    std::string text = std::move(buffer);
    text.clear();
    text.reserve(PageMemoTextSize(memo));
    AppendPageMemoText(memo, text, nullptr);
    return text;
}

// Hands the text out in order in pieces of about a megabyte. A piece is valid just during the call
// to write, since the buffer behind it is emptied and filled again. The extra 64 KiB leave room
// for the lines that carry a piece past its size.
void WritePageMemoText(const PageMemo& memo, const std::function<void(std::string_view)>& write) {
    std::string piece;
    piece.reserve((1u << 20) + (64u << 10));
    AppendPageMemoText(memo, piece, &write);
    // The remainder that did not reach a full piece; a small memo arrives here as its one piece.
    if (!piece.empty()) write(piece);
}

// Copies the text because the memo read keeps views of it and must own what they point to.
std::optional<PageMemo> ParsePageMemo(std::string_view text) { return ReadPageMemo(std::string(text)); }

bool HasPageMemoFormLine(std::string_view text) {
    // The line feed is tested too, so that a longer first line beginning with the same characters
    // does not pass.
    return text.starts_with(kFormatLine) && text.size() > kFormatLine.size() && text[kFormatLine.size()] == '\n';
}

// Reads the frame of the memo in one pass and leaves the item lines of each entry unread, checked
// just for length and a closing line feed. Faults in them show up later, in ForEachEntryItem, and
// cost one entry; a fault found here costs the whole memo.
std::optional<PageMemo> ReadPageMemo(std::string text) {
    if (!HasPageMemoFormLine(text)) return std::nullopt;
    PageMemo memo;
    // The text moves to its final place before a view of it is taken. Each entry shares ownership,
    // so an entry moved to another memo keeps its lines alive.
    const auto source = std::make_shared<const std::string>(std::move(text));
    const std::string_view all = *source;
    size_t at = kFormatLine.size() + 1;
    TopicFilePages* current = nullptr;
    bool digestSeen = false;
    // The question lines, as far as they follow each other.
    size_t questionsStart = std::string_view::npos;
    size_t questionsEnd = std::string_view::npos;
    while (at < all.size()) {
        const size_t lineStart = at;
        const std::optional<std::string_view> line = NextLine(all, at);
        if (!line) return std::nullopt;  // cut short
        const std::string_view tag = TagOf(*line);
        if (tag == "digest") {
            const std::vector<std::string_view> fields = TabFields(*line, 2);
            if (fields.size() != 2 || digestSeen) return std::nullopt;
            memo.digest = fields[1];
            digestSeen = true;
        } else if (tag == "frame") {
            const std::vector<std::string_view> fields = TabFields(*line, 2);
            if (fields.size() != 2 || fields[1].empty() || !memo.frame.empty()) return std::nullopt;
            memo.frame = fields[1];
        } else if (tag == "question") {
            // The numbers of an asks line are checked against the questions read so far, so a
            // question after the first entry would come too late.
            if (!memo.files.empty() || tag.size() == line->size()) return std::nullopt;  // before the files
            memo.questions.push_back(line->substr(tag.size() + 1));
            // Start and end meet at the first question line, and the end then moves on as long as
            // the next one starts where the last ended. Question lines at bytes 40 to 60 and 60 to
            // 75 give the run 40 to 75. Another line in between stops the growth for good, since
            // the end stays behind.
            if (questionsStart == std::string_view::npos) questionsStart = questionsEnd = lineStart;
            if (questionsEnd == lineStart) questionsEnd = at;
        } else if (tag == "file") {
            const std::vector<std::string_view> fields = TabFields(*line, 8);
            TopicFilePages pages;
            TFileStamp& stamp = pages.topicFile;
            size_t bytes = 0;
            if (fields.size() != 8 || fields[7].empty() || !ReadWholeNumber(fields[1], stamp.size) ||
                !ReadWholeNumber(fields[2], stamp.modifiedSeconds) ||
                !ReadWholeNumber(fields[3], stamp.modifiedNanoseconds) || !ReadWholeNumber(fields[4], stamp.device) ||
                !ReadWholeNumber(fields[5], stamp.inode) || !ReadWholeNumber(fields[6], bytes))
                return std::nullopt;
            // Not stored in the text, but part of the stamp that StandingEntry compares with the
            // file as it is now.
            stamp.exists = true;
            const auto [placed, added] = memo.files.emplace(std::string(fields[7]), std::move(pages));
            // Two entries of one name would leave it open which one holds, so the memo is refused.
            if (!added) return std::nullopt;
            current = &placed->second;
            // Its picture questions and the questions its pages asked.
            for (;;) {
                // Looks at the next line without taking it: at moves on just when the line turns
                // out to be an image or asks line of this entry.
                size_t next = at;
                const std::optional<std::string_view> head = next < all.size() ? NextLine(all, next) : std::nullopt;
                const std::string_view headTag = head ? TagOf(*head) : std::string_view();
                if (headTag == "image") {
                    const std::vector<std::string_view> image = TabFields(*head, 4);
                    if (image.size() != 4 || image[1].size() != 1 || !IsImageKind(image[1][0])) return std::nullopt;
                    current->images.push_back({static_cast<RecordedImageRequests::Kind>(image[1][0]),
                                               std::string(image[3]), std::string(image[2])});
                } else if (headTag == "asks") {
                    if (current->questions || headTag.size() == head->size()) return std::nullopt;
                    std::vector<std::uint32_t>& numbers = current->questions.emplace();
                    std::string_view rest = head->substr(headTag.size() + 1);
                    std::uint64_t number = 0;
                    while (!rest.empty()) {
                        const size_t comma = std::min(rest.find(','), rest.size());
                        std::uint32_t step = 0;
                        if (!ReadWholeNumber(rest.substr(0, comma), step) || (!numbers.empty() && step == 0))
                            return std::nullopt;
                        number += step;
                        // Keeps every number read within the memo's questions, so that an entry's
                        // numbers can be used as indexes. The sum has 64 bits and cannot wrap
                        // before this test.
                        if (number >= memo.questions.size()) return std::nullopt;
                        numbers.push_back(static_cast<std::uint32_t>(number));
                        rest.remove_prefix(std::min(comma + 1, rest.size()));
                    }
                } else {
                    break;
                }
                at = next;
            }
            // Its pages and notes, passed over: read when the file's pages
            // are used. They end at a line's end.
            if (bytes > all.size() - at || (bytes > 0 && all[at + bytes - 1] != '\n')) return std::nullopt;
            // The head runs from the file line to the end of the image and asks lines, so head and
            // lines together are the entry as it stood, ready to be written back.
            current->head = all.substr(lineStart, at - lineStart);
            current->lines = all.substr(at, bytes);
            current->source = source;
            at += bytes;
        } else {
            return std::nullopt;  // an unknown line, or a file's line out of its place
        }
    }
    if (!digestSeen) return std::nullopt;
    if (!memo.questions.empty()) {
        memo.questionTexts.push_back(source);
        memo.questionLines = all.substr(questionsStart, questionsEnd - questionsStart);
    }
    return memo;
}

void WarnEntryUnreadable(const std::string& file) {
    Logger().LogUserWarning("The build's memo of " + file + " cannot be read; what it made is made again.");
}

// Finds the entry of a file if it still holds: the file's stamp is unchanged, its lines can be
// read and its pictures get the answers they got. The cheap tests come first. The visitor runs
// before the pictures are asked about, so the caller must discard what it gathered when the result
// is null. The pointer is into previous and lasts as long as the entry there.
TopicFilePages* StandingEntry(PageMemo& previous, const std::string& file, const TFileStamp& now,
                              const TqsQ4RImageHandler* handler, IntfPtr<RecordedImageRequests>& images,
                              bool* damaged, const EntryItemVisitor& each) {
    const auto found = previous.files.find(file);
    if (found == previous.files.end()) return nullptr;
    TopicFilePages& entry = found->second;
    if (!now.exists || now != entry.topicFile) return nullptr;
    if (!ForEachEntryItem(entry, each ? each : [](char, BuildFileUse, std::string_view) {})) {
        // A caller that passes damaged gets the flag instead of the warning and can call
        // WarnEntryUnreadable itself, for instance when it runs where it should not log.
        if (damaged)
            *damaged = true;
        else
            WarnEntryUnreadable(file);
        return nullptr;
    }
    if (!entry.images.empty()) {
        // Picture questions cannot be asked without a handler, so the entry does not stand. For an
        // entry without such questions, images is left as the caller passed it.
        if (!handler) return nullptr;
        images = IntfPtr<RecordedImageRequests>(new RecordedImageRequests(*handler));
        for (const RecordedImageRequests::Asked& asked : entry.images) images->Add(asked);
        if (!images->StillAnswered()) return nullptr;
    }
    return &entry;
}

void KeepQuestionNumbers(PageMemoUse& memo) {
    PageMemo& previous = *memo.previous;
    // Replaces the questions of next, so it has to run before a question is numbered there. As the
    // order is kept, the numbers in entries taken over from previous mean the same in next.
    memo.next.questions = std::move(previous.questions);
    previous.questions.clear();
    memo.next.questionLines = std::exchange(previous.questionLines, {});
    // The texts they view go on with them.
    memo.next.questionTexts.insert(memo.next.questionTexts.end(), previous.questionTexts.begin(),
                                   previous.questionTexts.end());
    // The table described the old questions; emptied, it is made again by the next
    // NumberEachQuestion.
    memo.numbers.clear();
}

// Run it after the last numbering: the table in PageMemoUse is not updated and would go on giving
// the old numbers. Page records need no change, as they hold places in an entry's list, and
// neither the length nor the order of that list changes.
void DropUnaskedQuestions(PageMemo& memo) {
    std::vector<std::uint32_t> renumbered(memo.questions.size(), 0);
    for (const auto& [name, pages] : memo.files)
        if (pages.questions)
            for (const std::uint32_t number : *pages.questions)
                if (number < renumbered.size()) renumbered[number] = 1;
    std::uint32_t kept = 0;
    // The marks turn into new numbers in place. If of five questions 1, 3 and 4 are asked, the
    // marks 0,1,0,1,1 become 0,0,0,1,2, three questions remain, and a file that asked {1, 4} now
    // has {0, 2}. The 0 of a dropped question is not read, since no file names it.
    for (size_t i = 0; i < renumbered.size(); ++i) {
        if (!renumbered[i]) continue;
        if (kept != i) memo.questions[kept] = std::move(memo.questions[i]);
        renumbered[i] = kept++;
    }
    if (kept == memo.questions.size()) return;
    memo.questions.resize(kept);
    // Order kept: each file's numbers stay ascending.
    for (auto& [name, pages] : memo.files)
        if (pages.questions)
            for (std::uint32_t& number : *pages.questions)
                if (number < renumbered.size() && number != renumbered[number]) {
                    number = renumbered[number];
                    pages.head = {};  // its asks line is made again
                }
}

namespace {

// The slot of question in the numbers' table: the one holding its number,
// or the free one it would take.
size_t SlotOf(const PageMemoUse& memo, std::string_view question) {
    // Open addressing with linear steps. The mask works because the number of slots is a power of
    // two, and the loop ends because a table at most half full has a free slot. The table must not
    // be empty when this is called. Slots hold the number plus one, leaving 0 for a free slot.
    const size_t mask = memo.numbers.size() - 1;
    for (size_t at = std::hash<std::string_view>()(question) & mask;; at = (at + 1) & mask) {
        const std::uint32_t number = memo.numbers[at];
        if (number == 0 || memo.next.questions[number - 1] == question) return at;
    }
}

// The table made again over every question, at most half full; of two
// questions with the same text the first keeps its number.
void NumberAllQuestions(PageMemoUse& memo) {
    size_t slots = 64;
    while (slots < 2 * (memo.next.questions.size() + 1)) slots *= 2;
    // The size doubles from 64 until it fits: 100 questions need 202 slots and get 256.
    memo.numbers.assign(slots, 0);
    for (size_t i = 0; i < memo.next.questions.size(); ++i) {
        std::uint32_t& number = memo.numbers[SlotOf(memo, memo.next.questions[i])];
        if (number == 0) number = static_cast<std::uint32_t>(i + 1);
    }
}

}  // namespace

// For an entry's list of questions, which has to be ascending and without repeats for its steps to
// be written and for FormPageRecord to search it.
std::vector<std::uint32_t> NumberQuestions(PageMemoUse& memo, const std::vector<std::string>& questions) {
    std::vector<std::uint32_t> numbers = NumberEachQuestion(memo, questions);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Gives one number per question, in the order given and with repeats kept, so the result can be
// matched with the input by index. If "a" has number 7 and "b" is new as 8, then a, b, a gives 7,
// 8, 7, where NumberQuestions gives 7, 8.
std::vector<std::uint32_t> NumberEachQuestion(PageMemoUse& memo, const std::vector<std::string>& questions) {
    // Made when first needed: a build that converts no file quietly makes
    // none.
    if (memo.numbers.empty()) NumberAllQuestions(memo);
    std::vector<std::uint32_t> numbers;
    numbers.reserve(questions.size());
    for (const std::string& question : questions) {
        size_t at = SlotOf(memo, question);
        if (memo.numbers[at] == 0) {
            AddQuestion(memo.next, question);
            // The same bound as in NumberAllQuestions: 64 slots serve 31 questions, and the 32nd
            // makes a table of 128. The rebuild numbers the new question too, but moves the slots,
            // so its slot has to be looked up again.
            if (2 * (memo.next.questions.size() + 1) > memo.numbers.size()) {
                NumberAllQuestions(memo);
                at = SlotOf(memo, question);
            } else {
                memo.numbers[at] = static_cast<std::uint32_t>(memo.next.questions.size());
            }
        }
        numbers.push_back(memo.numbers[at] - 1);
    }
    return numbers;
}

// Covers the engine, the output directory, the help file's name and the names of the topic files
// in order, but nothing of their topics, the indexes or the symbols. It therefore stays the same
// when just those change, while ConversionDigest does not.
std::string ConversionFrameDigest(IQ4RTOC& topics, int engineKind, const std::string& outputDirectory) {
    Digest128 digest;
    digest.Add("frame");
    digest.Add(engineKind);
    digest.Add(outputDirectory);
    digest.Add(topics.GetHelpFileName());
    const int files = topics.GetTopicFileCount();
    digest.Add(files);
    for (int f = 0; f < files; ++f) digest.Add(topics.GetTopicFile(f)->GetFileName());
    return digest.Text();
}

namespace {

void AddTopicTo(Digest128& digest, IQ4RTOC_Topic& topic) {
    // The structure's own topics are read without copies of their texts.
    if (const auto* own = dynamic_cast<const TQ4RTOC_Topic*>(&topic)) {
        digest.Add(own->ID());
        digest.Add(own->Title());
    } else {
        digest.Add(topic.GetID());
        digest.Add(topic.GetTitle());
    }
    digest.Add(topic.GetMapNumber());
    digest.Add(topic.GetHelpContext());
}

// The digest of the topic files from first up to end.
std::string TopicFilesDigest(const std::vector<IntfPtr<IQ4RTOC_TopicFile>>& topicFiles, int first, int end) {
    Digest128 digest;
    for (int f = first; f < end; ++f) {
        const IntfPtr<IQ4RTOC_TopicFile>& file = topicFiles[static_cast<size_t>(f)];
        const int count = file->GetTopicCount();
        if (auto* own = dynamic_cast<TQ4RTOC_TopicFile*>(file.get())) {
            digest.Add(own->FileName());
            // The count goes in before the topics, so that a topic moving from the end of one file
            // to the start of the next changes the digest.
            digest.Add(count);
            for (const auto& [id, topic] : own->SortedTopics()) AddTopicTo(digest, *topic);
            continue;
        }
        digest.Add(file->GetFileName());
        digest.Add(count);
        for (int t = 0; t < count; ++t) AddTopicTo(digest, *file->GetTopic(t));
    }
    return digest.Text();
}

std::string IndexesDigest(IQ4RTOC& topics) {
    Digest128 digest;
    const int indexes = topics.GetIndexCount();
    digest.Add(indexes);
    for (int i = 0; i < indexes; ++i) {
        const IntfPtr<IQ4RTOC_Index> index = topics.GetIndex(i);
        digest.Add(index->GetName());
        auto addKeyword = [&](IQ4RTOC_Keyword& keyword) {
            digest.Add(keyword.GetText());
            const int count = keyword.GetTopicCount();
            digest.Add(count);
            for (int t = 0; t < count; ++t) digest.Add(keyword.GetTopic(t)->GetID());
        };
        const int keywords = index->GetKeywordCount();
        digest.Add(keywords);
        // Sorting the keywords (by number) costs more than the digest; they
        // are taken in the order they stand.
        if (const auto* own = dynamic_cast<const TQ4RTOC_Index*>(index.get())) {
            for (const IntfPtr<IQ4RTOC_Keyword>& keyword : own->KeywordsAsTheyStand()) addKeyword(*keyword);
        } else {
            for (int k = 0; k < keywords; ++k) addKeyword(*index->GetKeyword(k));
        }
    }
    return digest.Text();
}

// The symbol table as stored; nothing when storing refuses it (a list too
// long for its form) or warns.
std::optional<std::string> SymbolsDigest(const TL1OPascalSymbolTable& symbols) {
    Digest128 digest;
    try {
        const LoggerScope quiet(NullLogger());
        IntfPtr<IqsFiler> writer(new DigestWriter(digest));
        // ReadWrite is not const, hence the cast; the writer turns what the table stores into
        // digest input, so a field the table stores is covered without being named here.
        const_cast<TL1OPascalSymbolTable&>(symbols).ReadWrite(*writer);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return digest.Text();
}

}  // namespace

std::string ConversionDigest(IQ4RTOC& topics, const TL1OPascalSymbolTable* symbols, int engineKind,
                             const std::string& outputDirectory) {
    Digest128 digest;
    digest.Add(engineKind);
    digest.Add(outputDirectory);
    digest.Add(topics.GetHelpFileName());
    const int files = topics.GetTopicFileCount();
    digest.Add(files);
    // Its parts are made on the work threads (each topic file read by one
    // piece only: reading sorts its topics) and added here in order: the
    // topic files a run at a time, the indexes, the symbol table.
    // The files are taken here: the structure sorts them when first asked.
    std::vector<IntfPtr<IQ4RTOC_TopicFile>> topicFiles;
    topicFiles.reserve(static_cast<size_t>(files));
    for (int f = 0; f < files; ++f) topicFiles.push_back(topics.GetTopicFile(f));
    // Part of the digest's value, not just of its speed: each run is digested by itself, so
    // another size gives other digests for the same topics once there is more than one run.
    constexpr int kFilesAPiece = 64;
    // Rounded up: 130 files make three pieces, of 64, 64 and 2 files, then the indexes are piece 3
    // and the symbols piece 4. Without files those two are pieces 0 and 1.
    const int filePieces = (files + kFilesAPiece - 1) / kFilesAPiece;
    const int indexesPiece = filePieces;
    const int symbolsPiece = filePieces + 1;
    // One slot per piece, sized beforehand, so that the work threads write to separate elements
    // and need no lock.
    std::vector<std::optional<std::string>> parts(static_cast<size_t>(filePieces) + 2);
    bool refused = false;
    RunPiecesInOrder(
        filePieces + 2,
        [&](int piece) {
            std::optional<std::string>& part = parts[static_cast<size_t>(piece)];
            if (piece == indexesPiece)
                part = IndexesDigest(topics);
            else if (piece == symbolsPiece)
                part = symbols ? SymbolsDigest(*symbols) : std::string("no symbols");
            else
                part = TopicFilesDigest(topicFiles, piece * kFilesAPiece,
                                        std::min(files, (piece + 1) * kFilesAPiece));
        },
        [&](int piece) {
            // The parts are added in the order of the pieces, whichever was finished first, so the
            // digest does not depend on how the threads ran.
            const std::optional<std::string>& part = parts[static_cast<size_t>(piece)];
            if (part)
                digest.Add(*part);
            else
                refused = true;
        });
    // An empty text says that no digest could be made because the symbols could not be stored.
    // Having no symbol table at all is a different case and does give a digest.
    if (refused) return {};
    return digest.Text();
}

}  // namespace vessaro
