#pragma once
// Contents writers: the item tree of one topic file of the topic structure
// (topic-file links pulling in the trees of other files) as the contents
// file of one output format. One instance of each writer is registered
// under "BuildProcess/TOCWriters/" + format, named "Standard".

#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4ROutput;
class IQ4RTOC;
class IQ4RTOC_Item;
class IQ4RTOC_ItemCollection;
class IQ4RTOC_TopicBook;
class IQ4RTOC_TopicFile;
class IQ4RTOC_TopicFileLink;
class IqsWriterWithIndentHandling;

class IqsVessaro_TocWriter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F7322121-0E0F-11D4-9793-0080ADC83DCD}");
    // Writes the contents of the topic file (its full name, as the structure
    // holds it) into the file named. The output (may be nil) gives the
    // WinHelp contents the project's title when the topic file has none.
    virtual void WriteTOC(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName,
                          IQ4ROutput* output) = 0;
};

class TqsVessaro_TocWriter : public TInterfacedObject, public IqsVessaro_TocWriter {
public:
    TqsVessaro_TocWriter();
    ~TqsVessaro_TocWriter() override;

protected:
    // Each item by its kind; a link generator's children in its place.
    virtual void WriteItems(IQ4RTOC_ItemCollection& collection);
    virtual void WriteTopic(IQ4RTOC_Item& topic) = 0;
    virtual void WriteBook(IQ4RTOC_TopicBook& book) = 0;
    virtual void WriteTopicLink(IQ4RTOC_Item& link) = 0;
    // The root collection of the named topic file; a name the structure does
    // not know is a user warning.
    virtual void WriteTopicFileLink(IQ4RTOC_TopicFileLink& link);
    // The checks every WriteTOC starts with.
    void Begin(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName);
    // The topic file's own tree.
    void WriteRoot(IQ4RTOC_TopicFile& file);
    // The page an item links to: its id as the structure spells it, with
    // ".htm" unless the id holds it; empty when the id names no page (empty,
    // or leading outside the output directory).
    std::string PageOf(const std::string& id);
    // Saves the text as UTF-8 through a temporary file.
    void Save(const std::string& tocFileName);

    IqsWriterWithIndentHandling& Writer() { return *writer_; }
    IQ4RTOC& TOC() { return *toc_; }

private:
    IntfPtr<IqsWriterWithIndentHandling> writer_;
    IQ4RTOC* toc_ = nullptr;
    // The topic files being written, so a link back to one of them ends.
    std::vector<std::string> openFiles_;
};

}  // namespace vessaro
