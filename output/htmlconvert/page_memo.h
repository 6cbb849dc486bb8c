#pragma once
// What converting each topic file to pages left, kept between builds in the
// output's cache folder: a later build may keep a file's pages as they stand
// when the file, and everything its pages could ask of the rest of the
// output, are what they were.
//
// Text form (one item a line, fields separated by tabs, the name last):
//   VessaroPageMemo 4
//   digest <tab> <ConversionDigest>
//   frame <tab> <ConversionFrameDigest>
//   question <tab> <question>                     (page_link_lookups.h; numbered from 0 in order)
//   file <tab> <size> <tab> <seconds> <tab> <ns> <tab> <device> <tab> <inode> <tab> <bytes> <tab> <topic file>
//   image <tab> <kind> <tab> <answer> <tab> <name> (of the file above)
//   asks <tab> <questions its pages asked>        (their numbers ascending, each as the step from
//                                                  the one before, comma-separated; the line says
//                                                  they are known)
//   page|id|saved|help <tab> <name>              (in order; <bytes> of these lines and the notes
//   note <tab> <use> <tab> <path>                 after the file's image and asks lines: a file
//                                                  the conversion read or looked for)
//   topic <tab> <digest> <tab> <places> <tab> <id> (a plain-HTML page that may stand alone: the
//                                                  digest of its topic, page_keeping.h, and the
//                                                  places in the file's asks of the questions it
//                                                  asked, each as the step from the one before)
// The bytes let a reader pass over a file's pages and notes: they are read
// only when the file's pages are kept or made again, and a kept file's are
// written back as they stand. A memo of an earlier form reads as none.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/files/build_file_log.h"
#include "foundation/files/file_stamp.h"
#include "output/imagehandler/recorded_image_requests.h"

