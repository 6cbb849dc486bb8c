#pragma once
// Bringing the author's help project file (WinHelp HPJ, HTML Help HHP) up to
// date with one build: the sections the build owns are rewritten, missing
// keys are added, everything else stays as the author wrote it.

#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

struct THelpProjectUpdate {
    std::string ProjectFile;
    // The help compiler's input files of this build, in order.
    std::vector<std::string> Sources;
    // The C headers of help context numbers.
    std::vector<std::string> MapFiles;
    std::string Title;
    // The output's images directory.
    std::string ImagesDirectory;
    // WinHelp: the program's own images directory, a BMROOT of every project.
    std::string TemplateImagesDirectory;
    bool HasSourceDirectories = false;
    bool DelphiUsed = false;
    bool HasMasterTopicFile = false;
    std::string OverviewTopicFile;
    // HTML Help: 0 none, 1 the overview, 2 the custom topic.
    std::uint8_t DefaultTopicType = 0;
    std::string CustomDefaultTopic;
    bool FullTextSearch = false;
};

// The HPJ file: a missing file shows the information box and changes
// nothing (false); one that cannot be read raises "Couldn't open Help
// Project: " + file. True once saved.
bool UpdateHPJFile(const THelpProjectUpdate& update);

// The HHP file, made in its minimal form first when missing. False when it
// is still missing.
bool UpdateHHPFile(const THelpProjectUpdate& update);

// The path of target relative to the directory, "../" once per level up.
std::string RelativePathFrom(const std::string& directory, const std::string& target);

}  // namespace vessaro
