/*
 * Produces two files from one walk over the items: the contents page as a series of tables, then
 * the start page beside it. The walk records the first page it links to and the start page opens
 * on it, so the order of the two is fixed. Both are built in the same writer, which Save empties
 * in between. During the walk one member counts the depth and another remembers the depth of the
 * open table; StartRow compares them to decide when a new table is due.
 */
#include "output/contents/toc_writer_plainhtml.h"

#include <filesystem>
#include <memory>

#include "foundation/files/writer.h"
#include "output/htmlconvert/html_values.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/styling/html_text.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/output_interfaces.h"
#include "project/outputs/output.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

constexpr const char* kStartPageName = "index.html";

// The page template's values of one contents page and its start page.
class ContentsValuesScope {
public:
    ContentsValuesScope(TqsTemplatoEngine_HTMLConvertHelper& templates, const std::string& url,
                        const std::string& title)
        : templates_(templates) {
        templates_.Contents().Set(url, title);
    }
    // Runs on an exception as well, so the engine never keeps values or a writer pointer beyond
    // the section they were set for. The topic values are cleared here although WriteStartPage
    // sets them, not the constructor.
    ~ContentsValuesScope() {
        templates_.Contents().Clear();
        templates_.Topic().Clear();
        templates_.BindWriter(nullptr);
    }
    ContentsValuesScope(const ContentsValuesScope&) = delete;
    ContentsValuesScope& operator=(const ContentsValuesScope&) = delete;

private:
    TqsTemplatoEngine_HTMLConvertHelper& templates_;
};

}  // namespace

// Without an output both strings stay empty, so WritePages uses its built-in HTML and has no
// fallback title.
void TqsVessaro_TocWriter_PlainHTML::WriteTOC(IQ4RTOC* toc, const std::string& topicFileName,
                                              const std::string& tocFileName, IQ4ROutput* output) {
    std::string pageTemplate, title;
    if (output) {
        pageTemplate = output->GetPageDefTemplateFileName();
        title = ProjectOfOutput(*output).GetTitleOrName();
    }
    WritePages(toc, topicFileName, tocFileName, pageTemplate, title);
}

