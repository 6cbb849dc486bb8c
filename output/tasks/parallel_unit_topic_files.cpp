// Unit topic files on the work threads: an engine per thread, image marks
// recorded per file and asked again in file order.

#include "output/tasks/parallel_unit_topic_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/base/idle_pool.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/logger.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler.h"
#include "output/imagehandler/recorded_image_requests.h"

namespace vessaro {

namespace {

// What one file's piece left.
struct FileResult {
    bool written = false;
    IntfPtr<RecordedImageRequests> images;  // nil when main wrote it
};

}  // namespace

void BuildUnitTopicFiles(TqsVessaro_TemplatoEngine& main, IQ4RImageHandler* imageHandler, bool mayUseThreads,
                         const UnitTopicFilesWork& work) {
    auto* buildHandler = dynamic_cast<TqsQ4RImageHandler*>(imageHandler);
    const int threads = std::min(WorkThreadCount(), work.Count - 1);
    if (!mayUseThreads || threads <= 1 || !buildHandler) {
        for (int i = 0; i < work.Count; ++i) work.Done(i, work.Build(i, main));
        return;
    }
    // The first file on this thread: whatever its templates have to say is
    // said here, once, before the other engines run them.
    work.Done(0, work.Build(0, main));

    IdlePool<TqsVessaro_TemplatoEngine> pool;
    {
        // Bound like main, whose binding was logged.
        const LoggerScope quiet(NullLogger());
        for (int t = 0; t < threads; ++t) pool.Add(work.MakeEngine());
    }
    const IntfPtr<IQ4RImageHandler> boundHandler(buildHandler);
    std::vector<FileResult> results(work.Count - 1);
    auto build = [&](int piece) {
        FileResult& result = results[piece];
        result = FileResult{};
        if (!IsWorkThread()) {
            result.written = work.Build(piece + 1, main);
            return;
        }
        std::unique_ptr<TqsVessaro_TemplatoEngine> engine = pool.Take();
        // Parsed here rather than before the threads start, all at once: the
        // text is main's, which parsed without a message.
        if (!engine->IsLoaded()) {
            const ThreadLoggerScope quiet(NullLogger());
            engine->LoadTemplatesOf(main);
            engine->RequireTemplate("UnitHelpSource");
        }
        struct GiveBack {
            IdlePool<TqsVessaro_TemplatoEngine>& pool;
            std::unique_ptr<TqsVessaro_TemplatoEngine>& engine;
            const IntfPtr<IQ4RImageHandler>& bound;
            ~GiveBack() {
                engine->SetImageHandler(bound);
                pool.Give(std::move(engine));
            }
        } giveBack{pool, engine, boundHandler};
        result.images = IntfPtr<RecordedImageRequests>(new RecordedImageRequests(*buildHandler));
        engine->SetImageHandler(IntfPtr<IQ4RImageHandler>(result.images.get()));
        result.written = work.Build(piece + 1, *engine);
    };
    auto finish = [&](int piece) {
        const FileResult& result = results[piece];
        if (result.images) result.images->AskAgain(*imageHandler);
        work.Done(piece + 1, result.written);
    };
    RunPiecesInOrder(work.Count - 1, build, finish, threads);
}

}  // namespace vessaro
