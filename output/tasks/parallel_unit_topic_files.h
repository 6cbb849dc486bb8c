#pragma once
// The unit topic files of an output written on the build's work threads,
// each thread with a help-source engine of its own; the files, messages,
// log and component-image marks come out as one engine writing the files
// in order leaves them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vessaro {

class IQ4RImageHandler;
class TqsVessaro_TemplatoEngine;
struct PageMemoUse;

struct UnitTopicFilesWork {
    int Count = 0;
    // Writes file i with the engine; true when it was written (a failure is
    // a warning the call logs itself). Runs on any thread.
    std::function<bool(int, TqsVessaro_TemplatoEngine&)> Build;
    // After file i, on the calling thread, in the order of i.
    std::function<void(int, bool written)> Done;
    // One more engine bound as main is, made on the work thread that first
    // finds none idle (so it may read no setting nor build variable), which
    // then loads main's templates into it.
    std::function<std::unique_ptr<TqsVessaro_TemplatoEngine>()> MakeEngine;
    // The full name of file i, which Build writes (for the memo).
    std::function<const std::string&(int)> TopicFile;
    // Whether file i may be kept from the memo at all (when it stands as
    // written); every file may when not given.
    std::function<bool(int)> MayKeep;
    // Told once, on the calling thread, before the work threads start, of
    // the files they will write, in order (when given): their reading may
    // start ahead of them. Not told when they run on one work thread.
    std::function<void(std::vector<int>)> ReadAhead;
};

// Writes work.Count files. The first file and any file whose piece must run
// on the calling thread are written by main. It is the plain loop with main
// when there is one work thread or one file, when mayUseThreads is false,
// or when the image handler is not the build's own.
// With a memo (kept in the page memo's form: the file as written, its
// picture questions and the files it read or looked for; no pages), a file
// the last build wrote quietly on a work thread (no message logged, no file
// read for its content, none written but itself) is not written again when
// it stands as written and its picture questions get the answers they got:
// the caller judges the rest (memo->previous is nil unless nothing the
// units are made of changed since, nor the templates or the output). Its
// notes and questions are made again, the file told to the build file log
// as kept. memo->next gets every file written quietly on a work thread and
// every file kept.
void BuildUnitTopicFiles(TqsVessaro_TemplatoEngine& main, IQ4RImageHandler* imageHandler, bool mayUseThreads,
                         const UnitTopicFilesWork& work, PageMemoUse* memo = nullptr);

}  // namespace vessaro
