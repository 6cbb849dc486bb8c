#pragma once
// Ending a program once its work is done without freeing what it built: a
// build's model is hundreds of megabytes in millions of small blocks, and
// handing them back one by one, only for the kernel to take the whole heap a
// moment later, is a noticeable part of a build. The programs allow it when
// they start; nothing else does, so tests free everything as before, and
// sanitizer builds never skip it (their leak check needs everything freed).

namespace vessaro {

// Called by a program's main: the program may end without freeing.
void AllowExitWithoutFreeing();

// Whether EndProgramIfAllowed ends the program: allowed, and not a
// sanitizer build.
bool ExitWithoutFreeingAllowed();

// When allowed, flushes the standard streams (C and C++) and ends the
// process with the exit code at once: no destructor, no atexit handler.
// Call it only where nothing is left to write but those streams (files
// closed, caches committed, locks that the kernel drops). Else returns.
void EndProgramIfAllowed(int exitCode);

}  // namespace vessaro
