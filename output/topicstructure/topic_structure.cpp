// The topic structure of one output.

#include "output/topicstructure/topic_structure.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/base/string_tokenizer.h"
#include "foundation/base/work_threads.h"
#include "foundation/documents/document_element.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/parsing_error_place.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/named_value.h"
#include "framework/components/status_reporter.h"
#include "output/categories/category_interfaces.h"
#include "output/topics/doc_comment_places.h"
#include "output/topicstructure/auto_topic_ids.h"
#include "output/topicstructure/keywords_beside.h"
#include "output/topicstructure/toc_keywords.h"
#include "output/topicstructure/topic_file.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/task_for_output_interfaces.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "Q4R_TOC_Imp";

// An error of the topic file in the build's messages, on one line as the
// batch log and the console show it.
void ReportUnreadableTopicFile(IqsProcessingMessages& messages, const std::string& fileName, const std::string& text) {
    std::string line;
    bool inBreak = false;
    for (const char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (lineBreak && !inBreak) line += ": ";
        if (!lineBreak) line += c;
        inBreak = lineBreak;
    }
    const IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(line, 0, 0);
    message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(fileName, true, {}, true)));
    messages.Add(message);
}

// A generated topic file that does not parse where a doc comment's text
// stands: the error is the comment's, told at its place in the source
// (doc_comment_places.h). False when the file notes no comment there.
bool ReportDocCommentError(IqsProcessingMessages& messages, const std::string& fileName,
                           const ParsingErrorPlace& error) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string file;
    int line = 0;
    int column = 0;
    if (!SplitDocCommentPlace(DocCommentPlaceOfLine(ReadDocCommentPlaces(text.str()), error.line + 1), file, line,
                              column))
        return false;
    const IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(
        "The text of this doc comment does not fit where the template puts it: " + error.text + " (" + fileName +
            ":" + std::to_string(error.line + 1) + ":" + std::to_string(error.column + 1) + ")",
        0, 0);
    message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, {}, false)));
    message->SetLine(line - 1);
    message->SetColumn(static_cast<std::uint16_t>(std::clamp(column - 1, 0, 0xFFFF)));
    messages.Add(message);
    return true;
}

// One topic file as read for the structure, on a work thread or here.
struct TopicFileRead {
    MarkupFileVersion version;
    IntfPtr<IqsQ4RMLDocument> document;
    bool unreadable = false;  // the parse raised parseError
    std::string parseError;
    std::optional<ParsingErrorPlace> errorPlace;  // where, when the parse said
    bool onWorkThread = false;
    bool idsAssigned = false;       // its automatic topic ids are in the tree
    bool readHereInstead = false;   // read again on the calling thread
    // Its structure, read on the work thread apart from the shared parts
    // (from the file or its stored form); null when it is to be built on the
    // calling thread.
    IntfPtr<TQ4RTOC_TopicFile> readApart;
    std::optional<StoredTopicFile> storedForm;  // of readApart, when stored
};

// The structure of the file stored by the last build, when the file is as
// it was then and the form reads back. The file counts as read.
TopicFileRead ReadStoredTopicFile(const std::string& fileName, const StoredTopicFiles* before, IQ4RTOC* toc) {
    TopicFileRead read;
    if (!before) return read;
    const auto found = before->find(fileName);
    if (found == before->end() || found->second.version.size < 0) return read;
    const MarkupFileVersion version = MarkupFileVersionOf(fileName);
    if (version != found->second.version) return read;
    IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(toc, fileName));
    if (!file->ReadStoredForm(found->second.form)) return read;
    NoteBuildFile(BuildFileUse::Read, fileName);
    read.version = version;
    read.onWorkThread = true;
    read.idsAssigned = true;
    read.readApart = std::move(file);
    read.storedForm = found->second;
    return read;
}

// The read of a work thread: the parse shows and logs nothing, the
// automatic ids go into the tree, and the file's own structure is read from
// it where it can be. A file the parse refused, or whose read raised or
// logged anything, is read again on the calling thread, where it says what
// it has to say in its place.
TopicFileRead ReadTopicFileQuietly(const std::string& fileName, TSGML_DTD* schema, IQ4RTOC* toc, bool storing) {
    TopicFileRead read;
    read.onWorkThread = true;
    DeferredLogger said(Logger().GetLevel(), Logger().GetStatusText());
    {
        const ThreadLoggerScope quiet(said);
        try {
            read.version = MarkupFileVersionOf(fileName);
            read.document = ParseDocumentFileQuietly(fileName, schema);
            if (TSGML_element* root = read.document ? read.document->GetRootElement() : nullptr) {
                AssignAutoTopicIDs(fileName, *root);
                read.idsAssigned = true;
                IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(toc, fileName));
                if (file->ReadStructureApart(*root)) {
                    std::optional<std::string> form = storing ? file->StoredForm() : std::nullopt;
                    if (form) read.storedForm = StoredTopicFileOf(read.version, std::move(*form));
                    read.readApart = std::move(file);
                }
            }
        } catch (...) {
            read.readHereInstead = true;
        }
    }
    if (!read.document || !said.Empty()) read.readHereInstead = true;
    if (read.readHereInstead) {
        read.document.reset();
        read.readApart = nullptr;
        read.storedForm.reset();
    }
    return read;
}

}  // namespace

