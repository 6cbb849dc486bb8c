#pragma once
// Map files: for each topic file a C header with a "#define" per topic and
// a Delphi unit with a constant per topic, both giving the topic's help
// context number. Explicit numbers stay; the other topics get consecutive
// numbers that skip them, continuing across the files of one call. Each
// topic of the structure has one entry (a second topic of its id none), and
// the entries' names compile (map_file_names.h): a header's are unique over
// all headers of the call, a unit's within the unit.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace vessaro {

class IQ4RTOC;
class IQ4RBuildProcess_ExecuteTaskArgs;

struct TQ4RMapFilesOptions {
    // Where the files go; made when missing.
    std::string MapsDirectory;
    // "PascalMapFilePrefix" and "PascalMapFileEntryPrefix".
    std::string PascalFilePrefix;
    std::string PascalEntryPrefix;
    // The time written into the files' heads.
    std::function<std::time_t()> Clock = [] { return std::time(nullptr); };
    // When set, the folder the maps directory must lie in (the project's):
    // one elsewhere is an error naming it, and nothing is written.
    std::string ProjectDirectory;
};

// The maps directory of an output: its output directory + "Maps" when the
// name is empty, the output directory + the name when the name has no
// separator, else the name itself; always ending in a separator.
std::string MapsDirectoryOf(const std::string& outputDirectory, const std::string& mapsDirectoryName);

// Writes the files of each named topic file (a name the structure does not
// know is a developer warning) and appends the headers' names.
void BuildMapFiles(const std::vector<std::string>& topicFileNames, IQ4RTOC& toc, const TQ4RMapFilesOptions& options,
                   std::vector<std::string>& mapFileNames);

// The same for the current task's output, with the global settings.
void BuildMapFiles(const std::vector<std::string>& topicFileNames, IQ4RBuildProcess_ExecuteTaskArgs* args,
                   IQ4RTOC* toc, std::vector<std::string>& mapFileNames);

// A C and Pascal identifier: bytes other than letters, digits and "_"
// become "_", and a leading digit gets a "_" before it.
std::string MapFileIdentifier(const std::string& text);

}  // namespace vessaro
