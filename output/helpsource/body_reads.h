#pragma once
// The routines and methods whose bodies the templates asked for while a
// unit's topic file is written on this thread, so that the build can tell
// later whether a change of a body reaches the file.

#include <unordered_set>

namespace vessaro {

class TOPascal_RoutineOrMethod;

// While it lives, the bodies asked for on this thread are noted in it.
class BodyReadsScope {
public:
    BodyReadsScope();
    ~BodyReadsScope();
    BodyReadsScope(const BodyReadsScope&) = delete;
    BodyReadsScope& operator=(const BodyReadsScope&) = delete;

    const std::unordered_set<const TOPascal_RoutineOrMethod*>& Read() const { return read_; }
    void Note(const TOPascal_RoutineOrMethod* routine) { read_.insert(routine); }

private:
    std::unordered_set<const TOPascal_RoutineOrMethod*> read_;
    BodyReadsScope* outer_;
};

// Notes that the body of the routine was asked for (nothing without a scope).
void NoteBodyRead(const TOPascal_RoutineOrMethod* routine);

}  // namespace vessaro
