#pragma once
// The project's units parsed ahead on work threads while the project parse
// goes through them in dependency order on its own thread. A parse made
// ahead is a guess: the parse's thread takes it only when it reported
// nothing and the units parsed before still answer what it asked of them
// (an inherited property, an event type), which makes it the parse that
// thread would have made itself; else that thread parses the unit again.

#include <condition_variable>
#include <functional>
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
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/unit_stored_forms.h"

namespace vessaro {

class IqsDelphiParserSettings;
class TOPascal_Unit;

class UnitsParsedAhead {
public:
    // What a parse made ahead left.
    struct Parse {
        std::unique_ptr<TOPascal_Unit> unit;
        UnitParseInputs inputs;
        // The unit's own file before the parse began.
        std::optional<SourceStamp> stampBefore;
        // The parse gave a unit and reported nothing: no message, no
        // warning, no failure. Only such a parse is handed over.
        bool quiet = false;
        // The quiet unit written as the cache stores it, made on the thread
        // that parsed it.
        UnitStoredForms forms;
        // The parse's log calls (its log tasks, details), for the caller to
        // make on its logger when it keeps the parse.
        std::unique_ptr<DeferredLogger> log;
    };

    // Parses the files, in their order, on `threads` threads, each with
    // settings newSettings() makes on it (they must not share the calling
    // thread's messages, doc-comment processor or other state that is not
    // safe across threads). The files' uses of the build's files are noted
    // on the calling thread as Take hands them over.
    UnitsParsedAhead(std::vector<std::string> files, int threads,
                     std::function<IntfPtr<IqsDelphiParserSettings>()> newSettings);
    // Starts no parse any more and waits for those running; their notes
    // are handed over.
    ~UnitsParsedAhead();
    UnitsParsedAhead(const UnitsParsedAhead&) = delete;
    UnitsParsedAhead& operator=(const UnitsParsedAhead&) = delete;

    // The parse of the file made ahead, waiting while it runs; none when it
    // is not one of the files, was taken before, or has not started (it
    // never will then: the caller parses it). Its file notes go to the
    // calling thread's build-file log, whether the caller keeps the parse
    // or not. Call it on the thread that made this.
    std::optional<Parse> Take(const std::string& file);
    // The interface uses of the file's parse made ahead when it is done and
    // quiet, without waiting or taking it; none otherwise. Call it on the
    // thread that made this.
    std::optional<std::vector<std::string>> UsesOfDoneParse(const std::string& file);

private:
    enum class State { Waiting, Running, Done, Taken };
    struct Slot {
        std::string file;
        State state = State::Waiting;
        Parse parse;
        std::unique_ptr<DeferredFileLog> notes;
    };
    void Work();
    void Stop();

    std::vector<Slot> slots_;
    std::unordered_map<std::string, size_t> byFile_;
    std::function<IntfPtr<IqsDelphiParserSettings>()> newSettings_;
    LogLevel logLevel_;  // the calling thread's, which the parses log by
    std::mutex mutex_;
    std::condition_variable done_;
    size_t next_ = 0;  // the next slot a thread looks at
    bool stopped_ = false;
    KeptThreadJobs threads_;
};

}  // namespace vessaro