TQ4RTOC::TQ4RTOC()
    : tokenizer_(std::make_unique<TqsSimpleStringTokenizer>(std::string(), ';')),
      indexes_(new TQ4RTOC_Indexes),
      aIndex_(indexes_->FindOrCreateIndex("A")),
      kIndex_(indexes_->FindOrCreateIndex("K")) {}

TQ4RTOC::~TQ4RTOC() {
    // A program that ends without freeing leaves the structure (every topic,
    // keyword and link of the output, in tens of thousands of blocks) to the
    // kernel rather than handing it back block by block first.
    if (!ExitWithoutFreeingAllowed()) return;
    struct LeftToTheKernel {
        TopicIDIndex topics;
        IntfPtr<TQ4RTOC_Indexes> indexes;
        IntfPtr<IQ4RTOC_Index> aIndex, kIndex;
        std::vector<std::pair<std::string, IntfPtr<TQ4RTOC_TopicFile>>> topicFiles;
        std::vector<std::pair<IntfPtr<IQ4RTOC_TopicLink>, std::unique_ptr<TqsSymbolName>>> unlinkedSymbols;
    };
    new LeftToTheKernel{std::move(topics_),     std::move(indexes_),    std::move(aIndex_),
                        std::move(kIndex_),     std::move(topicFiles_), std::move(unlinkedSymbols_)};
}

void TQ4RTOC::SortTopicFiles() {
    if (topicFilesSorted_) return;
    std::stable_sort(topicFiles_.begin(), topicFiles_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
    topicFilesSorted_ = true;
}

IntfPtr<IQ4RTOC_TopicFile> TQ4RTOC::GetTopicFile(int index) {
    QS_ASSERT(index >= 0 && index < GetTopicFileCount(), kUnit);
    SortTopicFiles();
    return topicFiles_[static_cast<std::size_t>(index)].second;
}

int TQ4RTOC::GetIndexCount() { return indexes_->GetCount(); }
IntfPtr<IQ4RTOC_Index> TQ4RTOC::GetIndex(int index) { return indexes_->GetIndex(index); }
IntfPtr<IQ4RTOC_Index> TQ4RTOC::FindIndex(const std::string& name) { return indexes_->FindIndex(name); }
IntfPtr<IQ4RTOC_Index> TQ4RTOC::FindOrCreateIndex(const std::string& name) {
    return indexes_->FindOrCreateIndex(name);
}

void TQ4RTOC::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) {
    SortTopicFiles();
    for (const auto& [name, file] : topicFiles_) file->GetRootCollection()->GenerateLinks(args);
}

IntfPtr<IQ4RTOC_Topic> TQ4RTOC::FindTopic(std::string_view topicID) { return topics_.Find(topicID); }

bool TQ4RTOC::HasTopic(std::string_view topicID) { return topics_.Find(topicID) != nullptr; }

IntfPtr<IQ4RTOC_TopicFile> TQ4RTOC::FindTopicFileByFullName(std::string_view fileName) {
    for (const auto& [name, file] : topicFiles_)
        if (AnsiSameText(name, fileName)) return file;
    return nullptr;
}

IntfPtr<IQ4RTOC_TopicFile> TQ4RTOC::FindTopicFileByName(std::string_view name) {
    SortTopicFiles();
    for (const auto& [fullName, file] : topicFiles_)
        if (AnsiSameText(ExtractFileNameOnly(fullName), name)) return file;
    return nullptr;
}

bool TQ4RTOC::IsUnreadableTopicFile(std::string_view fileName) {
    for (const std::string& name : unreadableFiles_)
        if (AnsiSameText(name, fileName)) return true;
    return false;
}

IntfPtr<IQ4RTOC_TopicFile> TQ4RTOC::MustFindTopicFileByFullName(std::string_view fileName) {
    IntfPtr<IQ4RTOC_TopicFile> file = FindTopicFileByFullName(fileName);
    if (!file)
        RaiseInternalError("Couldn't find topic file representation with name: " + std::string(fileName),
                           "TQ4RTOC.MustFindTopicFileByFullName");
    return file;
}

