// Noting the bodies a unit's topic file asks for.

#include "output/helpsource/body_reads.h"

namespace vessaro {

namespace {

thread_local BodyReadsScope* current = nullptr;

}  // namespace

BodyReadsScope::BodyReadsScope() : outer_(current) { current = this; }

BodyReadsScope::~BodyReadsScope() { current = outer_; }

void NoteBodyRead(const TOPascal_RoutineOrMethod* routine) {
    if (current) current->Note(routine);
}

}  // namespace vessaro
