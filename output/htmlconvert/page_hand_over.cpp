// The hand-over thread of the page step: its queue, the log that holds the
// calling thread's notes until their turn, and the thread's loop.

#include "output/htmlconvert/page_hand_over.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/base/kept_threads.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/write_boundary.h"

namespace vessaro {

namespace {

using Notes = std::vector<std::pair<BuildFileUse, std::string>>;

// What the build's log is asked but notes goes to it as it stands.
class AskingLog : public BuildFileLog {
public:
    explicit AskingLog(BuildFileLog* below) : below_(below) {}
    bool LastBuildOutputsStand() const override { return below_ && below_->LastBuildOutputsStand(); }
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild() const override {
        return below_ ? below_->UnitInputsChangedSinceLastBuild() : std::nullopt;
    }
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() const override {
        return below_ ? below_->UnitInputsChangedSinceLastRecord() : std::nullopt;
    }

protected:
    BuildFileLog* below_;
};

// The build's log on the hand-over thread: notes pass straight on (the
// settings read go to the build's log from any thread as they did).
class PassingLog final : public AskingLog {
public:
    using AskingLog::AskingLog;
    void Note(BuildFileUse use, std::string_view path) override {
        if (below_) below_->Note(use, path);
    }
};

}  // namespace

struct PageHandOver::State {
    struct Job {
        Notes notes;  // the calling thread's, told first
        std::function<void()> run;
        bool light = false;
    };

    // The calling thread's log meanwhile: its notes wait for the next job.
    class HeldLog final : public AskingLog {
    public:
        HeldLog(BuildFileLog* below, State& state) : AskingLog(below), state_(state) {}
        void Note(BuildFileUse use, std::string_view path) override { notes.emplace_back(use, std::string(path)); }
        void RemoveOutputsNoLongerMade(const std::vector<std::string>& folders,
                                       const std::vector<std::string>& stillToCome) override {
            // The files made so far are told first, as one thread would.
            state_.Wait();
            state_.Tell(std::exchange(notes, {}));
            if (below_) below_->RemoveOutputsNoLongerMade(folders, stillToCome);
        }
        Notes notes;

    private:
        State& state_;
    };

    State(int maxWaiting, BuildFileLog* log)
        : maxWaiting(maxWaiting < 1 ? 1 : maxWaiting), real(log), held(log, *this), boundary(WriteBoundaryFolder()) {}

    const std::size_t maxWaiting;
    BuildFileLog* const real;
    HeldLog held;
    std::optional<BuildFileLogScope> heldScope;
    const std::string boundary;

    std::mutex mutex;
    std::condition_variable changed;  // a job came, one was done, or stop
    std::deque<Job> jobs;
    std::size_t heavy = 0;  // of the jobs waiting, those not light
    bool busy = false;
    bool stop = false;
    std::exception_ptr failure;  // the first, under mutex
    std::atomic<bool> failed{false};
    bool running = false;  // the thread is there (else jobs run on the caller)
    bool finished = false;
    KeptThreadJobs thread;

    void Tell(const Notes& notes) const {
        if (real)
            for (const auto& [use, path] : notes) real->Note(use, path);
    }

    void Fail(std::exception_ptr error) {
        const std::lock_guard lock(mutex);
        if (!failure) failure = std::move(error);
        failed = true;
    }

    void RunJob(Job& job) {
        if (failed) return;  // the step fails: nothing more is written
        try {
            Tell(job.notes);
            if (job.run) job.run();
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    void Run() {
        std::optional<WriteBoundaryScope> within;
        PassingLog passing(real);
        std::optional<BuildFileLogScope> logging;
        try {
            if (!boundary.empty()) within.emplace(boundary);
            if (real) logging.emplace(passing);
        } catch (...) {
            Fail(std::current_exception());
        }
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || !jobs.empty(); });
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            if (!job.light) --heavy;
            busy = true;
            lock.unlock();
            RunJob(job);
            job = Job{};  // what it held goes here too
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }

    void Wait() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return jobs.empty() && !busy; });
    }

    void RaiseFailure() {
        if (!failed) return;
        const std::lock_guard lock(mutex);
        std::rethrow_exception(failure);
    }
};

PageHandOver::PageHandOver(int maxWaiting) : state_(new State(maxWaiting, ActiveBuildFileLog())) {
    State& s = *state_;
    // On one work thread the jobs run as they are posted: a thread of its
    // own would only take turns with the converting one.
    if (WorkThreadCount() > 1) {
        try {
            s.thread.Start([&s] { s.Run(); });
            s.running = true;
        } catch (const std::system_error&) {
            // No thread to be had: the jobs run as they are posted.
        }
    }
    if (s.real) s.heldScope.emplace(s.held);
}

PageHandOver::~PageHandOver() {
    try {
        Finish();
    } catch (...) {
        // Raised by Finish when called; a step that fails otherwise drops it.
    }
    State& s = *state_;
    {
        const std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    s.changed.notify_all();
    s.thread.Wait();
}

void PageHandOver::Post(std::function<void()> job, bool light) {
    State& s = *state_;
    s.RaiseFailure();
    State::Job item{std::exchange(s.held.notes, {}), std::move(job), light};
    if (!s.running) {
        // The calling thread's log, which holds the notes, steps aside.
        PassingLog passing(s.real);
        const BuildFileLogScope logging(passing);
        s.RunJob(item);
        s.RaiseFailure();
        return;
    }
    {
        std::unique_lock lock(s.mutex);
        if (!light) {
            s.changed.wait(lock, [&] { return s.heavy < s.maxWaiting || s.failed; });
            ++s.heavy;
        }
        s.jobs.push_back(std::move(item));
    }
    s.changed.notify_all();
}

void PageHandOver::Drain() {
    state_->Wait();
    state_->RaiseFailure();
}

void PageHandOver::Finish() {
    State& s = *state_;
    if (s.finished) return;
    s.finished = true;
    s.Wait();
    s.heldScope.reset();
    s.Tell(std::exchange(s.held.notes, {}));
    s.RaiseFailure();
}

}  // namespace vessaro
