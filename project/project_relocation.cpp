// Names relative to the project's folder, and rewriting them for another folder.

#include "project/project_relocation.h"

#include <filesystem>
#include <optional>
#include <set>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "project/database/db_schema_docs.h"
#include "project/directory_names.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Judged by the text alone, on whatever system runs: a leading slash of either kind or a colon in
// second place counts, so "C:x" is absolute too.
bool IsAbsoluteName(const std::string& name) {
    return !name.empty() && (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'));
}

class Rebase {
public:
    Rebase(std::string oldDirectory, std::string newDirectory)
        : old_(std::move(oldDirectory)), new_(std::move(newDirectory)) {}

    void Name(const IntfPtr<IQ4XFileOrDirectoryName>& name, bool directory) {
        // A name object reached twice must be rewritten once only, since its new text no longer
        // counts from the old folder. Moving from /a/b to /a turns "x" into "b/x"; a second pass
        // would make that "b/b/x".
        if (!name || !seen_.insert(name.get()).second) return;
        const std::string stored = name->GetName();
        const std::string rebased = RebasedProjectName(stored, directory, old_, new_);
        if (rebased == stored) return;
        changed.emplace_back(name, stored);
        name->SetName(rebased);
    }
    void Files(const IntfPtr<IQ4XFilenames>& files) {
        for (int i = 0; files && i < files->GetCount(); ++i) Name(IntfPtr<IQ4XFileOrDirectoryName>(files->GetItem(i).get()), false);
    }

    ChangedProjectNames changed;

private:
    std::string old_;
    std::string new_;
    std::set<IQ4XFileOrDirectoryName*> seen_;
};

}  // namespace

