/*
 * Turns the item tree of a topic structure into text, handing each item to a hook that a format's
 * subclass fills in and gathering the output in one in-memory writer. A subclass calls Begin
 * first, then WriteRoot for the walk, and writes the text to disk last. Links to other topic files
 * are followed in place, while a stack of open file names stops circular links. The structure, the
 * text and the stack live in members, so an instance can serve one run after another but not two
 * at once.
 */
#include "output/contents/toc_writer.h"

#include <algorithm>
#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/writer.h"
#include "foundation/logging/logger.h"
#include "output/htmlconvert/html_values.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/outputs/output.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_ToCWriters";
}  // namespace

TqsVessaro_TocWriter::TqsVessaro_TocWriter() : writer_(new TqsWriterWithIndentHandlingImp) {}

TqsVessaro_TocWriter::~TqsVessaro_TocWriter() = default;

// Emptying the stack and the writer also clears what a run that ended in an exception left behind.
// The structure is kept as a plain pointer, so the caller must keep it alive until the writing is
// done.
void TqsVessaro_TocWriter::Begin(IQ4RTOC* toc, const std::string& topicFileName, const std::string& tocFileName) {
    QS_ASSERT(toc, kUnit);
    QS_ASSERT(!topicFileName.empty(), kUnit);
    QS_ASSERT(!tocFileName.empty(), kUnit);
    toc_ = toc;
    openFiles_.clear();
    writer_->Reset();
}

// The writer is emptied after saving, so a subclass can build a second file in the same run.
void TqsVessaro_TocWriter::Save(const std::string& tocFileName) {
    // The contents are written before the pages, so their folder may not exist yet.
    const std::filesystem::path folder = std::filesystem::path(tocFileName).parent_path();
    if (!folder.empty()) {
        NoteBuildFile(BuildFileUse::Written, folder.string());
        std::filesystem::create_directories(folder);
    }
    SavePageText(writer_->GetText(), tocFileName);
    writer_->Reset();
}

void TqsVessaro_TocWriter::WriteItems(IQ4RTOC_ItemCollection& collection) {
    for (int i = 0; i < collection.GetCount(); ++i) {
        const IntfPtr<IQ4RTOC_Item> item = collection.GetItem(i);
        switch (item->GetKind()) {
            case kTOCItemTopic: WriteTopic(*item); break;
            case kTOCItemTopicBook: WriteBook(*Supports<IQ4RTOC_TopicBook>(item.get())); break;
            case kTOCItemTopicLink: WriteTopicLink(*item); break;
            case kTOCItemTopicFileLink: WriteTopicFileLink(*Supports<IQ4RTOC_TopicFileLink>(item.get())); break;
            // A link generator adds no line and no level of its own: its children appear at the
            // depth where it stands.
            case kTOCItemLinkGenerator: WriteItems(*Supports<IQ4RTOC_ItemCollection>(item.get())); break;
            default: break;
        }
    }
}

void TqsVessaro_TocWriter::WriteTopicFileLink(IQ4RTOC_TopicFileLink& link) {
    const std::string name = link.GetTopicFileName();
    const std::string shortName = ExtractFileNameOnly(name);
    IntfPtr<IQ4RTOC_TopicFile> file = toc_->FindTopicFileByName(shortName);
    // A link names a generated topic file as every output does; a WinHelp
    // output writes it with its prefix.
    if (!file) file = toc_->FindTopicFileByName(kWinHelpGeneratedTopicFilePrefix + shortName);
    if (!file) {
        Logger().LogUserWarning("Unable to resolve topicfilelink: " + name);
        return;
    }
    const std::string fullName = file->GetFileName();
    // The stack holds only files still being written. If A links to B and B links back to A, the
    // stack is A, B and the second A is skipped with a warning; two links to B side by side in A
    // are both written, since B was popped in between.
    if (std::find(openFiles_.begin(), openFiles_.end(), fullName) != openFiles_.end()) {
        Logger().LogUserWarning("The topicfilelink " + name + " leads back to a topic file it is part of");
        return;
    }
    openFiles_.push_back(fullName);
    WriteItems(*file->GetRootCollection());
    openFiles_.pop_back();
}

// The check runs on the expanded id, but the result keeps the unexpanded spelling. An id the
// structure doesn't know is used as given: "intro" becomes "intro.htm", while "intro.htm#setup"
// stays as it is.
std::string TqsVessaro_TocWriter::PageOf(const std::string& id) {
    if (!IsPageID(ExpandedValue(id))) return {};
    const IntfPtr<IQ4RTOC_Topic> topic = toc_->FindTopic(id);
    const std::string spelled = topic ? topic->GetID() : id;
    return spelled.find(".htm") == std::string::npos ? spelled + ".htm" : spelled;
}

// The starting file goes on the stack too, so a link leading back to it is caught like any other.
void TqsVessaro_TocWriter::WriteRoot(IQ4RTOC_TopicFile& file) {
    openFiles_.push_back(file.GetFileName());
    WriteItems(*file.GetRootCollection());
    openFiles_.pop_back();
}

}  // namespace vessaro
