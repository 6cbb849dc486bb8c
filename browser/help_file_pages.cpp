// Reading one topic page out of a compiled HTML Help file.

#include "browser/help_file_pages.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/files/file_names.h"
#include "foundation/files/processes.h"

namespace vessaro {

THelpFilePage ExtractHelpFilePage(const std::string& helpFile, const std::string& id, const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string page = id + ".htm";
    const std::string target = JoinPath(folder, page);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return {{}, "The folder " + folder + " for the pages of help files could not be made: " + error.message()};
    // A copy left from an earlier jump must not stand for a page the file
    // no longer holds.
    fs::remove(target, error);

    const int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int startError = 0;
    const pid_t child =
        StartTiedProgram({kHelpFileReader, "extract", helpFile, "/" + page, target}, "", quiet, quiet, startError);
    if (quiet >= 0) ::close(quiet);
    if (child < 0)
        return {{}, std::string("The page ") + page + " could not be read out of " + ExtractFileName(helpFile) + ": " +
                        kHelpFileReader + " could not be started: " + std::strerror(startError)};
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(target, error)) {
        fs::remove(target, error);
        return {{}, "The help file " + ExtractFileName(helpFile) + " holds no page for the topic " + id + "."};
    }
    return {target, {}};
}

}  // namespace vessaro
