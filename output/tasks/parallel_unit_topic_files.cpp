// Unit topic files on the work threads: an engine per thread, image marks
// recorded per file and asked again in file order; a file the last build
// wrote quietly is kept when nothing it was made of changed.

#include "output/tasks/parallel_unit_topic_files.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/file_stamp.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/htmlconvert/page_memo.h"
#include "output/imagehandler/image_handler.h"
#include "output/imagehandler/recorded_image_requests.h"

namespace vessaro {

namespace {

// What one file's piece left.
struct FileResult {
    bool written = false;
    IntfPtr<RecordedImageRequests> images;  // nil when main wrote it
    // Written with no message logged, no file read for its content and none
    // written but itself: the memo may keep it.
    bool quiet = false;
    TFileStamp file;                                          // as written
    std::vector<std::pair<BuildFileUse, std::string>> notes;  // but its own writing
};

// Whether a written file's notes let the memo keep it: the file itself
// written, and files read or looked for that the record of the next build
// judges (kept as notes): anything but a topic file, which may change while
// the units stand (a file is kept only while everything the units are made
// of stands).
bool QuietNotes(const std::vector<std::pair<BuildFileUse, std::string>>& notes, const std::string& file,
                std::vector<std::pair<BuildFileUse, std::string>>& kept) {
    const std::string own = NativePath(file);
    for (const auto& [use, path] : notes) {
        if (use == BuildFileUse::Written && path == own) continue;
        if (use == BuildFileUse::Written || use == BuildFileUse::Cache || use == BuildFileUse::Kept ||
            (IsContentInputName(path) && !IsUnitInputName(path)))
            return false;
        const std::pair<BuildFileUse, std::string> note(use, path);
        // The same look made again tells the record nothing more.
        if (std::find(kept.begin(), kept.end(), note) == kept.end()) kept.push_back(note);
    }
    return true;
}

// The work threads' engines, each made by the thread that first finds
// none idle: no more are made than pieces run at once, one a thread.
class EnginesMadeWhenNeeded {
public:
    // Nil when none is idle: the taker makes one.
    std::unique_ptr<TqsVessaro_TemplatoEngine> Take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (idle_.empty()) return nullptr;
        std::unique_ptr<TqsVessaro_TemplatoEngine> engine = std::move(idle_.back());
        idle_.pop_back();
        return engine;
    }
    void Give(std::unique_ptr<TqsVessaro_TemplatoEngine> engine) {
        const std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(engine));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<TqsVessaro_TemplatoEngine>> idle_;
};

}  // namespace

