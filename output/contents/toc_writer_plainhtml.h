#pragma once
// The plain-HTML contents page ("_toc.htm"): each run of items of one level
// is a table whose first row carries the indentation, each item a row with
// its icon (images/_topic.gif or images/_topicbook.gif) and its link into
// the frame "main".

#include "output/contents/toc_writer.h"

namespace vessaro {

class TqsVessaro_TocWriter_PlainHTML : public TqsVessaro_TocWriter {
public:
    void WriteTOC(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                  IQ4ROutput* output) override;

protected:
    void WriteTopic(IQ4RTOC_Item& topic) override;
    void WriteBook(IQ4RTOC_TopicBook& book) override;
    void WriteTopicLink(IQ4RTOC_Item& link) override;

private:
    void StartRow(bool book);

    int level_ = 1;
    // -1 before the first table.
    int tableLevel_ = -1;
};

}  // namespace vessaro
