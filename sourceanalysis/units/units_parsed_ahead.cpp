// Project units parsed ahead on work threads, handed to the project parse
// one by one.

#include "sourceanalysis/units/units_parsed_ahead.h"

#include <utility>

#include "foundation/base/huge_page_heap.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/warning_count.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_stored_form_limits.h"
#include "sourceanalysis/parsing/delphi_parser.h"

namespace vessaro {

// Parses units speculatively on work threads, in list order, and gives each result to the parse's
// thread once. Work moves next_ along the slots, parses one outside the lock with settings of its
// own, and stores the outcome as Done; Take either claims a slot not yet started, so that no
// worker parses it, or waits for the running parse. Only a quiet parse is handed over, but the
// file notes of the others are replayed too. mutex_ guards the slot states, next_ and stopped_,
// and done_ signals finished parses.
UnitsParsedAhead::UnitsParsedAhead(std::vector<std::string> files, int threads,
                                   std::function<IntfPtr<IqsDelphiParserSettings>()> newSettings)
    : newSettings_(std::move(newSettings)), logLevel_(Logger().GetLevel()) {
    slots_.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // The key is copied before the next line moves the name out. For a repeated name emplace
        // keeps the first slot's index.
        byFile_.emplace(files[i], i);
        slots_[i].file = std::move(files[i]);
    }
    try {
        // No more threads than files: 8 threads asked for 3 files start 3, and a count of 0 starts
        // none, leaving each file to the caller.
        for (int t = 0; t < threads && static_cast<size_t>(t) < slots_.size(); ++t)
            threads_.Start([this] { Work(); });
    } catch (...) {
        // No destructor runs for this: the threads started end here.
        Stop();
        throw;
    }
}

UnitsParsedAhead::~UnitsParsedAhead() {
    Stop();
    // What the parses read still belongs to the build's record.
    for (Slot& slot : slots_)
        if (slot.notes) slot.notes->ReplayInto(ActiveBuildFileLog());
}

void UnitsParsedAhead::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // No notification is needed, as workers never sleep on done_: each sees stopped_ when it comes
    // for its next slot.
    threads_.Wait();
}

void UnitsParsedAhead::Work() {
    MarkAsWorkThread();
    for (;;) {
        Slot* slot = nullptr;
        {
            // Slots that Take claimed while Waiting are passed over here, under the same lock that
            // claims the next one.
            const std::lock_guard lock(mutex_);
            while (!stopped_ && next_ < slots_.size() && slots_[next_].state != State::Waiting) ++next_;
            if (stopped_ || next_ >= slots_.size()) return;
            slot = &slots_[next_++];
            slot->state = State::Running;
        }
        // A unit may have filled the heap its arena had.
        KeepHeapOnHugePages();
        Parse parse;
        auto notes = std::make_unique<DeferredFileLog>();
        parse.log = std::make_unique<DeferredLogger>(logLevel_);
        {
            WarningCountingLogger counting(*parse.log);
            const ThreadLoggerScope logging(counting);
            const BuildFileLogScope noting(*notes);
            try {
                const IntfPtr<IqsDelphiParserSettings> settings = newSettings_();
                // Stamped before the parser reads the file, so a change made during the parse
                // cannot pass for the version parsed.
                parse.stampBefore = SourceFileStamp(slot->file);
                const IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
                parse.unit = parser->ParseUnit(slot->file, settings);
                parse.inputs = parser->InputsRead();
                const IntfPtr<IqsProcessingMessages> messages = settings->GetProcessingMessages();
                // A unit too large for the stored forms fails on the parse's
                // thread, with its error.
                parse.quiet = parse.unit && counting.Count() == 0 && (!messages || messages->Count() == 0) &&
                              UnitListBeyondStoredForm(*parse.unit).empty();
                // Made inside the try, so a failure to write the forms also turns the parse into
                // one that is not quiet.
                if (parse.quiet) parse.forms = StoredFormsOf(*parse.unit);
            } catch (...) {
                parse.quiet = false;
            }
        }
        // A rejected parse's unit and log are freed here, on the work thread and before the lock
        // is taken; its notes stay for Take.
        if (!parse.quiet) {
            parse.unit.reset();
            parse.log.reset();
        }
        const std::lock_guard lock(mutex_);
        slot->parse = std::move(parse);
        slot->notes = std::move(notes);
        slot->state = State::Done;
        done_.notify_all();
    }
}

std::optional<std::vector<std::string>> UnitsParsedAhead::UsesOfDoneParse(const std::string& file) {
    const auto found = byFile_.find(file);
    if (found == byFile_.end()) return std::nullopt;
    const Slot& slot = slots_[found->second];
    const std::lock_guard lock(mutex_);
    // Returns none rather than waiting while the parse runs; a quiet unit without interface uses
    // gives an empty list instead.
    if (slot.state != State::Done || !slot.parse.quiet || !slot.parse.unit) return std::nullopt;
    std::vector<std::string> uses;
    if (const TStringList* names = slot.parse.unit->InterfaceUses())
        for (int i = 0; i < names->Count(); ++i) uses.push_back(names->Strings(i));
    return uses;
}

std::optional<UnitsParsedAhead::Parse> UnitsParsedAhead::Take(const std::string& file) {
    const auto found = byFile_.find(file);
    if (found == byFile_.end()) return std::nullopt;
    Slot& slot = slots_[found->second];
    std::unique_lock lock(mutex_);
    // Marking a Waiting slot Taken keeps the workers off it, so the caller can parse the file
    // without it being parsed twice.
    if (slot.state == State::Waiting || slot.state == State::Taken) {
        slot.state = State::Taken;
        return std::nullopt;
    }
    done_.wait(lock, [&] { return slot.state == State::Done; });
    slot.state = State::Taken;
    Parse parse = std::move(slot.parse);
    const std::unique_ptr<DeferredFileLog> notes = std::move(slot.notes);
    lock.unlock();
    // Replayed before the quiet test, because the files were read even if the parse is then
    // discarded.
    if (notes) notes->ReplayInto(ActiveBuildFileLog());
    if (!parse.quiet) return std::nullopt;
    return parse;
}

}  // namespace vessaro
