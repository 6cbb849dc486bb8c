// Topic files to pages on the work threads: a builder per thread, each
// file's pages, saved names and picture requests kept and handed over in
// file order on the calling thread; the pages of a file the last build
// converted may stand as they are (page_memo.h).

#include "output/htmlconvert/parallel_html_conversion.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/idle_pool.h"
#include "foundation/base/serial_worker.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/background_file_writer.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/tree_processor.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/page_hand_over.h"
#include "output/htmlconvert/page_ids_taken.h"
#include "output/htmlconvert/page_keeping.h"
#include "output/htmlconvert/page_link_lookups.h"
#include "output/htmlconvert/page_memo.h"
#include "output/imagehandler/image_handler.h"
#include "output/imagehandler/recorded_image_requests.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

namespace {

// What one topic file's conversion on a work thread left.
struct FilePages {
    std::vector<std::pair<std::string, std::string>> pages;  // path, UTF-8 text
    std::vector<std::string> helpCompilerFiles;
    std::vector<std::string> savedFiles;
    std::unordered_set<std::string> pageIDs;
    IntfPtr<RecordedImageRequests> images;
    std::exception_ptr failure;
    bool needsMainThread = false;  // its tree neither kept nor read quietly: parsed on the main thread
    bool madeByMain = false;       // converted by the main builder, nothing to hand over
    // The last build's pages of the file, which stand: nothing was converted.
    TopicFilePages* kept = nullptr;
    // Their page ids, where the entry holds them.
    std::vector<std::string_view> keptPageIDs;
    // Converted with no message logged and no file but itself read for its
    // content: the memo may keep it.
    bool quiet = false;
    std::optional<std::vector<std::string>> questions;  // what its pages asked of the rest
    // Its plain-HTML pages as the memo's questions heard of them.
    std::vector<PageLinkLookups::Page> pageQuestions;
    // Its pages left as the last build wrote them: their place among the
    // pages made, their path.
    std::vector<std::pair<size_t, std::string>> standingPages;
    // The memo's entry of a file converted quietly, made on its thread but
    // for the numbers of the questions.
    std::optional<TopicFilePages> entry;
};

// The last build's pages of file, when they may stand: the file is as it was
// converted and its picture questions get the same answers. images then
// holds those questions, to be asked again.
// After a change to the topics or symbols, its pages' questions must get
// the answers they got too.
// The answers of the questions every file gets one answer to are kept in
// memo, each asked once.
bool QuestionsStand(PageMemoUse& memo, const std::vector<std::uint32_t>& questions, const std::string& file,
                    const THTMLConversion& conversion) {
    if (!conversion.TopicStructure || !conversion.LinkTranslator) return false;
    const std::vector<std::string_view>& texts = memo.previous->questions;
    memo.answers.resize(texts.size());
    const IntfPtr<IQ4RTOC_TopicFile> topicFile = conversion.TopicStructure->FindTopicFileByFullName(file);
    for (const std::uint32_t number : questions) {
        if (number >= texts.size()) return false;
        const std::string_view question = texts[number];
        const auto stands = [&] {
            return QuestionStands(question, *conversion.TopicStructure, topicFile.get(), *conversion.LinkTranslator);
        };
        if (!AskedOfTheOutput(question)) {
            if (!stands()) return false;
            continue;
        }
        signed char& answer = memo.answers[number];
        if (answer == 0) answer = stands() ? 1 : -1;
        if (answer < 0) return false;
    }
    return true;
}

}  // namespace