void TqsVessaro_TocWriter_PlainHTML::WritePages(IQ4RTOC* toc, const std::string& topicFileName,
                                                const std::string& tocFileName, const std::string& pageTemplateFile,
                                                const std::string& helpTitle) {
    Begin(toc, topicFileName, tocFileName);
    const IntfPtr<IQ4RTOC_TopicFile> file = toc->MustFindTopicFileByFullName(topicFileName);
    title_ = file->GetDefaultTitle();
    if (title_.empty()) title_ = helpTitle;
    // The instance is reused, and WriteTopic fills these only while they are empty. Left
    // uncleared, they would make the start page open on a page of the previous contents.
    firstPage_.clear();
    firstID_.clear();
    firstTitle_.clear();
    std::unique_ptr<TqsTemplatoEngine_HTMLConvertHelper> templates;
    if (!pageTemplateFile.empty()) {
        templates = std::make_unique<TqsTemplatoEngine_HTMLConvertHelper>();
        templates->PreparePageTemplates(pageTemplateFile);
    }
    // The start page lies in the same folder, so the bare file name is enough as a link:
    // "out/help/_toc.htm" gives "_toc.htm".
    const std::string tocName = std::filesystem::path(tocFileName).filename().string();
    tableLevel_ = -1;
    Writer().WriteString("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    bool styled = false;
    if (templates) {
        templates->BindWriter(&Writer());
        // The scope ends with this block, before the items are written, and unbinds the writer;
        // WriteStartPage therefore has to bind it again.
        const ContentsValuesScope values(*templates, tocName, title_);
        styled = templates->Run("ContentsPageHead");
    }
    if (!styled) Writer().WriteString("<style>TD {font-family: Arial, sans-serif;font-size: 10pt;}</style>");
    Writer().WriteString("</head><body>");
    level_ = 1;
    WriteRoot(*file);
    // The last table is still open after the walk. With no items at all the level is still -1 and
    // there is nothing to close.
    if (tableLevel_ >= 1) {
        Writer().Unindent();
        Writer().WriteIndentedLine("</table>");
    }
    Writer().WriteString("</body></html>");
    Save(tocFileName);
    WriteStartPage(templates.get(), tocFileName);
}

void TqsVessaro_TocWriter_PlainHTML::WriteStartPage(TqsTemplatoEngine_HTMLConvertHelper* templates,
                                                    const std::string& tocFileName) {
    const std::filesystem::path folder = std::filesystem::path(tocFileName).parent_path();
    const std::string tocName = std::filesystem::path(tocFileName).filename().string();
    bool written = false;
    if (templates) {
        templates->BindWriter(&Writer());
        const ContentsValuesScope values(*templates, tocName, title_);
        templates->Topic().Set(firstPage_, firstID_, firstTitle_);
        written = templates->Run("StartPage");
    }
    if (!written) {
        // When no item linked to a page, the first page is empty and so is the source of the main
        // frame.
        Writer().WriteString(
            "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>" + HTMLTransliterate(title_) +
            "</title></head>\r\n<frameset cols=\"280,*\"><frame name=\"contents\" src=\"" + HTMLAttributeText(tocName) +
            "\"><frame name=\"main\" src=\"" + HTMLAttributeText(firstPage_) + "\"></frameset>\r\n</html>\r\n");
    }
    Save((folder / kStartPageName).string());
}

// Begins a row with its icon cell and leaves it open; the caller must add the title cell and close
// the row. A change of level closes the current table and opens another, whose first cell sets the
// column width for the rows below it. Two topics at level 1 share a table with width 16, a child
// at level 2 starts one with width 32, and the next item at level 1 starts a third, again with 16.
void TqsVessaro_TocWriter_PlainHTML::StartRow(bool book) {
    const std::string kind = book ? "topicbook" : "topic";
    if (tableLevel_ != level_) {
        if (tableLevel_ > 0) {
            Writer().Unindent();
            Writer().WriteIndentedLine("</table>");
        }
        Writer().WriteIndentedLine("<table border=\"0\">");
        Writer().Indent();
        Writer().WriteIndentedLine("<tr><td width=\"" + std::to_string(level_ * 16) +
                                   "\" align=\"right\" valign=\"top\"><img src=\"images/_" + kind + ".gif\"></td>");
    } else {
        Writer().WriteIndentedLine("<tr><td align=\"right\" valign=\"top\"><img src=\"images/_" + kind +
                                   ".gif\"></td>");
    }
    tableLevel_ = level_;
}

void TqsVessaro_TocWriter_PlainHTML::WriteTopic(IQ4RTOC_Item& topic) {
    StartRow(false);
    const std::string title = HTMLTransliterate(topic.GetTitle());
    const std::string page = PageOf(topic.GetID());
    if (page.empty()) {
        Writer().WriteIndentedLine("<td>" + title + "</td></tr>");
        return;
    }
    Writer().WriteIndentedLine("<td><a href=\"" + HTMLAttributeText(page) + "\" target=\"main\">" + title +
                               "</a></td></tr>");
    // Only the first item with a page gets here with an empty value. The id and title are kept as
    // the item gives them, without the ".htm" or the HTML conversion used in the row.
    if (firstPage_.empty()) {
        firstPage_ = page;
        firstID_ = topic.GetID();
        firstTitle_ = topic.GetTitle();
    }
}

void TqsVessaro_TocWriter_PlainHTML::WriteTopicLink(IQ4RTOC_Item& link) { WriteTopic(link); }

// The book's own row carries no link. Its linked topic becomes the first row one level deeper,
// ahead of the children, and can thus also become the page the start page opens on.
void TqsVessaro_TocWriter_PlainHTML::WriteBook(IQ4RTOC_TopicBook& book) {
    StartRow(true);
    Writer().WriteIndentedLine("<td>" + HTMLTransliterate(book.GetTitle()) + "</td></tr>");
    ++level_;
    if (book.HasLink()) WriteTopicLink(*book.GetLink());
    WriteItems(book);
    --level_;
}

}  // namespace vessaro
