/*
 * Serves the project interfaces from the lists and version given at construction, reading no
 * project file. Source directories are wrapped in small objects made anew on request, each with
 * its own copy of the path, so one stays usable after the project is gone. The disk is touched
 * only when such a directory is asked whether it exists.
 */
#include "sourceanalysis/units/file_list_project.h"

#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "framework/components/file_name_objects.h"

namespace vessaro {

namespace {

class PlainDirectoryName : public NameImpl<IQ4XDirectoryName> {
public:
    explicit PlainDirectoryName(const std::string& name) : NameImpl(name) {}
    bool Exists() override {
        std::error_code ignored;
        // With the error code overload a failed lookup counts as "not there" instead of throwing.
        return std::filesystem::is_directory(Name, ignored);
    }
    std::string GetCapitalizedPath() override {
        std::string result;
        bool wordStart = true;
        for (char c : Name) {
            result += wordStart ? AnsiUpperCase(std::string(1, c)) : AnsiLowerCase(std::string(1, c));
            // Only a space starts a word, not a path separator: "c:\MY files\SRC" becomes "C:\my
            // Files\src".
            wordStart = c == ' ';
        }
        return result;
    }
};

class PlainSourceDirectory : public TInterfacedObject, public IQ4RSourceDirectory {
public:
    explicit PlainSourceDirectory(const std::string& path) : path_(path) {}
    IntfPtr<IQ4XDirectoryName> GetSourceDir() override {
        return IntfPtr<IQ4XDirectoryName>(new PlainDirectoryName(path_));
    }

private:
    std::string path_;
};

}  // namespace

TqsFileListProject::TqsFileListProject(std::vector<std::string> unitFiles, std::vector<std::string> sourceDirectories,
                                       std::vector<std::string> defines, int delphiVersion)
    : unitFiles_(std::move(unitFiles)),
      sourceDirectories_(std::move(sourceDirectories)),
      defines_(std::move(defines)),
      delphiVersion_(delphiVersion) {}

int TqsFileListProject::CollectFiles(int kind, TStringList* strings) {
    QS_ASSERT(strings != nullptr, "TqsFileListProject");
    if (kind != kCollectDelphiUnits) return 0;
    // Adds to what the list already holds; the result counts this project's files only, so three
    // units added to two entries return 3.
    for (const std::string& file : unitFiles_) strings->Add(file);
    return static_cast<int>(unitFiles_.size());
}

IntfPtr<IQ4XStrings> TqsFileListProject::GetAllDefines() {
    IntfPtr<IQ4XStrings> result(new TQ4XStrings);
    for (const std::string& define : defines_) result->Add(define);
    return result;
}

IntfPtr<IQ4RSourceDirectory> TqsFileListProject::GetItem(int index) {
    // With no source directories no index is valid.
    QS_ASSERT(index >= 0 && index < GetCount(), "TqsFileListProject");
    return IntfPtr<IQ4RSourceDirectory>(new PlainSourceDirectory(sourceDirectories_[static_cast<size_t>(index)]));
}

}  // namespace vessaro