void ConvertTopicFilesInParallel(TqsHTMLBuilder& main, const THTMLConversion& conversion,
                                 IQ4RImageHandler* imageHandler,
                                 const std::function<std::unique_ptr<TqsHTMLBuilder>()>& makeBuilder,
                                 PageMemoUse* memo, PageHandOver* handingOver) {
    const auto* buildHandler = dynamic_cast<const TqsQ4RImageHandler*>(imageHandler);
    const int files = static_cast<int>(conversion.TopicFiles.size());
    const int threads = std::min(WorkThreadCount(), files - 1);
    // With a memo, one thread converts on a work thread of its own: only
    // there are a file's questions and notes told apart, which the next
    // build's keeping needs.
    if (threads < 1 || (threads == 1 && !memo) || !conversion.PageWriter || (imageHandler && !buildHandler)) {
        main.ConvertTopicFiles(conversion);
        return;
    }
    main.BeginConversion(conversion, true);

    // The first file on this thread: whatever its templates have to say is
    // said here, once, before the other builders use them.
    ProcessMessagesAndCheckBreak();
    main.ConvertOneTopicFile(conversion, conversion.TopicFiles[0]);
    // The page ids of the files kept as they stand, which the files
    // converted after them may not take; added in file order as they are
    // handed over (the main builder's own set takes those converted).
    PageIDsTaken takenByKept;
    struct TakenSet {
        TqsHTMLBuilder& main;
        ~TakenSet() { main.SetPagesTakenBefore(nullptr); }
    } takenSet{main};
    main.SetPagesTakenBefore(&takenByKept);

    // A work thread's conversion: the same settings, its pages kept.
    THTMLConversion shared = conversion;
    shared.TopicFiles.clear();
    shared.PageWriter = nullptr;
    shared.HelpCompilerTextSourceFiles = nullptr;
    // The files whose last pages stand, found before any builder is made: a
    // build that keeps every file makes none. Each file is judged on the
    // work threads (its stamp, its entry's lines, its picture questions),
    // with what the next files depend on read from its entry there; the
    // build's log and the questions every file shares are told and asked
    // here, in file order.
    std::vector<FilePages> pieces(files - 1);
    if (memo && memo->previous) {
        std::vector<char> unreadable(files - 1, 0);
        ForEachInChunks(files - 1, [&](int piece) {
            const std::string& file = conversion.TopicFiles[piece + 1];
            FilePages& result = pieces[piece];
            bool damaged = false;
            // What the next files depend on is read with the entry's lines.
            result.kept = StandingEntry(*memo->previous, file, CurrentFileStampUnnoted(file), buildHandler,
                                        result.images, &damaged, [&](char kind, BuildFileUse, std::string_view name) {
                                            if (kind == 'i') result.keptPageIDs.push_back(name);
                                            if (kind == 'h') result.helpCompilerFiles.emplace_back(name);
                                        });
            unreadable[piece] = damaged;
            if (!result.kept) {
                result.images = nullptr;
                result.keptPageIDs.clear();
                result.helpCompilerFiles.clear();
            }
        });
        for (int piece = 0; piece < files - 1; ++piece) {
            const std::string& file = conversion.TopicFiles[piece + 1];
            NoteBuildFile(BuildFileUse::Read, file);
            if (unreadable[piece]) WarnEntryUnreadable(file);
            FilePages& result = pieces[piece];
            if (result.kept && memo->askAgain &&
                (!result.kept->questions || !QuestionsStand(*memo, *result.kept->questions, file, conversion)))
                result = FilePages{};
        }
    }
    std::vector<TopicFilePages*> standing(files - 1, nullptr);
    std::vector<int> converting;  // the pieces converted, in order
    for (int piece = 0; piece < files - 1; ++piece) {
        standing[piece] = pieces[piece].kept;
        if (!standing[piece]) converting.push_back(piece);
    }
    const int toConvert = static_cast<int>(converting.size());
    // The questions go on with their numbers: a kept file's stand as they are.
    // The converting threads look the last build's up by number, while
    // the numbering thread adds this build's.
    std::vector<std::string_view> previousQuestions;
    // The answers asked so far, shared by the converting threads.
    std::vector<std::atomic<signed char>> sharedAnswers;
    if (memo && memo->previous) {
        KeepQuestionNumbers(*memo);
        previousQuestions = memo->next.questions;
        if (memo->askAgain) {
            sharedAnswers = std::vector<std::atomic<signed char>>(previousQuestions.size());
            for (size_t i = 0; i < memo->answers.size() && i < sharedAnswers.size(); ++i)
                sharedAnswers[i].store(memo->answers[i], std::memory_order_relaxed);
        }
    }
    IdlePool<TqsHTMLBuilder> pool;
    {
        // Made like main, whose making was logged.
        const LoggerScope quiet(NullLogger());
        for (int t = 0; t < std::min(threads, toConvert); ++t) {
            std::unique_ptr<TqsHTMLBuilder> builder = makeBuilder();
            builder->BeginConversion(shared, false);
            // Its element styles read here, as main's were: read with its
            // first file, they were told to the memo as that file's, which
            // changed from build to build with the threads' turns.
            builder->PrepareElementStyling();
            builder->SetKeptRootsOnly(true);
            pool.Add(std::move(builder));
        }
    }
    // What this thread used to do with each file handed over but for what
    // the next files depend on (their page ids, saved files, pictures), in
    // file order on threads of their own (this thread took as long as the
    // converting threads with it): the files' pages written and the build's
    // log told of every file they used on one, the questions of the memo's
    // entries numbered on the other. Made after what their jobs use: they
    // end first.
    std::optional<PageHandOver> ownHandOver;
    PageHandOver& handOver = handingOver ? *handingOver : ownHandOver.emplace(4 * threads);
    // A job on the numbering thread must not throw: a failure (memory run
    // out) is kept here and raised on this thread once the jobs are done.
    std::exception_ptr numberingFailure;
    SerialWorker numbering;
    // On one work thread, the numbering is done here as it comes: a thread
    // of its own would only take turns with it.
    auto postBeside = [oneThread = threads <= 1](SerialWorker& worker, std::function<void()> job) {
        if (oneThread)
            job();
        else
            worker.Post(std::move(job));
    };
    // The entries that stand move to the next memo at the end: the notes
    // of their pages are read from them until then.
    std::vector<int> keptPieces;
    auto work = [&](int k) {
        const int piece = converting[static_cast<size_t>(k)];
        FilePages& result = pieces[piece];
        const std::string& file = conversion.TopicFiles[piece + 1];
        if (!IsWorkThread()) {
            result = FilePages{};
            result.madeByMain = true;
            // The pages of the files before are handed to the writer first.
            handOver.Drain();
            ProcessMessagesAndCheckBreak();
            main.ConvertOneTopicFile(conversion, file);
            return;
        }
        std::unique_ptr<TqsHTMLBuilder> builder = pool.Take();
        struct GiveBack {
            IdlePool<TqsHTMLBuilder>& pool;
            std::unique_ptr<TqsHTMLBuilder>& builder;
            ~GiveBack() {
                builder->SetPageSink(nullptr);
                builder->SetImageHandler(nullptr);
                builder->SetKeptPages(nullptr, nullptr);
                pool.Give(std::move(builder));
            }
        } giveBack{pool, builder};
        THTMLConversion own = shared;
        own.HelpCompilerTextSourceFiles = &result.helpCompilerFiles;
        builder->PagesWritten().clear();
        builder->SetPageSink(&result.pages);
        if (buildHandler) {
            result.images = IntfPtr<RecordedImageRequests>(new RecordedImageRequests(*buildHandler));
            builder->SetImageHandler(IntfPtr<IQ4RImageHandler>(result.images.get()));
        }
        const std::size_t savedBefore = builder->SavedFiles().size();
        TFileStamp topicFile;  // before it was converted
        if (memo) topicFile = CurrentFileStamp(file);
        // What the conversion logs and reads is told on: a file that did
        // either is not kept for the next build.
        DeferredLogger logged(Logger().GetLevel(), Logger().GetStatusText());
        DeferredFileLog noted;
        PageLinkLookups asked;
        // A changed file's pages whose topics and questions are what they
        // were stand as the last build wrote them (plain HTML).
        std::optional<KeptPages> keptPages;
        if (memo && memo->previous && !main.IsHTMLHelp()) {
            const auto found = memo->previous->files.find(file);
            if (found != memo->previous->files.end() && found->second.questions) {
                keptPages.emplace(found->second, previousQuestions, &sharedAnswers, memo->askAgain,
                                  conversion.TopicStructure, conversion.LinkTranslator.get(), file);
                if (!keptPages->Empty()) builder->SetKeptPages(&*keptPages, &result.standingPages);
            }
        }
        try {
            const ThreadLoggerScope logging(logged);
            const BuildFileLogScope noting(noted);
            // Noted only for a memo to keep.
            std::optional<PageLinkLookupsScope> asking;
            if (memo) asking.emplace(asked);
            builder->ConvertOneTopicFile(own, file);
        } catch (const ERootNotKept&) {
            result.needsMainThread = true;
            result.standingPages.clear();
        } catch (...) {
            result.failure = std::current_exception();
        }
        // Kept next time only when nothing but the topic file itself is read
        // for its content: any other file read or looked for changes the
        // record's inputs, which a kept file's next build judges.
        result.quiet = !logged.HasMessages();
        for (const auto& [use, path] : noted.Notes()) {
            if (use == BuildFileUse::Written || use == BuildFileUse::Cache ||
                (IsContentInputName(path) && path != NativePath(file)))
                result.quiet = false;
        }
        logged.ReplayInto(Logger());
        noted.ReplayInto(ActiveBuildFileLog());
        result.savedFiles = builder->TakeSavedFiles(savedBefore);
        result.pageIDs = std::move(builder->PagesWritten());
        builder->PagesWritten().clear();
        if (memo && result.quiet && !result.failure) {
            TopicFilePages& entry = result.entry.emplace();
            entry.topicFile = topicFile;
            entry.pages.reserve(result.pages.size() + result.standingPages.size());
            // In the order the pages were made, those left standing among them.
            auto standing = result.standingPages.begin();
            for (size_t i = 0; i <= result.pages.size(); ++i) {
                for (; standing != result.standingPages.end() && standing->first == i; ++standing)
                    entry.pages.push_back(NativePath(standing->second));
                if (i < result.pages.size()) entry.pages.push_back(NativePath(result.pages[i].first));
            }
            entry.pageIDs.assign(result.pageIDs.begin(), result.pageIDs.end());
            entry.savedFiles = std::move(result.savedFiles);
            entry.helpCompilerFiles = result.helpCompilerFiles;
            if (result.images) entry.images = result.images->Questions();
            entry.notes = noted.Notes();
            // Held as the memo's text will hold them, made here rather than
            // by the step's thread with the memo.
            FormEntryLines(entry);
            result.questions = asked.TakeQuestions();
            result.pageQuestions = asked.TakePages();
        }
    };
    // Handed over in their place among the files converted: the threads
    // only see those.
    int handedOver = 0;  // the pieces before it are
    std::function<void(int)> finish;
    auto finishKeptBefore = [&](int end) {
        for (; handedOver < end; ++handedOver)
            if (standing[handedOver]) finish(handedOver);
    };
    auto keep = [&](int k) {
        const int piece = converting[static_cast<size_t>(k)];
        finishKeptBefore(piece);
        ProcessMessagesAndCheckBreak();
        const FilePages& result = pieces[piece];
        if (result.needsMainThread) return false;
        // A page an earlier file wrote: the single builder would have left
        // it out of this file.
        for (const std::string& id : result.pageIDs)
            if (main.PagesWritten().count(id) || takenByKept.Contains(id)) return false;
        return true;
    };
    finish = [&](int piece) {
        auto result = std::make_shared<FilePages>(std::move(pieces[piece]));
        pieces[piece] = FilePages{};
        if (result->madeByMain) return;
        if (result->images) result->images->AskAgain(*imageHandler);
        if (conversion.HelpCompilerTextSourceFiles)
            for (const std::string& saved : result->helpCompilerFiles)
                conversion.HelpCompilerTextSourceFiles->push_back(saved);
        main.PagesWritten().merge(result->pageIDs);
        for (const std::string_view id : result->keptPageIDs) takenByKept.Add(id);
        const std::string& file = conversion.TopicFiles[piece + 1];
        if (result->kept) {
            // The pages stand as the last build wrote them, from the files
            // it read then: the build's log hears of both (the listings need
            // not, nothing changed on the disk).
            // Its entry is read in place: only the files made again are
            // read into lists.
            // Its lines are read where they stand, which the entry's move
            // to the next memo leaves as they are.
            TopicFilePages lines;
            if (result->kept->lines.empty()) {
                lines = *result->kept;
            } else {
                lines.lines = result->kept->lines;
                lines.source = result->kept->source;
            }
            handOver.Post(
                [lines = std::move(lines)] {
                    if (BuildFileLog* log = ActiveBuildFileLog())
                        ForEachReadEntryItem(lines, [log](char kind, BuildFileUse use, std::string_view name) {
                            if (kind == 'p') log->Note(BuildFileUse::Kept, name);
                            if (kind == 'n') log->Note(use, name);
                        });
                },
                true);
            keptPieces.push_back(piece);
            return;
        }
        std::exception_ptr failure = result->failure;
        if (result->entry)
            postBeside(numbering, [result, &file, memo, &numberingFailure] {
                if (numberingFailure) return;
                try {
                    // Numbered in file order: the same build, the same memo.
                    if (result->questions) {
                        const std::vector<std::uint32_t> each = NumberEachQuestion(*memo, *result->questions);
                        std::vector<std::uint32_t> numbers = each;
                        std::sort(numbers.begin(), numbers.end());
                        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
                        // The pages that may stand alone next time.
                        std::vector<std::string> records;
                        std::vector<std::uint32_t> asked;
                        for (const PageLinkLookups::Page& page : result->pageQuestions) {
                            if (!page.keepable) continue;
                            asked.clear();
                            for (const std::uint32_t question : page.asked) asked.push_back(each[question]);
                            std::sort(asked.begin(), asked.end());
                            asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
                            std::string record = FormPageRecord(page.digest, asked, numbers, page.id);
                            if (!record.empty()) records.push_back(std::move(record));
                        }
                        result->entry->questions = std::move(numbers);
                        AddPageRecords(*result->entry, records);
                    }
                    memo->next.files[file] = std::move(*result->entry);
                } catch (...) {
                    numberingFailure = std::current_exception();
                }
            });
        handOver.Post([result, writer = conversion.PageWriter] {
            // Pages left standing are told to the log as a kept file's are.
            if (BuildFileLog* log = ActiveBuildFileLog())
                for (const auto& standing : result->standingPages) log->Note(BuildFileUse::Kept, NativePath(standing.second));
            writer->WriteAll(std::move(result->pages));
        });
        if (failure) std::rethrow_exception(failure);
    };
    RunPiecesInOrder(
        toConvert, work,
        [&](int k) {
            const int piece = converting[static_cast<size_t>(k)];
            finishKeptBefore(piece);
            handedOver = piece + 1;
            finish(piece);
        },
        threads, keep, true);
    // The threads' builders (their memos and tables, many small blocks) are
    // freed beside while the last files are handed over and numbered.
    KeptThreadJobs buildersFreed;
    FreeBeside(buildersFreed, pool.TakeAll());
    finishKeptBefore(files - 1);
    if (!handingOver) handOver.Finish();
    numbering.Wait();
    if (numberingFailure) std::rethrow_exception(numberingFailure);
    for (const int piece : keptPieces) {
        memo->next.files[conversion.TopicFiles[piece + 1]] = std::move(*standing[piece]);
        ++memo->keptFiles;
    }
}

}  // namespace vessaro
