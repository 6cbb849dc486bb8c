#include "output/contents/toc_writer_plainhtml.h"

#include "foundation/files/writer.h"
#include "output/htmlconvert/html_values.h"
#include "output/styling/html_text.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

void TqsVessaro_TocWriter_PlainHTML::WriteTOC(IQ4RTOC* toc, const std::string& topicFileName,
                                              const std::string& tocFileName, IQ4ROutput*) {
    Begin(toc, topicFileName, tocFileName);
    const IntfPtr<IQ4RTOC_TopicFile> file = toc->MustFindTopicFileByFullName(topicFileName);
    tableLevel_ = -1;
    Writer().WriteString(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        "<style>TD {font-family: Arial, sans-serif;font-size: 10pt;}</style></head><body>");
    level_ = 1;
    WriteRoot(*file);
    if (tableLevel_ >= 1) {
        Writer().Unindent();
        Writer().WriteIndentedLine("</table>");
    }
    Writer().WriteString("</body></html>");
    Save(tocFileName);
}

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
    if (page.empty())
        Writer().WriteIndentedLine("<td>" + title + "</td></tr>");
    else
        Writer().WriteIndentedLine("<td><a href=\"" + HTMLAttributeText(page) + "\" target=\"main\">" + title +
                                   "</a></td></tr>");
}

void TqsVessaro_TocWriter_PlainHTML::WriteTopicLink(IQ4RTOC_Item& link) { WriteTopic(link); }

void TqsVessaro_TocWriter_PlainHTML::WriteBook(IQ4RTOC_TopicBook& book) {
    StartRow(true);
    Writer().WriteIndentedLine("<td>" + HTMLTransliterate(book.GetTitle()) + "</td></tr>");
    ++level_;
    if (book.HasLink()) WriteTopicLink(*book.GetLink());
    WriteItems(book);
    --level_;
}

}  // namespace vessaro
