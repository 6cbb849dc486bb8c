#pragma once
// The generator of the library wizard: a help project that documents a
// Delphi code library, with one source directory per directory of units
// (taken from a source directory or from a .dpr file's uses clause), an
// optional main topic file from a template, and an images directory.

#include <string>
#include <vector>

#include "mainwindow/wizards/new_help_project.h"

namespace vessaro {

class TQ4RSourceDirectory;
class TVessaroProject;

class TL0NewLibraryHelpProject : public TL1TextGenerator {
public:
    std::string ClassName() const override { return "TL0NewLibraryHelpProject"; }
    std::string LibraryDirectory;
    std::string DPRFile;
    std::string DocDirectory;
};

// What the library wizard's pages hold.
struct NewLibraryProjectValues {
    std::string company;
    std::string title;
    std::string templateName;  // "[None]" or empty: none
    std::string docDirectory;
    std::string dprFile;
    std::string libraryDirectory;  // used before the .dpr when both are given
    std::string stem;
    std::string projectDirectory;
};

// The files it writes: the project file and, with a template, the main topic
// file "<stem>.topics" beside it.
std::vector<std::string> PlanNewLibraryProject(const NewLibraryProjectValues& values);

// Adds every "*.pas" file of the directory's source path to its files.
void AddSourceDirectoryFiles(TQ4RSourceDirectory& directory);

// One source directory per directory of the .dpr's units, named after the
// directory's last part and made unique; units listed without a location
// are offered to the resolver (ResolveUnitNames) after a question. Nothing
// is added when the .dpr does not parse. Directories inside projectDirectory
// are stored relative to it.
void AddUnitsFromProjectFile(TL0NewLibraryHelpProject& generator, TVessaroProject& project,
                             const std::string& projectDirectory);

// Asks before replacing a file (ConfirmReplacingFiles), then writes the
// project and the main topic file; returns the project file in projectFile.
void GenerateNewLibraryProject(TL0NewLibraryHelpProject& generator, const NewLibraryProjectValues& values,
                               std::string& projectFile, TqsVessaroTemplateManager& templates);

}  // namespace vessaro
