#pragma once
// The hand-over of converted topic files on a thread of its own: writing
// their pages, telling the build file log of every file they used and
// keeping them in the page memo, in file order, while the calling thread
// takes the next files from the converting threads.

#include <functional>
#include <memory>

namespace vessaro {

class PageHandOver {
public:
    // At most maxWaiting jobs wait: Post blocks beyond (what they hold,
    // pages mostly, stays bounded). From here until Finish, the build file
    // log of the calling thread hears of nothing at once: the calling
    // thread's notes are told to it on the hand-over thread, before the job
    // posted after them, so the log hears every note in the order one
    // thread would have made them.
    explicit PageHandOver(int maxWaiting);
    // Finishes, leaving a failure unraised.
    ~PageHandOver();
    PageHandOver(const PageHandOver&) = delete;
    PageHandOver& operator=(const PageHandOver&) = delete;

    // Runs job on the hand-over thread after the jobs posted before, with
    // the calling thread's build file log and write boundary installed.
    // Raises the first failure of a job run before, posting nothing. A job
    // that holds little (light) never waits for room, nor counts.
    void Post(std::function<void()> job, bool light = false);
    // Until every job posted has run (the calling thread may then write
    // itself, after them); raises the first failure of a job.
    void Drain();
    // Drains, tells the log the calling thread's last notes and gives the
    // calling thread its log back; raises the first failure of a job.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vessaro
