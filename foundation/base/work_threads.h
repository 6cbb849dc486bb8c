#pragma once
// Independent pieces of one step (pages, topic files, pictures) made on
// several threads, with what each piece leaves (messages, log lines, files
// to write) handed over on the calling thread in the order of the pieces,
// so the result is the one a single thread gives.

#include <functional>
#include <memory>

namespace vessaro {

// The number of threads such steps use: the one set by SetWorkThreadCount,
// else the environment variable VESSARO_THREADS (a whole number of at least
// 1; 1 keeps everything on the calling thread), else the cores the process
// may run on that the machine's other work leaves free
// (WorkThreadCountForMachine, judged once a process).
int WorkThreadCount();
// The threads for a process that may run on usableCores of the machine's
// onlineCores, when busyCores of them are busy with other work: the free
// cores it may use, at least 1.
int WorkThreadCountForMachine(int usableCores, int onlineCores, int busyCores);
// The cores the machine's other work keeps busy, from /proc/loadavg's text:
// the load of the last minute and the runnable threads now (less the
// caller), each rounded down, whichever is lower (the load lags behind, a
// build just ended still counts in it; the runnable threads of one moment
// come and go). 0 when the text is not of that form.
int BusyCoresFromLoadText(const char* text);
// Sets the count for the process (a command line's choice); 0 goes back to
// the environment and the machine.
void SetWorkThreadCount(int count);
// The count VESSARO_THREADS names; 0 when it is unset or not a whole number
// of at least 1.
int WorkThreadCountFromText(const char* text);

// True on a thread RunInOrder started: code that must stay on the main
// thread (window events, the user's break) leaves its work to the caller.
bool IsWorkThread();
// Makes IsWorkThread true on the calling thread, for threads a step starts
// itself.
void MarkAsWorkThread();

// Runs work(i) for every i below count on up to `threads` threads and
// finish(i) on the calling thread in the order of i, each once work(i) is
// done: finish hands over what work(i) left. With one thread (or one piece)
// it is the plain loop work(0), finish(0), work(1), ... on the calling
// thread. A failure of work(i) is thrown in place of finish(i), a failure
// of finish(i) as it is; in both cases no later piece is finished, no new
// piece is started, and every thread has ended before the throw.
// threadScope, when given, is called at the start of each started thread
// and what it returns is dropped when the thread ends (per-thread settings
// such as the folder a build writes into).
// With onWorkThreads, one thread is a work thread of its own too (the
// calling thread hands over while it works), for steps whose pieces keep
// what the last build made only when made on a work thread.
void RunInOrder(int count, int threads, const std::function<void(int)>& work,
                const std::function<void(int)>& finish,
                const std::function<std::shared_ptr<void>()>& threadScope = {}, bool onWorkThreads = false);

// Runs each(i) for every i below count on the work threads, a few runs of
// consecutive i to a piece (for many small pieces of work, whose handing
// over would cost more than the work). each may not log, nor tell the build
// file log: nothing is handed over. With one thread it is the plain loop.
void ForEachInChunks(int count, const std::function<void(int)>& each);

}  // namespace vessaro