namespace vessaro {

class IQ4RTOC;
class TL1OPascalSymbolTable;

// One topic file's conversion: the file as it was converted, the pages it
// handed to the writer, the page ids it took, the files it saved, the help
// compiler's sources it added, the picture questions it asked and the files
// it read or looked for (none read for its content but the topic file).
struct TopicFilePages {
    TFileStamp topicFile;
    std::vector<std::string> pages;
    std::vector<std::string> pageIDs;
    std::vector<std::string> savedFiles;
    std::vector<std::string> helpCompilerFiles;
    std::vector<RecordedImageRequests::Asked> images;
    std::vector<std::pair<BuildFileUse, std::string>> notes;
    // Its pages that may stand alone when the file changed: each a topic
    // line's fields after the tag.
    std::vector<std::string> pageRecords;
    // What its pages asked of the rest of the output, by number in the
    // memo's questions, ascending; nothing when not known.
    std::optional<std::vector<std::uint32_t>> questions;
    // Read from a memo: its page, id, saved, help and note lines as the memo
    // holds them, not read yet (the five lists above are empty then), in
    // the text source keeps. Empty otherwise.
    std::string_view lines;
    std::shared_ptr<const std::string> source;
    // Read from a memo: its file, image and asks lines as the memo holds
    // them, written back as they stand (with lines) while the entry is as
    // read. Whatever changes the entry's stamp, pictures, question numbers
    // or lines clears it.
    std::string_view head;
};

// What a file's entry names, in the order of its lines: 'p' a page, 'i' a
// page id, 's' a saved file, 'h' a help compiler source, 'n' a file noted
// with its use, 't' a page that may stand alone (its record: ReadPageRecord). Lists before lines: an entry holds one or the other.
using EntryItemVisitor = std::function<void(char kind, BuildFileUse use, std::string_view name)>;
// Visits the entry's items; false when its lines are not what the memo's
// writer writes (a damaged memo), having visited those before the first
// line that is not (StandingEntry gives only entries whose lines read).
bool ForEachEntryItem(const TopicFilePages& pages, const EntryItemVisitor& each);
// The same for an entry whose lines were read whole before (one StandingEntry
// gave): its page records are not read again.
void ForEachReadEntryItem(const TopicFilePages& pages, const EntryItemVisitor& each);
// Fills the entry's lists from its lines; false when they cannot be read.
bool ReadEntryLines(TopicFilePages& pages);
// A page's record: its topic's digest, the places of its questions in the
// entry's questions (ascending) and its topic's id; false when it is not one.
struct PageRecord {
    std::string_view digest;
    std::vector<std::uint32_t> places;
    std::string_view id;
};
bool ReadPageRecord(std::string_view record, PageRecord& read);
// The record of a page whose questions are those numbers of the memo
// (ascending) among the entry's (ascending); empty when its id cannot be
// written in one field.
std::string FormPageRecord(std::string_view digest, const std::vector<std::uint32_t>& numbers,
                           const std::vector<std::uint32_t>& entryNumbers, std::string_view id);
// Adds the records to the entry, as lines or to its lists, as it holds them.
void AddPageRecords(TopicFilePages& pages, const std::vector<std::string>& records);
// The opposite: the entry's lists made into its lines, as the memo will hold
// them (one block instead of a heap block a name), unless a name holds a tab
// or a line break (the memo then leaves the entry out, as it stands).
void FormEntryLines(TopicFilePages& pages);

struct PageMemo {
    std::string digest;
    std::string frame;  // empty when not known
    // The questions the files' pages asked (page_link_lookups.h), each once:
    // most pages of a library ask the same ones. Each views the memo's text
    // it was read from, or the copy AddQuestion made (questionTexts keeps
    // both), so a memo read holds no copy of them.
    std::vector<std::string_view> questions;
    std::vector<std::shared_ptr<const void>> questionTexts;
    // The question lines of the memo read, as it holds them: questions that
    // still view them in their order are written back as one block.
    std::string_view questionLines;
    std::unordered_map<std::string, TopicFilePages> files;  // by the topic file's full name
    // The copies of the questions added to this memo, one after another in
    // blocks that never move (in questionTexts).
    std::shared_ptr<std::deque<std::string>> addedQuestions;
};

// Adds question to the memo's questions, with a copy of its text.
void AddQuestion(PageMemo& memo, std::string_view question);

// The memo as text, made in buffer's room. A file with a tab or a line
// break in any of its names is left out (it is converted again next time).
std::string PageMemoText(const PageMemo& memo, std::string buffer = {});
// The same handed to write in pieces of about a MiB, in order: the text
// never stands whole.
void WritePageMemoText(const PageMemo& memo, const std::function<void(std::string_view)>& write);
// What PageMemoText reserves for the memo's text (a little over its size):
// a buffer with as much room takes the text without another block.
std::size_t PageMemoTextSize(const PageMemo& memo);
// The memo of the text; nothing when the text is not one. Each file's
// pages and notes are left unread (TopicFilePages::lines) in the memo's
// copy of the text.
std::optional<PageMemo> ParsePageMemo(std::string_view text);
// The same, keeping the text itself.
std::optional<PageMemo> ReadPageMemo(std::string text);
// True when the text starts as a memo of this form does: one that then
// does not read is damaged (worth a warning), one of an earlier form is not.
bool HasPageMemoFormLine(std::string_view text);

// The previous memo's entry of file, when it may stand: the file's stamp
// now is the one kept, its lines can be read (a warning names the file
// when they cannot) and its picture questions get the answers they got
// (asked of handler; with questions and no handler it does not stand).
// images then holds those questions, to be asked again (nil when none).
// With damaged, lines that cannot be read are told there instead of warned
// of (on a work thread, which may not log: WarnEntryUnreadable tells the
// user later). Reads the previous memo only. The entry's items are handed
// to each as its lines are read (ForEachEntryItem), also when it then does
// not stand.
TopicFilePages* StandingEntry(PageMemo& previous, const std::string& file, const TFileStamp& now,
                              const TqsQ4RImageHandler* handler, IntfPtr<RecordedImageRequests>& images,
                              bool* damaged = nullptr, const EntryItemVisitor& each = nullptr);
// The warning of a file whose entry's lines cannot be read.
void WarnEntryUnreadable(const std::string& file);

// A digest of what a page takes from outside its topic file but through the
// questions it asks (page_link_lookups.h): the topic files in order, the
// output's kind, folder and help file's name.
std::string ConversionFrameDigest(IQ4RTOC& topics, int engineKind, const std::string& outputDirectory);

// A digest of all that a page may take from outside its topic file: the
// topic structure (topic files in order, their topics' ids, titles and
// numbers, the keywords of every index), the library's symbol table (what
// links are made from) and the output's kind and folder. Empty when it
// cannot be made: nothing is kept then.
std::string ConversionDigest(IQ4RTOC& topics, const TL1OPascalSymbolTable* symbols, int engineKind,
                             const std::string& outputDirectory);

// A conversion's use of the memo: the last build's (nil: keep nothing; the
// entries of the files kept move from it to the next) and this build's,
// filled as files are converted or kept.
struct PageMemoUse {
    PageMemo* previous = nullptr;
    // The previous memo's digest is not this build's, its frame is: a file
    // stands when its pages' questions get the answers they got.
    bool askAgain = false;
    // By the previous memo's question number: 0 not asked yet, 1 the answer
    // stands, -1 it does not (of the questions every file gets one answer to).
    std::vector<signed char> answers;
    // The numbers of next's questions by their text, made when first asked
    // for: a table of open slots, each 0 (free) or a question's number + 1.
    // A node a question took a heap block each, which freeing at the end
    // of the step cost as much as making them.
    std::vector<std::uint32_t> numbers;
    PageMemo next;
    int keptFiles = 0;
};

// Moves the previous memo's questions to memo.next with their numbers, so
// that a kept file's stand (the previous memo's questions are asked no more).
void KeepQuestionNumbers(PageMemoUse& memo);
// Drops the questions no file of the memo asked, renumbering the others.
void DropUnaskedQuestions(PageMemo& memo);
// The numbers of the questions in memo.next, ascending, each added once.
std::vector<std::uint32_t> NumberQuestions(PageMemoUse& memo, const std::vector<std::string>& questions);
// The same, each question's in the order given.
std::vector<std::uint32_t> NumberEachQuestion(PageMemoUse& memo, const std::vector<std::string>& questions);

}  // namespace vessaro
