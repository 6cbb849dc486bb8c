/*
 * Writes a line-based file: directives for the help file and title, one line per item, then the
 * topic file's own lines. Depth is shown by the number that starts an item's line, taken from a
 * counter that WriteBook raises around its children. Each value passes the line-break check before
 * it is joined into a line. The text is converted to Windows-1252 and written here directly,
 * without the base class's Save.
 */
#include "output/contents/toc_writer_winhelp.h"

#include "foundation/base/line_values.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/entities.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/writer.h"
#include "project/outputs/output.h"
#include "project/vessaro_project.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

namespace {

// Titles are expanded before the line-break check, so a break that comes from an expanded
// reference is caught too.
std::string Expanded(const std::string& text) {
    return GlobalEntityExpander().Expand(text, &GlobalEntityRegister());
}

// A value of one line of the contents file: a line break would add lines.
std::string OneLine(const std::string& value, const std::string& what, const std::string& file) {
    return OneLineValue(value, "The " + what + " written to the contents file " + file);
}

}  // namespace

void TqsVessaro_TocWriter_WinHelp::WriteTOC(IQ4RTOC* toc, const std::string& topicFileName,
                                            const std::string& tocFileName, IQ4ROutput* output) {
    Begin(toc, topicFileName, tocFileName);
    Writer().SetIndentUnit(" ");
    const IntfPtr<IQ4RTOC_TopicFile> file = toc->MustFindTopicFileByFullName(topicFileName);
    std::string helpFile = file->GetDefaultHelpFile();
    if (helpFile.empty()) helpFile = ExtractFileName(toc->GetHelpFileName());
    // Without a help file from either source the whole directive is left out, window included. A
    // help file "guide.hlp" with no window gives ":Base guide.hlp>Main".
    if (!helpFile.empty()) {
        const std::string window = file->GetDefaultWindow();
        Writer().WriteIndentedLine(":Base " + OneLine(helpFile, "help file", tocFileName) + ">" +
                                   OneLine(window.empty() ? std::string("Main") : window, "window", tocFileName));
    }
    std::string title = file->GetDefaultTitle();
    if (title.empty() && output) title = ProjectOfOutput(*output).GetTitleOrName();
    Writer().WriteIndentedLine(":Title " + OneLine(Expanded(title), "title", tocFileName));
    // Both members must be set before the walk: the item methods number their lines with one and
    // name the file in error messages with the other.
    level_ = 1;
    tocFileName_ = tocFileName;
    WriteRoot(*file);
    const std::vector<std::string>& lines = file->GetContentsLines();
    for (const std::string& line : lines) Writer().WriteIndentedLine(OneLine(line, "contents line", tocFileName));
    if (!lines.empty()) Writer().WriteIndentedLine("");
    // WinHelp reads the bytes as Windows-1252.
    WriteFileAtomically(tocFileName, UTF8ToAnsi(Writer().GetText()));
    Writer().Reset();
}

void TqsVessaro_TocWriter_WinHelp::WriteTopic(IQ4RTOC_Item& topic) {
    // The id is checked first because the message about a bad title quotes it.
    const std::string id = OneLine(topic.GetID(), "topic id", tocFileName_);
    const std::string title = OneLine(Expanded(topic.GetTitle()), "title of the topic " + id, tocFileName_);
    Writer().WriteIndentedLine(std::to_string(level_) + " " + title + "=" + id);
}

void TqsVessaro_TocWriter_WinHelp::WriteTopicLink(IQ4RTOC_Item& link) { WriteTopic(link); }

// A book's line has no "=" and no id, so its link follows as the first child. A book "Setup" at
// level 1 gives "1 Setup", then for its link something like "2 First steps=setup_intro".
void TqsVessaro_TocWriter_WinHelp::WriteBook(IQ4RTOC_TopicBook& book) {
    Writer().WriteIndentedLine(std::to_string(level_) + " " +
                               OneLine(Expanded(book.GetTitle()), "title of a book", tocFileName_));
    ++level_;
    if (book.HasLink()) WriteTopicLink(*book.GetLink());
    WriteItems(book);
    --level_;
}

}  // namespace vessaro
