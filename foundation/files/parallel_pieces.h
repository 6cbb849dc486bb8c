#pragma once
// The pieces of a build step made on the build's work threads
// (work_threads.h) with what each leaves on its thread (log calls, the files
// it reads and writes as told to the build file log, its failure) handed
// over on the calling thread, piece after piece, as one thread would have
// left them.

#include <functional>

namespace vessaro {

// Runs work(i) for every i below count on `threads` threads (WorkThreadCount()
// when 0) and finish(i) on the calling thread in the order of i. Before
// finish(i) the log calls and build-file notes of work(i) are made on the
// calling thread's logger and build file log; a failure of work(i) is then
// thrown in place of finish(i). The threads write inside the calling
// thread's write boundary. With one thread it is the plain loop.
// keep(i), when given, is asked on the calling thread before anything of
// work(i) is handed over: false drops what it left (its log calls, notes and
// failure) and runs work(i) again on the calling thread, as the plain loop
// would (for a piece that found it needs the main thread, or whose result
// an earlier piece made wrong).
// With onWorkThreads, one thread is a work thread too (RunInOrder).
void RunPiecesInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& finish,
                      int threads = 0, const std::function<bool(int)>& keep = {}, bool onWorkThreads = false);

// The same for many small pieces (a unit's entry in a table, say): the
// threads take runs of consecutive pieces, so that handing pieces over
// does not cost more than making them. What each piece leaves is still
// handed over before its own finish.
void RunSmallPiecesInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& finish,
                           int threads = 0);

}  // namespace vessaro
