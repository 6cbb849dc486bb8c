// The cached project units checked and read on work threads, handed to the
// project parse one by one.

#include "sourceanalysis/units/units_loaded_ahead.h"

#include <utility>

#include "foundation/base/huge_page_heap.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"

namespace vessaro {

// Checks cached unit records on work threads and passes each result to the parse's thread through
// one slot per file. Add fills a slot and queues its index in ready_; Work claims queued slots in
// that order, runs CheckCleanRecord outside the lock and publishes the outcome for GivesCleanUnit
// and Take. mutex_ guards the slot states and the queue, while changed_ wakes idle workers and
// waiting callers alike. Idle workers sleep until NoMoreRecords or Stop, so one of these has to
// follow the last Add.
UnitsLoadedAhead::UnitsLoadedAhead(const std::vector<std::string>& files,
                                   std::vector<IntfPtr<IqsDelphiParserSettings>> threadSettings)
    : threadSettings_(std::move(threadSettings)), logLevel_(Logger().GetLevel()) {
    // Sized once, before any thread starts: workers keep a Slot pointer while unlocked, which a
    // later resize would leave dangling.
    slots_.resize(files.size());
    ready_.reserve(files.size());
    spentNotes_.reserve(files.size());
    spentLogs_.reserve(files.size());
    spentInputs_.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) byFile_.emplace(files[i], i);
    try {
        for (const IntfPtr<IqsDelphiParserSettings>& settings : threadSettings_) {
            IqsDelphiParserSettings* own = settings.get();
            threads_.Start([this, own] { Work(*own); });
        }
    } catch (...) {
        // No destructor runs for this: the threads started end here.
        Stop();
        throw;
    }
}

UnitsLoadedAhead::~UnitsLoadedAhead() {
    // The slots are read below without the lock, so the threads must have ended. Notes still there
    // belong to slots not handed over, since HandOver moves them out; none is replayed twice.
    Stop();
    // What the checks looked at still belongs to the build's record.
    for (Slot& slot : slots_)
        if (slot.notes) slot.notes->ReplayInto(ActiveBuildFileLog());
}

void UnitsLoadedAhead::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    threads_.Wait();
}

void UnitsLoadedAhead::Add(StoredCleanRecord record) {
    const auto found = byFile_.find(record.fileName);
    if (found == byFile_.end()) return;
    {
        const std::lock_guard lock(mutex_);
        Slot& slot = slots_[found->second];
        // Only the first record of a file counts; a second one, or one arriving after Take gave up
        // on the file, is dropped.
        if (slot.state != State::Unread) return;
        slot.record = std::move(record);
        slot.state = State::Ready;
        ready_.push_back(found->second);
    }
    changed_.notify_one();
}

void UnitsLoadedAhead::NoMoreRecords() {
    {
        const std::lock_guard lock(mutex_);
        noMore_ = true;
    }
    changed_.notify_all();
}

void UnitsLoadedAhead::Work(IqsDelphiParserSettings& settings) {
    MarkAsWorkThread();
    for (;;) {
        Slot* slot = nullptr;
        StoredCleanRecord record;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                while (next_ < ready_.size() && slots_[ready_[next_]].state != State::Ready) ++next_;
                // Stopping abandons records still queued, whereas noMore_ lets the queue drain
                // first.
                if (stopped_ || (noMore_ && next_ >= ready_.size())) return;
                if (next_ < ready_.size()) break;
                changed_.wait(lock);
            }
            // With ready_ = {2, 0} and next_ = 0 this claims slot 2 and leaves next_ at 1, so the
            // next thread gets slot 0.
            slot = &slots_[ready_[next_++]];
            slot->state = State::Running;
            record = std::move(*slot->record);
            slot->record.reset();
        }
        // Reading units fills the heap its arena had.
        KeepHeapOnHugePages();
        auto notes = std::make_unique<DeferredFileLog>();
        auto log = std::make_unique<DeferredLogger>(logLevel_);
        std::optional<CheckedCleanRecord> checked;
        {
            const ThreadLoggerScope logging(*log);
            const BuildFileLogScope noting(*notes);
            try {
                checked = CheckCleanRecord(std::move(record), settings);
            } catch (...) {
                // An exception must not leave the thread; the empty result becomes State::Failed
                // below, and the notes and log are still kept.
                checked.reset();
            }
        }
        const std::lock_guard lock(mutex_);
        slot->checked = std::move(checked);
        slot->notes = std::move(notes);
        slot->log = std::move(log);
        slot->state = slot->checked ? State::Done : State::Failed;
        // Workers and the parse's thread wait on the same variable, so waking just one could miss
        // the caller waiting for this slot.
        changed_.notify_all();
    }
}

void UnitsLoadedAhead::HandOver(Slot& slot) {
    if (slot.notes) {
        slot.notes->ReplayInto(ActiveBuildFileLog());
        spentNotes_.push_back(std::move(slot.notes));
    }
    if (slot.log) {
        slot.log->ReplayInto(Logger());
        spentLogs_.push_back(std::move(slot.log));
    }
}

void UnitsLoadedAhead::LetGo(UnitParseInputs inputs) {
    // Staying within the reserved capacity avoids an allocation; beyond it the inputs are freed
    // when this call ends.
    if (spentInputs_.size() < spentInputs_.capacity()) spentInputs_.push_back(std::move(inputs));
}

bool UnitsLoadedAhead::GivesCleanUnit(const std::string& file) {
    const auto found = byFile_.find(file);
    if (found == byFile_.end()) return false;
    const Slot& slot = slots_[found->second];
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return slot.state != State::Ready && slot.state != State::Running; });
    return slot.state == State::Done && slot.checked->current && slot.checked->reported == 0;
}

std::optional<CheckedCleanRecord> UnitsLoadedAhead::Take(const std::string& file,
                                                         IqsDelphiParserSettings& settings, bool* noRecord) {
    if (noRecord) *noRecord = false;
    const auto found = byFile_.find(file);
    if (found == byFile_.end()) return std::nullopt;
    Slot& slot = slots_[found->second];
    std::unique_lock lock(mutex_);
    switch (slot.state) {
        case State::Unread:
            // Without a record, noRecord is true only if NoMoreRecords has been called; before
            // that a record could still have come.
            if (noRecord) *noRecord = noMore_;
            slot.state = State::Taken;
            return std::nullopt;
        case State::Taken:
            slot.state = State::Taken;
            return std::nullopt;
        // Marking the slot Taken under the lock makes Work skip its entry in ready_, so the record
        // is checked once.
        case State::Ready: {
            // No thread has come to it: checked here, as without threads.
            slot.state = State::Taken;
            StoredCleanRecord record = std::move(*slot.record);
            slot.record.reset();
            lock.unlock();
            return CheckCleanRecord(std::move(record), settings);
        }
        default:
            break;
    }
    changed_.wait(lock, [&] { return slot.state == State::Done || slot.state == State::Failed; });
    const bool failed = slot.state == State::Failed;
    slot.state = State::Taken;
    std::optional<CheckedCleanRecord> checked = std::move(slot.checked);
    slot.checked.reset();
    lock.unlock();
    // Safe without the lock because the worker stores its results before it sets Done or Failed,
    // and does not touch the slot afterwards.
    HandOver(slot);
    if (failed) return std::nullopt;
    return checked;
}

}  // namespace vessaro
