#include "framework/components/program_directories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/tmp";
}

// A relative or empty XDG variable is ignored, as the XDG rules say.
std::string XdgDirectory(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    const std::string base = value && value[0] == '/' ? std::string(value) : HomeDirectory() + fallbackBelowHome;
    return AddTrailingBackslash(JoinPath(base, "vessaro"));
}

}  // namespace

std::string ProgramDirectory() {
    static const std::string directory = [] {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : ExtractFilePath(program.string());
    }();
    return directory;
}

std::string UserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", "/.local/share"); }

std::string UserCacheDirectory() { return XdgDirectory("XDG_CACHE_HOME", "/.cache"); }

}  // namespace vessaro