void TQ4RTOC::BuildTopicStructure(bool first, const std::string& helpFileName,
                                  const std::vector<std::string>& topicFiles, IQ4RBuildProcess_ExecuteTaskArgs* args,
                                  IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                                  IVessaro_SymbolLinkTranslator* symbolLinkTranslator) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    QS_ASSERT(reporter, kUnit);
    const IntfPtr<IqsCategorySystem> categorySystem =
        Supports<IqsCategorySystem>(args->GetVariables()->GetVariable("CategorySystem")->GetInterface().get());
    QS_ASSERT(categorySystem, kUnit);
    BuildTopicStructure(first, helpFileName, topicFiles, categorySystem.get(), *reporter,
                        args->GetCurrentTask().get(), combinedLinkTranslator, symbolLinkTranslator,
                        args->GetMessages().get());
}

void TQ4RTOC::BuildTopicStructure(bool first, const std::string& helpFileName,
                                  const std::vector<std::string>& topicFiles, IqsCategorySystem* categorySystem,
                                  IQ4XStatusReporter& reporter, IQ4RBuildProcess_TaskForOutput* task,
                                  IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                                  IVessaro_SymbolLinkTranslator* symbolLinkTranslator,
                                  IqsProcessingMessages* messages) {
    if (first) {
        if (built_)
            RaiseInternalError("TOC instance cannot be reused, please release and create a new TOC object",
                               "TQ4RTOC.BuildTopicStructure");
        built_ = true;
        helpFileName_ = helpFileName;
    }
    QS_ASSERT(categorySystem, kUnit);
    TSGML_DTD* schema = &TheHelpSourceDTD();
    const int count = static_cast<int>(topicFiles.size());
    std::vector<TopicFileRead> reads(topicFiles.size());
    // Without a quiet parse every file is read here, in turn.
    // One thread reads on a work thread of its own when the structures are
    // stored for the next build: only there are they stored and read back.
    const int threads = CanParseDocumentFileQuietly() ? WorkThreadCount() : 1;
    auto announce = [&](int i) {
        reporter.SetStatusText(ExtractFileNameOnly(topicFiles[static_cast<std::size_t>(i)]));
        if (task) task->IncProgressMax();
    };
    auto readFile = [&](int i) {
        TopicFileRead& read = reads[static_cast<std::size_t>(i)];
        const std::string& fileName = topicFiles[static_cast<std::size_t>(i)];
        if (IsWorkThread()) {
            read = ReadStoredTopicFile(fileName, storedBefore_.get(), this);
            if (!read.readApart) read = ReadTopicFileQuietly(fileName, schema, this, storing_);
            // Its structure is read: the tree goes here, in the heap of the
            // thread that made it. Its keywords are made here too when they
            // are added beside: that thread only finds them in the
            // structure's indexes (in place they would be freed here, in
            // another thread's heap, when a text is there already).
            if (read.readApart) {
                read.document.reset();
                if (threads > 1) read.readApart->PrepareKeywordsRead();
            }
            return;
        }
        read = TopicFileRead{};
        announce(i);
        read.version = MarkupFileVersionOf(fileName);
        try {
            read.document = LoadDocumentFromFile(fileName, schema);
        } catch (const EQSParsingError& e) {
            read.unreadable = true;
            read.parseError = e.Message();
            if (const auto* at = dynamic_cast<const EQSParsingErrorAt*>(&e)) read.errorPlace = at->Where();
        }
    };
    // The keywords of the files read apart join the indexes beside this
    // thread; a file built here adds its own once those are in.
    KeywordsBeside keywords(threads > 1);
    auto addFile = [&](int i) {
        TopicFileRead& read = reads[static_cast<std::size_t>(i)];
        const std::string& fileName = topicFiles[static_cast<std::size_t>(i)];
        // A file read on a work thread that has to be read here is read
        // again, in its place (what the first read noted of the files it
        // used is noted again).
        if (read.readHereInstead) readFile(i);
        if (read.onWorkThread) announce(i);
        if (read.unreadable) {
            // A build reads many topic files: the message names the one at fault.
            const std::string text = "Problem during processing of file: " + fileName + "\r\n\r\n" + read.parseError;
            if (!messages) throw EQSParsingError(text);
            if (!read.errorPlace || !ReportDocCommentError(*messages, fileName, *read.errorPlace))
                ReportUnreadableTopicFile(*messages, fileName, text);
            unreadableFiles_.push_back(fileName);
            reporter.StepPosition();
            return;
        }
        TSGML_element* root = read.document ? read.document->GetRootElement() : nullptr;
        if (read.readApart) {
            AddTopicFileReadApart(read.readApart, keywords);
            if (read.storedForm)
                storedNow_.emplace_back(fileName, std::move(*read.storedForm));
        } else if (root) {
            if (!read.idsAssigned) AssignAutoTopicIDs(fileName, *root);
            keywords.Finish();
            AddTopicFileWithIDs(fileName, *root, categorySystem, combinedLinkTranslator, symbolLinkTranslator);
        }
        read.document.reset();
        read.readApart = nullptr;
        read.storedForm.reset();
        if (task) task->StepProgress();
        reporter.StepPosition();
    };
    // With the structures the last build stored, most files read back in a
    // few microseconds: the threads take them in runs of consecutive files,
    // so that handing each over costs this thread less than adding it.
    const int runSize = storedBefore_ && threads > 1 ? (count + 4 * threads - 1) / (4 * threads) : 1;
    const int runs = (count + runSize - 1) / runSize;
    auto eachOfRun = [&](int run, const auto& each) {
        for (int i = run * runSize; i < std::min(count, (run + 1) * runSize); ++i) each(i);
    };
    RunPiecesInOrder(
        runs, [&](int run) { eachOfRun(run, readFile); }, [&](int run) { eachOfRun(run, addFile); }, threads, {},
        CanParseDocumentFileQuietly() && storing_);
    keywords.Finish();
    LinkKeptSymbols(combinedLinkTranslator);
}

