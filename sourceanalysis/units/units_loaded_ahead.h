#pragma once
// The project's units the parsed-unit cache gives, checked and read on work
// threads ahead of the project parse, which takes them in dependency order.
// The parse's thread reads each record from the cache (Add), a work thread
// looks at the files the record depends on and reads its stored unit
// (CheckCleanRecord), and the parse's thread takes what the check found and
// makes of it what LoadCleanUnit would have given (TakeCleanRecord).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/base/kept_threads.h"
#include "foundation/base/object.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/logging/deferred_logger.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"

namespace vessaro {

class IqsDelphiParserSettings;

class UnitsLoadedAhead {
public:
    // One work thread per settings object, each used by its thread alone;
    // they must check records as the parse's settings do (the same
    // ParseSettingsFingerprint). The records of the files are checked in
    // the order they are added.
    UnitsLoadedAhead(const std::vector<std::string>& files,
                     std::vector<IntfPtr<IqsDelphiParserSettings>> threadSettings);
    // Checks no record any more and waits for the checks running; the files
    // they looked at are told to the calling thread's build file log.
    ~UnitsLoadedAhead();
    UnitsLoadedAhead(const UnitsLoadedAhead&) = delete;
    UnitsLoadedAhead& operator=(const UnitsLoadedAhead&) = delete;

    // The record read for one of the files, to be checked on a work thread.
    void Add(StoredCleanRecord record);
    // No record comes any more: the threads end once they have checked
    // those added.
    void NoMoreRecords();
    // Whether the check of the file's record found that the cache gives the
    // unit (HasCleanRecord), waiting for it; false when the file has no
    // record or its check failed. Call it after NoMoreRecords, before Take.
    bool GivesCleanUnit(const std::string& file);
    // What the check of the file's record found, waiting while it runs, or
    // checked now with the caller's settings when no thread has started it;
    // its file notes and log calls go to the calling thread's. None when
    // the file has no record added, was taken before, or its check failed:
    // the caller loads the unit itself. Call it on the thread that made
    // this. noRecord (when given) is set when the file is one of those
    // given and no record of it came before NoMoreRecords: the cache had
    // none when the records were read, so the caller need not look again.
    std::optional<CheckedCleanRecord> Take(const std::string& file, IqsDelphiParserSettings& settings,
                                           bool* noRecord = nullptr);
    // The inputs of a unit taken, which the parse no longer needs: made on
    // a work thread, they are freed with what the checks left once the
    // threads have ended, not on the parse's thread while a thread goes on
    // allocating in the heap they came from (it would wait for that heap's
    // lock). At most once for each file taken.
    void LetGo(UnitParseInputs inputs);

private:
    enum class State { Unread, Ready, Running, Done, Failed, Taken };
    struct Slot {
        State state = State::Unread;
        std::optional<StoredCleanRecord> record;
        std::optional<CheckedCleanRecord> checked;
        std::unique_ptr<DeferredFileLog> notes;
        std::unique_ptr<DeferredLogger> log;
    };
    void Work(IqsDelphiParserSettings& settings);
    void Stop();
    void HandOver(Slot& slot);

    std::vector<Slot> slots_;
    std::unordered_map<std::string, size_t> byFile_;
    std::vector<IntfPtr<IqsDelphiParserSettings>> threadSettings_;
    LogLevel logLevel_;  // the calling thread's, which the checks log by
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<size_t> ready_;  // the slots in the order their records came
    size_t next_ = 0;            // the next of ready_ a thread looks at
    bool noMore_ = false;
    bool stopped_ = false;
    // What was taken and handed over, freed once the threads have ended;
    // room for one of each per file is made at the start, so that keeping
    // one never allocates.
    std::vector<std::unique_ptr<DeferredFileLog>> spentNotes_;
    std::vector<std::unique_ptr<DeferredLogger>> spentLogs_;
    std::vector<UnitParseInputs> spentInputs_;
    KeptThreadJobs threads_;  // last: waited for before the rest goes
};

}  // namespace vessaro