void BuildUnitTopicFiles(TqsVessaro_TemplatoEngine& main, IQ4RImageHandler* imageHandler, bool mayUseThreads,
                         const UnitTopicFilesWork& work, PageMemoUse* memo) {
    auto* buildHandler = dynamic_cast<TqsQ4RImageHandler*>(imageHandler);
    const int threads = std::min(WorkThreadCount(), work.Count - 1);
    // With a memo, one thread makes the files on a work thread of its own,
    // where what each reads and logs is told apart for the next build.
    if (!mayUseThreads || threads < 1 || (threads == 1 && !memo) || !buildHandler) {
        for (int i = 0; i < work.Count; ++i) work.Done(i, work.Build(i, main));
        return;
    }
    // The first file on this thread: whatever its templates have to say is
    // said here, once, before the other engines run them.
    work.Done(0, work.Build(0, main));

    // The files that stand as the last build wrote them, found before any
    // engine is made: a build that keeps every file makes none.
    const int pieces = work.Count - 1;
    std::vector<TopicFilePages*> standing(pieces, nullptr);
    std::vector<IntfPtr<RecordedImageRequests>> standingImages(pieces);
    // The files that may stand are looked at on the work threads: a stat
    // each, hundreds of them.
    std::vector<TFileStamp> stamps(pieces);
    const bool mayKeep = memo && memo->previous && work.TopicFile;
    if (mayKeep)
        ForEachInChunks(pieces, [&](int piece) {
            if (work.MayKeep && !work.MayKeep(piece + 1)) return;
            const std::string file = work.TopicFile(piece + 1);
            if (memo->previous->files.count(file)) stamps[piece] = CurrentFileStampUnnoted(file);
        });
    int toWrite = 0;
    for (int piece = 0; piece < pieces; ++piece) {
        if (mayKeep && stamps[piece].exists)
            standing[piece] = StandingEntry(*memo->previous, work.TopicFile(piece + 1), stamps[piece], buildHandler,
                                            standingImages[piece]);
        if (!standing[piece]) ++toWrite;
    }
    // The engines are made on the threads that first need them, one a
    // thread at most: a rebuild that writes one file makes one, and the
    // making stays off this thread.
    EnginesMadeWhenNeeded engines;
    const IntfPtr<IQ4RImageHandler> boundHandler(buildHandler);
    const bool memoNext = memo && work.TopicFile;
    std::vector<FileResult> results(pieces);
    auto build = [&](int piece) {
        FileResult& result = results[piece];
        result = FileResult{};
        if (!IsWorkThread()) {
            result.written = work.Build(piece + 1, main);
            return;
        }
        std::unique_ptr<TqsVessaro_TemplatoEngine> engine = engines.Take();
        if (!engine) {
            // Bound like main, whose binding was logged; its templates
            // parsed from main's text, which parsed without a message.
            const ThreadLoggerScope quiet(NullLogger());
            engine = work.MakeEngine();
            // The runs beside each other hold at most one run's output
            // between them, so memory does not grow with the threads.
            engine->ShareRunBudgetOf(main);
            engine->LoadTemplatesOf(main);
            engine->RequireTemplate("UnitHelpSource");
        }
        struct GiveBack {
            EnginesMadeWhenNeeded& engines;
            std::unique_ptr<TqsVessaro_TemplatoEngine>& engine;
            const IntfPtr<IQ4RImageHandler>& bound;
            ~GiveBack() {
                engine->SetImageHandler(bound);
                engines.Give(std::move(engine));
            }
        } giveBack{engines, engine, boundHandler};
        result.images = IntfPtr<RecordedImageRequests>(new RecordedImageRequests(*buildHandler));
        engine->SetImageHandler(IntfPtr<IQ4RImageHandler>(result.images.get()));
        if (!memoNext) {
            result.written = work.Build(piece + 1, *engine);
            return;
        }
        // What the file's making logs and notes is told on, after a look:
        // a file that logged a message, read a topic file or wrote another
        // is made again next time.
        DeferredLogger logged(Logger().GetLevel(), Logger().GetStatusText());
        DeferredFileLog noted;
        try {
            const ThreadLoggerScope logging(logged);
            const BuildFileLogScope noting(noted);
            result.written = work.Build(piece + 1, *engine);
        } catch (...) {
            logged.ReplayInto(Logger());
            noted.ReplayInto(ActiveBuildFileLog());
            throw;
        }
        const std::string file = work.TopicFile(piece + 1);
        result.quiet = result.written && !logged.HasMessages() && QuietNotes(noted.Notes(), file, result.notes);
        if (result.quiet) result.file = CurrentFileStamp(file);
        if (!result.file.exists) result.quiet = false;
        logged.ReplayInto(Logger());
        noted.ReplayInto(ActiveBuildFileLog());
    };
    // A kept file is handed over on this thread, in its place among the
    // files written: the threads only see those.
    auto finishKept = [&](int piece) {
        TopicFilePages* kept = standing[piece];
        if (standingImages[piece]) standingImages[piece]->AskAgain(*imageHandler);
        // The file stands as the last build wrote it, from the files it
        // looked at then: the build's log hears of both.
        const std::string file = work.TopicFile(piece + 1);
        if (BuildFileLog* log = ActiveBuildFileLog()) {
            ForEachEntryItem(*kept, [log](char kind, BuildFileUse use, std::string_view path) {
                if (kind == 'n') log->Note(use, path);
            });
            log->Note(BuildFileUse::Kept, NativePath(file));
        }
        memo->next.files[file] = std::move(*kept);
        ++memo->keptFiles;
        work.Done(piece + 1, true);
    };
    int handedOver = 0;  // the pieces before it are
    auto finishKeptBefore = [&](int end) {
        for (; handedOver < end; ++handedOver)
            if (standing[handedOver]) finishKept(handedOver);
    };
    std::vector<int> written;
    written.reserve(static_cast<size_t>(toWrite));
    for (int piece = 0; piece < pieces; ++piece)
        if (!standing[piece]) written.push_back(piece);
    auto finish = [&](int k) {
        const int piece = written[static_cast<size_t>(k)];
        finishKeptBefore(piece);
        handedOver = piece + 1;
        FileResult& result = results[piece];
        if (result.images) result.images->AskAgain(*imageHandler);
        if (memoNext && result.quiet) {
            TopicFilePages& entry = memo->next.files[work.TopicFile(piece + 1)];
            entry.topicFile = result.file;
            if (result.images) entry.images = result.images->Questions();
            entry.notes = std::move(result.notes);
        }
        work.Done(piece + 1, result.written);
    };
    // On one work thread the files' own reads come in turn: none ahead.
    if (work.ReadAhead && threads > 1) {
        std::vector<int> files;
        files.reserve(written.size());
        for (const int piece : written) files.push_back(piece + 1);
        work.ReadAhead(std::move(files));
    }
    RunPiecesInOrder(
        toWrite, [&](int k) { build(written[static_cast<size_t>(k)]); }, finish, threads, {}, true);
    finishKeptBefore(pieces);
}

}  // namespace vessaro
