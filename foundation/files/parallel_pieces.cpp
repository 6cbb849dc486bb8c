// Pieces of a step on the work threads, their logs and file notes kept per
// piece and replayed in order.

#include "foundation/files/parallel_pieces.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/write_boundary.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// What one piece left on its thread.
struct PieceRecord {
    PieceRecord(LogLevel level, std::string statusText) : logger(level, std::move(statusText)) {}
    DeferredLogger logger;
    DeferredFileLog files;
    std::exception_ptr failure;
};

// The pieces are handed to the threads in runs of runSize consecutive ones.
void RunPieces(int count, const std::function<void(int)>& work, const std::function<void(int)>& finish, int threads,
               const std::function<bool(int)>& keep, bool onWorkThreads, int runSize) {
    if (threads <= 0) threads = WorkThreadCount();
    if (count <= 0) return;
    const LogLevel level = Logger().GetLevel();
    const std::string statusText = Logger().GetStatusText();
    const bool withFileLog = ActiveBuildFileLog() != nullptr;
    const std::string boundary = WriteBoundaryFolder();
    std::vector<std::unique_ptr<PieceRecord>> records(count);
    // The records handed over, freed by the next work thread to take a
    // piece: made on a work thread, a record is freed in that thread's
    // arena, whose lock the calling thread would wait for while the thread
    // goes on allocating. What is left is freed once the threads are done.
    std::mutex spentMutex;
    std::vector<std::unique_ptr<PieceRecord>> spent;
    auto pieceWork = [&](int i) {
        if (!IsWorkThread()) {
            work(i);
            return;
        }
        {
            std::vector<std::unique_ptr<PieceRecord>> freed;
            {
                const std::lock_guard lock(spentMutex);
                freed.swap(spent);
            }
        }
        auto record = std::make_unique<PieceRecord>(level, statusText);
        {
            const ThreadLoggerScope logger(record->logger);
            std::unique_ptr<BuildFileLogScope> files;
            if (withFileLog) files = std::make_unique<BuildFileLogScope>(record->files);
            try {
                work(i);
            } catch (...) {
                record->failure = std::current_exception();
            }
        }
        records[i] = std::move(record);
    };
    auto pieceFinish = [&](int i) {
        if (PieceRecord* record = records[i].get()) {
            if (keep && !keep(i)) {
                records[i].reset();
                work(i);
                finish(i);
                return;
            }
            record->logger.ReplayInto(Logger());
            record->files.ReplayInto(ActiveBuildFileLog());
            if (record->failure) std::rethrow_exception(record->failure);
            const std::lock_guard lock(spentMutex);
            spent.push_back(std::move(records[i]));
        }
        finish(i);
    };
    auto threadScope = [&]() -> std::shared_ptr<void> {
        if (boundary.empty()) return nullptr;
        return std::make_shared<WriteBoundaryScope>(boundary);
    };
    runSize = std::max(1, runSize);
    if (runSize == 1) {
        RunInOrder(count, threads, pieceWork, pieceFinish, threadScope, onWorkThreads);
        return;
    }
    const int runs = (count + runSize - 1) / runSize;
    auto eachOfRun = [&](int run, const std::function<void(int)>& each) {
        for (int i = run * runSize; i < std::min(count, (run + 1) * runSize); ++i) each(i);
    };
    RunInOrder(
        runs, threads, [&](int run) { eachOfRun(run, pieceWork); }, [&](int run) { eachOfRun(run, pieceFinish); },
        threadScope, onWorkThreads);
}

}  // namespace

void RunPiecesInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& finish,
                      int threads, const std::function<bool(int)>& keep, bool onWorkThreads) {
    RunPieces(count, work, finish, threads, keep, onWorkThreads, 1);
}

void RunSmallPiecesInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& finish,
                           int threads) {
    if (threads <= 0) threads = WorkThreadCount();
    // One thread finishes each piece right after its work, as the threads
    // leave their pieces' logs.
    if (threads <= 1) {
        RunPieces(count, work, finish, 1, {}, false, 1);
        return;
    }
    // A few runs per thread: the threads wait on each other once a run,
    // and still share the work out evenly.
    const int runs = std::max(1, std::min(count, 4 * threads));
    RunPieces(count, work, finish, threads, {}, false, (count + runs - 1) / runs);
}

}  // namespace vessaro