namespace {

// The place relative to the folder, "." for the folder itself (an empty
// directory name would read as none set); nothing when it lies outside.
std::optional<std::string> RelativeInside(const std::filesystem::path& place, const std::string& folder) {
    // Compares path text without touching the disk. The result is empty when no relative path
    // exists, as between an absolute and a relative one. Testing for ".." and "../" rather than a
    // bare ".." prefix keeps an inside name such as "..notes" inside.
    const std::filesystem::path relative = place.lexically_relative(std::filesystem::path(folder).lexically_normal());
    std::string text = relative.generic_string();
    if (relative.empty() || text == ".." || text.starts_with("../")) return std::nullopt;
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string ProjectRelativeName(const std::string& path, const std::string& projectDirectory) {
    // Only paths that begin with "/" in native form are made relative; the rest, drive-letter
    // paths included, come back untouched.
    if (path.empty() || projectDirectory.empty() || !IsAbsoluteName(NativePath(path)) ||
        NativePath(path).front() != '/')
        return path;
    const std::filesystem::path place = std::filesystem::path(NativePath(path)).lexically_normal();
    // With the project in /work/p, "/work/p/src/../doc/a.txt" becomes "doc/a.txt", while a path
    // outside keeps its original spelling, not the normalized one.
    return RelativeInside(place, NativePath(projectDirectory)).value_or(path);
}

std::string RebasedProjectName(const std::string& name, bool directory, const std::string& oldDirectory,
                               const std::string& newDirectory) {
    if (IsAbsoluteName(name) || (name.empty() && !directory)) return name;
    namespace fs = std::filesystem;
    // From /work/a, "../docs/" resolves to /work/docs/. For the new folder /work that gives
    // "docs"; for /work/b it would need "../docs", so the absolute "/work/docs" is stored, its
    // trailing slash cut but a lone "/" kept.
    const fs::path place = fs::path(ResolveProjectPath(oldDirectory, name.empty() ? "." : name)).lexically_normal();
    std::string absolute = place.generic_string();
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    return RelativeInside(place, newDirectory).value_or(absolute);
}

// Changes the name objects in place, one Rebase serving all the lists so that its record of seen
// names spans them. A further kind of stored path has to be added here, or it would go on counting
// from the old folder.
ChangedProjectNames RebaseProjectNames(TVessaroProject& project, const std::string& oldDirectory,
                                       const std::string& newDirectory) {
    Rebase rebase(oldDirectory, newDirectory);
    TQ4RSourceDirectories& directories = project.Delphi().SourceDirectories();
    for (int i = 0; i < directories.GetCount(); ++i) {
        TQ4RSourceDirectory& directory = directories.Directory(i);
        rebase.Name(IntfPtr<IQ4XFileOrDirectoryName>(directory.GetSourceDir().get()), true);
        rebase.Name(IntfPtr<IQ4XFileOrDirectoryName>(directory.GetDocDir().get()), true);
    }
    rebase.Files(project.Delphi().GetComponentImageFiles());
    rebase.Name(IntfPtr<IQ4XFileOrDirectoryName>(project.GetMasterTopicFile().get()), false);
    rebase.Files(project.GetTopicFiles());
    rebase.Files(project.GetWinHelpRTFFiles());
    rebase.Files(project.GetCategoryFiles());
    TQ4R_DBSchemaDocs& schemaDocs = project.GetDBSchemaDocs();
    for (int i = 0; i < schemaDocs.GetCount(); ++i)
        rebase.Name(IntfPtr<IQ4XFileOrDirectoryName>(schemaDocs.GetItem(i)->GetDocFile().get()), false);
    // A member of a local object is not moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(rebase.changed);
}

void RestoreProjectNames(const ChangedProjectNames& changed) {
    // Runs backwards, so the earliest recorded text would win if a name were ever listed twice.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) it->first->SetName(it->second);
}

std::vector<std::string> ProjectFolderFiles(TVessaroProject& project) {
    namespace fs = std::filesystem;
    const std::string directory = project.GetProjectDirectory();
    // The set drops duplicates, such as a help project file that also lies below the images
    // folder, and gives the result a sorted order.
    std::set<std::string> files;
    const auto add = [&](const std::string& path) {
        std::error_code error;
        if (path.empty() || !fs::is_regular_file(NativePath(path), error)) return;
        const std::string relative = ProjectRelativeName(path, directory);
        // ProjectRelativeName returns an outside path as it was given, so a name still absolute
        // here lies outside the project's folder and is left out.
        if (!relative.empty() && !IsAbsoluteName(relative)) files.insert(relative);
    };
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        try {
            add(outputs->GetItem(i)->GetHelpProjectFileName());
        } catch (const Exception&) {
            // A name the output refuses is nothing to copy: the build says why.
        }
    }
    std::error_code error;
    // With the error code in place of exceptions, a missing images folder yields no files, and a
    // failure midway ends the walk but keeps what was found. Linked directories are not entered by
    // default.
    for (fs::recursive_directory_iterator it(NativePath(project.GetImagesDirectory()), error), end; !error && it != end;
         it.increment(error))
        add(it->path().string());
    return {files.begin(), files.end()};
}

std::vector<std::string> CopyProjectFolderFiles(const std::vector<std::string>& files, const std::string& oldDirectory,
                                                const std::string& newDirectory) {
    namespace fs = std::filesystem;
    std::vector<std::string> failed;
    for (const std::string& name : files) {
        // The names must be relative: joining an absolute one with "/" would discard the folder on
        // its left.
        const fs::path from = fs::path(NativePath(oldDirectory)) / name;
        const fs::path to = fs::path(NativePath(newDirectory)) / name;
        std::error_code error;
        // symlink_status looks at the link itself, so even a dangling link in the new folder
        // counts as taken. Files skipped here are not reported.
        if (!fs::is_regular_file(from, error) || fs::exists(fs::symlink_status(to, error))) continue;
        // As a build reads: through a link that leads out of the project's
        // folder (to a private file, or an images folder that is a link)
        // nothing is taken.
        if (!PathLiesInside(from.string(), NativePath(oldDirectory))) {
            failed.push_back("Not copied: " + from.string() + " is reached through a symbolic link leading outside " +
                             NativePath(oldDirectory) + " (to " + ResolvedPath(from.string()) + ").");
            continue;
        }
        // Success clears the error the checks above may have left, as they do when the target does
        // not exist yet.
        fs::create_directories(to.parent_path(), error);
        // With copy_options::none a target that has appeared since the check gives an error and is
        // not overwritten. A failure is noted below and the loop goes on with the next file.
        if (!error) fs::copy_file(from, to, fs::copy_options::none, error);
        if (error) failed.push_back("Couldn't copy " + from.string() + " to " + to.string() + ": " + error.message());
    }
    return failed;
}

}  // namespace vessaro
