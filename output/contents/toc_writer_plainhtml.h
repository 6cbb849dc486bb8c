#pragma once
// The plain-HTML contents page ("_toc.htm"): each run of items of one level
// is a table whose first row carries the indentation, each item a row with
// its icon (images/_topic.gif or images/_topicbook.gif) and its link into
// the frame "main". Beside it the start page "index.html" shows the
// contents next to that frame, which opens on the first page the contents
// link to. The output's page template styles both: its section
// "ContentsPageHead" goes into the contents page's head and "StartPage" is
// the whole start page; without them (or without an output) a plain style
// and a frameset stand in.

#include <string>

#include "output/contents/toc_writer.h"

namespace vessaro {

class TqsTemplatoEngine_HTMLConvertHelper;

class TqsVessaro_TocWriter_PlainHTML : public TqsVessaro_TocWriter {
public:
    // The output, when given, names the page template; its project's title
    // stands in for a topic file without a default title.
    void WriteTOC(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                  IQ4ROutput* output) override;
    // The same with the page template file (none when empty; a missing
    // file or section raises EHTMLBuildError) and the title of the help
    // when the topic file gives none.
    void WritePages(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                    const std::string& pageTemplateFile, const std::string& helpTitle);

protected:
    void WriteTopic(IQ4RTOC_Item& topic) override;
    void WriteBook(IQ4RTOC_TopicBook& book) override;
    void WriteTopicLink(IQ4RTOC_Item& link) override;

private:
    void StartRow(bool book);
    void WriteStartPage(TqsTemplatoEngine_HTMLConvertHelper* templates, const std::string& tocFileName);

    int level_ = 1;
    // -1 before the first table.
    int tableLevel_ = -1;
    // The first page the contents link to, its item's id and title.
    std::string firstPage_, firstID_, firstTitle_;
    std::string title_;
};

}  // namespace vessaro
