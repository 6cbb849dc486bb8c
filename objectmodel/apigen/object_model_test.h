#pragma once
// The model test: a fixed sequence of creations, renames and deletions in
// the "Delphi" namespace that traces the instance counts after each step.

namespace vessaro {

class IL1InternalTracepane;

// Runs the test, writing its lines (and the section "Test1" around them) to
// the trace channel. The DelphiCode object it creates stays in the model.
void RunObjectModelTest1(IL1InternalTracepane& tracepane);

}  // namespace vessaro