void TQ4RTOC::StoreTopicFiles(std::shared_ptr<const StoredTopicFiles> before) {
    storing_ = true;
    storedBefore_ = std::move(before);
}

std::string TQ4RTOC::StoredTopicFilesText() const { return vessaro::StoredTopicFilesText(storedNow_); }

std::vector<std::pair<std::string, StoredTopicFile>> TQ4RTOC::TakeStoredTopicFiles() {
    return std::exchange(storedNow_, {});
}

void TQ4RTOC::DropStoredTopicFiles() {
    storing_ = false;
    storedBefore_.reset();
    std::vector<std::pair<std::string, StoredTopicFile>>().swap(storedNow_);
}

void TQ4RTOC::KeepUnlinkedSymbol(IntfPtr<IQ4RTOC_TopicLink> link, const TqsSymbolName& symbol) {
    QS_ASSERT(link, kUnit);
    unlinkedSymbols_.emplace_back(std::move(link), symbol.Clone());
}

void TQ4RTOC::LinkKeptSymbols(IVessaro_CombinedLinkTranslator* combinedLinkTranslator) {
    if (!combinedLinkTranslator) return;
    std::erase_if(unlinkedSymbols_, [combinedLinkTranslator](const auto& kept) {
        const std::string link = combinedLinkTranslator->SymbolToHyperLink(*kept.second);
        if (link.empty()) return false;
        kept.first->SetID(link);
        return true;
    });
}

void TQ4RTOC::AddTopicFile(const std::string& fileName, TSGML_element& root, IqsCategorySystem* categorySystem,
                           IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                           IVessaro_SymbolLinkTranslator* symbolLinkTranslator) {
    QS_ASSERT(root.GetDTDElement(), kUnit);
    AssignAutoTopicIDs(fileName, root);
    AddTopicFileWithIDs(fileName, root, categorySystem, combinedLinkTranslator, symbolLinkTranslator);
}

void TQ4RTOC::AddTopicFileWithIDs(const std::string& fileName, TSGML_element& root,
                                  IqsCategorySystem* categorySystem,
                                  IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                                  IVessaro_SymbolLinkTranslator* symbolLinkTranslator) {
    QS_ASSERT(root.GetDTDElement(), kUnit);
    const IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(this, fileName));
    topicFiles_.emplace_back(fileName, file);
    topicFilesSorted_ = false;
    file->BuildStructure(categorySystem, root, symbolLinkTranslator, combinedLinkTranslator);
    AddTopicsByID(*file);
}

void TQ4RTOC::AddTopicFileReadApart(const IntfPtr<TQ4RTOC_TopicFile>& file, KeywordsBeside& keywords) {
    topicFiles_.emplace_back(file->GetFileName(), file);
    topicFilesSorted_ = false;
    // The warnings in their place among the log's lines; adding the
    // keywords logs nothing.
    file->WarnOfKeywordsRead();
    keywords.Add(*file);
    AddTopicsByID(*file);
}

void TQ4RTOC::AddTopicsByID(TQ4RTOC_TopicFile& file) {
    // The file's topics are keyed by the ids they were made with.
    const auto& topics = file.SortedTopics();
    for (const auto& [id, topic] : topics) {
        // A topic without id (a WT element may have none) cannot be found by id.
        if (id.empty()) continue;
        if (!topics_.Add(id, topic))
            Logger().LogUserWarning("Multiple occurences of topic named: " + id +
                                    ". Ignored occurence in topic file: " + file.FileName());
    }
}

}  // namespace vessaro
