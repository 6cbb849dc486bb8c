#pragma once
// What lets a build keep the unit topic files the last build wrote: the
// memo of the files written quietly (output/htmlconvert/page_memo.h's form)
// and the reads memo (unit_topic_file_reads.h), read before the files are
// written, filled as they are, saved after.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "output/htmlconvert/page_memo.h"
#include "output/tasks/unit_topic_file_reads.h"

namespace vessaro {

class TQ4RUnitStructure;

class UnitTopicFileKeeping {
public:
    struct File {
        std::string topicFile;   // full name
        const TOPascal_Unit* unit = nullptr;  // its unit in the structure; nil when there is none
    };
    // Keeps nothing unless use (the files are written on work threads) and
    // the build file log says the last build's outputs stand; then files may
    // stand when no unit changed (only topic files did), or when the units
    // changed only in what the file did not read (unit_topic_file_reads.h).
    // clashes: the build's topic-id clashes as text.
    UnitTopicFileKeeping(bool use, const std::string& cacheDirectory, const std::string& digest,
                         const TQ4RUnitStructure& structure, const std::string& clashes, std::vector<File> files);
    UnitTopicFileKeeping(const UnitTopicFileKeeping&) = delete;
    UnitTopicFileKeeping& operator=(const UnitTopicFileKeeping&) = delete;

    // For BuildUnitTopicFiles; nil when nothing is kept or recorded.
    PageMemoUse* Memo() { return use_ ? &memo_ : nullptr; }
    // Whether file i may stand (when it stands as written).
    bool MayKeep(int i) const;
    // Records the doc tags file i's writing looks at, and the declarations
    // of other units (its classes' ancestors, to begin with), on its
    // thread, while it lives; nil when nothing is recorded.
    class Recording {
    public:
        Recording(UnitTopicFileKeeping& keeping, int file);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        UnitTopicFileKeeping& keeping_;
        int file_;
        UnitDocTagReads reads_;
        DocTagReadsScope scope_;
    };
    std::unique_ptr<Recording> RecordReads(int i);
    // Writes both memos (empty ones when nothing was kept or recorded) and
    // lets go of the last build's: no file may be kept after.
    void Save();

private:
    bool use_;
    std::string memoFile_;
    std::string readsFile_;
    std::vector<File> files_;
    PageMemoUse memo_;
    std::optional<PageMemo> lastMemo_;
    std::optional<UnitTopicFileReads> lastReads_;
    UnitTopicFileReads nextReads_;
    std::unordered_map<const TOPascal_Unit*, int> places_;
    DeclarationPlaces declarationPlaces_;
    // Nothing: every file may stand (no unit changed); else what changed.
    std::optional<UnitChanges> changedUnits_;
    // What each file written read, made on the thread that wrote it.
    std::vector<std::optional<UnitTopicFileReads::Reads>> read_;
};

}  // namespace vessaro
