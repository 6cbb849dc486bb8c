// `vessaro`: the main program. With "-batch" it builds the project named
// on the command line without a window (and without a display); otherwise
// it opens the main window; "--help" and "--version" answer and end.

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/vessaro/information_switches.h"
#include "app/vessaro/qt/interactive_program.h"
#include "app/vessaro/vessaro_program.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/base/huge_page_heap.h"
#include "project/batch/batch_builder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A build's heap keeps what it frees, to use it again at once; the
    // window's gives it back, as a user works on for hours after a large
    // file was opened (or its open cancelled).
    if (vessaro::HasBatchSwitch(args)) {
        vessaro::KeepFreedHeapMemory();
        vessaro::PutHeapOnHugePages();
    }
    // Nothing waits for a user: the programs the build starts read an empty
    // standard input.
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        if (empty != STDIN_FILENO) ::close(empty);
    }
    try {
        if (const auto answered = vessaro::AnswerInformationSwitch(args, std::cout)) return *answered;
        if (!vessaro::HasBatchSwitch(args)) return vessaro::RunInteractiveVessaro(argc, argv, args);
        // A batch build leaves its model to the kernel at the end.
        vessaro::AllowExitWithoutFreeing();
        return vessaro::RunVessaroProgram(args, std::cerr, ::isatty(STDERR_FILENO) == 1);
    } catch (const std::exception& e) {
        std::cerr << "vessaro: " << e.what() << '\n';
        return vessaro::kExitBuildFailed;
    }
}
