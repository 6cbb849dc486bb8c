#pragma once
// The WinHelp contents file (".cnt"): base help file and window, title,
// then one line per topic and book with its level, then the topic file's
// own contents lines. Written in the bytes WinHelp reads (Windows-1252:
// UTF-8 text converted, "?" for a character it lacks), titles with their
// references expanded. A value holding a line break is refused, naming it
// and the file.

#include "output/contents/toc_writer.h"

namespace vessaro {

class TqsVessaro_TocWriter_WinHelp : public TqsVessaro_TocWriter {
public:
    void WriteTOC(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                  IQ4ROutput* output) override;

protected:
    void WriteTopic(IQ4RTOC_Item& topic) override;
    void WriteBook(IQ4RTOC_TopicBook& book) override;
    void WriteTopicLink(IQ4RTOC_Item& link) override;

private:
    int level_ = 1;
    std::string tocFileName_;
};

}  // namespace vessaro
