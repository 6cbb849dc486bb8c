/*
 * Builds the sitemap in memory as a fixed head, the walked items and the closing tags, then saves
 * it. A topic becomes a single object, a book an object followed by a list of its own, which
 * WriteBook fills by calling back into the base class's walk. The nesting comes from that
 * recursion alone, so no level is counted.
 */
#include "output/contents/toc_writer_htmlhelp.h"

#include "foundation/files/writer.h"
#include "output/htmlconvert/html_values.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

void TqsVessaro_TocWriter_HTMLHelp::WriteTOC(IQ4RTOC* toc, const std::string& topicFileName,
                                             const std::string& tocFileName, IQ4ROutput*) {
    Begin(toc, topicFileName, tocFileName);
    const IntfPtr<IQ4RTOC_TopicFile> file = toc->MustFindTopicFileByFullName(topicFileName);
    Writer().WriteString(
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
        "<meta name=\"GENERATOR\" content=\"Orvikdata AS; Vessaro 1.0\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
        "<!-- Sitemap 1.0 -->\r\n</HEAD><BODY>\r\n<UL>");
    Writer().Indent();
    WriteRoot(*file);
    Writer().Unindent();
    Writer().WriteString("</UL>\r\n</BODY></HTML>");
    Save(tocFileName);
}

void TqsVessaro_TocWriter_HTMLHelp::WriteTopic(IQ4RTOC_Item& topic) {
    Writer().WriteIndentedLine("<LI> <OBJECT type=\"text/sitemap\">");
    Writer().WriteIndentedLine("<param name=\"Name\" value=\"" + HTMLAttributeText(topic.GetTitle()) + "\">");
    // An item whose id names no page still gets its entry, with a title but no "Local" parameter.
    if (const std::string page = PageOf(topic.GetID()); !page.empty())
        Writer().WriteIndentedLine("<param name=\"Local\" value=\"" + HTMLAttributeText(page) + "\">");
    Writer().WriteIndentedLine("</OBJECT>");
}

void TqsVessaro_TocWriter_HTMLHelp::WriteTopicLink(IQ4RTOC_Item& link) { WriteTopic(link); }

void TqsVessaro_TocWriter_HTMLHelp::WriteBook(IQ4RTOC_TopicBook& book) {
    Writer().WriteIndentedLine("<LI> <OBJECT type=\"text/sitemap\">");
    Writer().Indent();
    Writer().WriteIndentedLine("<param name=\"Name\" value=\"" + HTMLAttributeText(book.GetTitle()) + "\">");
    // The image number depends on the book having a link, not on whether that link's id names a
    // page.
    if (book.HasLink()) {
        if (const std::string page = PageOf(book.GetLink()->GetID()); !page.empty())
            Writer().WriteIndentedLine("<param name=\"Local\" value=\"" + HTMLAttributeText(page) + "\">");
        Writer().WriteIndentedLine("<param name=\"ImageNumber\" value=\"21\">");
    }
    Writer().Unindent();
    Writer().WriteIndentedLine("</OBJECT>");
    // The object is closed before the list opens, because a sitemap nests children in a list that
    // follows their parent's object. A book without children gets an empty list.
    Writer().WriteIndentedLine("<UL>");
    Writer().Indent();
    WriteItems(book);
    Writer().Unindent();
    Writer().WriteIndentedLine("</UL>");
}

}  // namespace vessaro
