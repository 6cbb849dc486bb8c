// Judging the folders a build writes into against the folder it keeps to.
#include "foundation/files/write_boundary.h"

#include <unordered_map>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"

namespace vessaro {

namespace {

thread_local WriteBoundaryScope* activeBoundary = nullptr;

// The absolute, normalised name without a trailing separator (but "/").
std::string Normalised(std::string_view path) {
    std::string normal = ExpandFileNameRelativeTo("", path);
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool LexicallyInside(const std::string& path, const std::string& folder) {
    if (path == folder) return true;
    const std::string prefix = folder == "/" ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

struct WriteBoundaryScope::State {
    std::string given;
    std::string folder;  // normalised, links not followed
    std::unordered_map<std::string, std::string> verdicts;
};

WriteBoundaryScope::WriteBoundaryScope(std::string_view folder)
    : state_(new State{std::string(folder), Normalised(folder), {}}), previous_(activeBoundary) {
    activeBoundary = this;
}

WriteBoundaryScope::~WriteBoundaryScope() { activeBoundary = previous_; }

const std::string& WriteBoundaryScope::Folder() const { return state_->given; }

std::string WriteBoundaryScope::JudgeFolder(const std::string& folder) { return JudgeNormalFolder(Normalised(folder)); }

std::string WriteBoundaryScope::JudgeNormalFolder(const std::string& normal) {
    if (!LexicallyInside(normal, state_->folder)) return {};
    const auto known = state_->verdicts.find(normal);
    if (known != state_->verdicts.end()) return known->second;
    std::string verdict;
    if (!PathLiesInside(normal, state_->folder)) {
        // Name the first part below the boundary that leads out: the link.
        std::string leading = normal;
        for (std::size_t at = state_->folder.size() + 1; at <= normal.size(); ++at) {
            if (at != normal.size() && normal[at] != '/') continue;
            const std::string part = normal.substr(0, at);
            if (!PathLiesInside(part, state_->folder)) {
                leading = part;
                break;
            }
        }
        verdict = "\"" + leading + "\" leads outside " + state_->folder + " (it resolves to " +
                  ResolvedPath(leading) + "); nothing is written through it.";
    }
    state_->verdicts.emplace(normal, verdict);
    return verdict;
}

void CheckFolderInsideWriteBoundary(std::string_view folder) {
    if (!activeBoundary || folder.empty()) return;
    const std::string verdict = activeBoundary->JudgeFolder(std::string(folder));
    if (!verdict.empty()) throw EFileError("Cannot write into the folder \"" + std::string(folder) + "\": " + verdict);
}

void CheckFileInsideWriteBoundary(std::string_view fileName) {
    if (!activeBoundary || fileName.empty()) return;
    // A build names most files it writes (its pages) by their normalised
    // absolute path already: their folder is judged as it is named. A
    // backslash is written as a separator, so such a name is normalised.
    const bool normalAlready = fileName.find('\\') == std::string_view::npos && IsNormalAbsolute(fileName);
    const std::string normal = normalAlready ? std::string() : Normalised(fileName);
    const std::string_view name = normalAlready ? fileName : std::string_view(normal);
    const std::size_t slash = name.rfind('/');
    const std::string verdict = activeBoundary->JudgeNormalFolder(std::string(name.substr(0, slash == 0 ? 1 : slash)));
    if (!verdict.empty()) throw EFileError("Cannot write the file \"" + std::string(fileName) + "\": " + verdict);
}

std::string WriteBoundaryFolder() { return activeBoundary ? activeBoundary->Folder() : std::string(); }

}  // namespace vessaro
