#pragma once
// The HTML Help sitemap contents file (".hhc"): nested lists of sitemap
// objects, each naming a topic's title and page.

#include "output/contents/toc_writer.h"

namespace vessaro {

class TqsVessaro_TocWriter_HTMLHelp : public TqsVessaro_TocWriter {
public:
    void WriteTOC(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                  IQ4ROutput* output) override;

protected:
    void WriteTopic(IQ4RTOC_Item& topic) override;
    void WriteBook(IQ4RTOC_TopicBook& book) override;
    void WriteTopicLink(IQ4RTOC_Item& link) override;
};

}  // namespace vessaro
