// Map files: C headers and Delphi units of help context numbers.

#include "output/mapfiles/map_files.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "foundation/logging/logger.h"
#include "framework/properties/global_settings.h"
#include "output/mapfiles/map_file_names.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/outputs/output.h"
#include "project/vessaro_project.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

// Gives topics their help context numbers and writes them as C defines and Pascal constants. The
// BuildMapFiles that takes the task arguments gathers the options, with the directory from
// MapsDirectoryOf, and calls the other one, which runs a TQ4RMapFilesBuilder. The builder collects
// the explicit numbers when constructed; its Run then numbers the topics of the named files, names
// the entries and writes the files last. That order matters: the C names depend on the topics of
// all files, and the writers read the numbers back from the topics.
constexpr const char* kUnit = "L1Vessaro_MapFiles";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kFixed = "[--Fixed--]";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Pads but never cuts: a text longer than the width stays whole and only pushes the rest of its
// line to the right.
std::string PadRight(const std::string& text, std::size_t width) {
    std::string trimmed = TrimText(text);
    if (trimmed.size() < width) trimmed.append(width - trimmed.size(), ' ');
    return trimmed;
}

std::string PadLeft(const std::string& text, std::size_t width) {
    std::string trimmed = TrimText(text);
    if (trimmed.size() < width) trimmed.insert(0, width - trimmed.size(), ' ');
    return trimmed;
}

// A title on one line: line breaks and other control bytes become blanks.
std::string CommentText(std::string title) {
    // A line break left in a title would end the "//" comment and turn the rest of the title into
    // code. The cast matters where char is signed: bytes from 128 up would count as negative and
    // be blanked, which would destroy UTF-8 letters.
    std::replace_if(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    return title;
}

std::string Comment(IQ4RTOC_Topic& topic) {
    const std::string title = CommentText(topic.GetTitle());
    const bool fixed = topic.GetHelpContext() != 0;
    if (!title.empty()) return "  // " + title + (fixed ? std::string("  ") + kFixed : "");
    return fixed ? std::string("  // ") + kFixed : std::string();
}

// The form of the text follows the C locale of the process. strftime returns 0 when the result
// does not fit the buffer, which gives an empty text here.
std::string DateAndTime(const TQ4RMapFilesOptions& options) {
    const std::time_t now = options.Clock();
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &parts);
    return std::string(text, length);
}

// The topics of one topic file with the names of their entries.
struct TMapFile {
    std::string Base;
    std::vector<IntfPtr<IQ4RTOC_Topic>> Topics;
    // Both name lists run parallel to Topics: entry i of each belongs to topic i. They are empty
    // until NameEntries has filled them.
    std::vector<std::string> CNames;
    std::vector<std::string> PascalNames;
};

// Keeps references to the structure and the options, so both must outlive the builder.
class TQ4RMapFilesBuilder {
public:
    // Looks through every topic file of the structure, not just those a map is written for, so
    // that a number given out later cannot equal an explicit one in some other file.
    TQ4RMapFilesBuilder(IQ4RTOC& toc, const TQ4RMapFilesOptions& options) : toc_(toc), options_(options) {
        for (int f = 0; f < toc.GetTopicFileCount(); ++f) {
            const IntfPtr<IQ4RTOC_TopicFile> file = toc.GetTopicFile(f);
            for (int i = 0; i < file->GetTopicCount(); ++i)
                if (const std::int32_t context = file->GetTopic(i)->GetHelpContext(); context != 0)
                    fixed_.push_back(context);
        }
        // NextFreeNumber walks this list once, from front to back, and relies on the ascending
        // order.
        std::sort(fixed_.begin(), fixed_.end());
    }

    void Run(const std::vector<std::string>& topicFileNames, std::vector<std::string>& mapFileNames) {
        // A maps directory an old project named may lie anywhere.
        if (!options_.ProjectDirectory.empty() && !PathLiesInside(options_.MapsDirectory, options_.ProjectDirectory))
            throw Exception("The maps directory " + options_.MapsDirectory + " lies outside the project's folder " +
                            options_.ProjectDirectory + ".");
        // Zero also tells NextFreeNumber to start again at the first explicit number, so a new run
        // numbers from the beginning.
        lastNumber_ = 0;
        NoteBuildFile(BuildFileUse::Written, options_.MapsDirectory);
        std::filesystem::create_directories(options_.MapsDirectory);
        std::vector<TMapFile> files;
        for (const std::string& name : topicFileNames) {
            const IntfPtr<IQ4RTOC_TopicFile> file = toc_.FindTopicFileByFullName(name);
            if (!file) {
                Logger().LogDevWarning("Unable to find topic file in TopicStructure for map file: " + name);
                continue;
            }
            // The reference holds only until the next emplace_back, which may move the elements;
            // each turn of the loop takes a new one.
            TMapFile& map = files.emplace_back();
            map.Base = ExtractFileNameOnly(name);
            for (int i = 0; i < file->GetTopicCount(); ++i) {
                IntfPtr<IQ4RTOC_Topic> topic = file->GetTopic(i);
                // A topic without id cannot be called by a number; a second
                // topic of an id is not part of the structure.
                if (topic->GetID().empty() || toc_.FindTopic(topic->GetID()).get() != topic.get()) continue;
                // A help context of 0 means that none was assigned. The number is kept in the
                // topic itself, from where Header and Unit read it, so both files show the same
                // one.
                topic->SetMapNumber(topic->GetHelpContext() != 0 ? topic->GetHelpContext() : NextFreeNumber());
                map.Topics.push_back(std::move(topic));
            }
        }
        NameEntries(files);
        for (const TMapFile& map : files) {
            // The base name is joined on directly, so MapsDirectory has to end in a separator, as
            // the results of MapsDirectoryOf do.
            const std::string header = options_.MapsDirectory + map.Base + ".h";
            WriteFileAtomically(header, Header(map));
            mapFileNames.push_back(header);
            // The same name serves the file and the "unit" clause, since Delphi expects the two to
            // agree. The prefix goes in before the cleaning, so the whole name is made an
            // identifier.
            std::string unitName = MapFileIdentifier(options_.PascalFilePrefix + map.Base);
            if (IsMapFileReservedWord(TMapFileLanguage::Pascal, unitName)) unitName += '_';
            WriteFileAtomically(options_.MapsDirectory + unitName + ".pas", Unit(unitName, map));
        }
    }

private:
    // Gives the next number above the last one that is not in fixed_. With explicit numbers 1, 2
    // and 5, the first call starts at 1, is pushed to 2 and then to 3, and returns 3; the
    // following calls return 4 and 6.
    std::int32_t NextFreeNumber() {
        if (lastNumber_ == 0) fixedIndex_ = 0;
        // Counted in 64 bits so that going one past INT32_MAX can be seen and reported below
        // instead of overflowing.
        std::int64_t candidate = static_cast<std::int64_t>(lastNumber_) + 1;
        // fixedIndex_ never goes back within a run, so each explicit number is passed once. The
        // maximum keeps the candidate from falling when an explicit number is negative or occurs
        // twice: with -3 in the list, the candidate 1 stays 1.
        while (fixedIndex_ < fixed_.size() && candidate >= fixed_[fixedIndex_])
            candidate = std::max<std::int64_t>(candidate, static_cast<std::int64_t>(fixed_[fixedIndex_++]) + 1);
        if (candidate > INT32_MAX) throw Exception("Help context numbers of the map files overflow");
        lastNumber_ = static_cast<std::int32_t>(candidate);
        return lastNumber_;
    }

    // Each line is built to 69 characters: the two of the opening sign, 65 of content and the two
    // of the closing sign. That is why the title is padded to 67 with its opening sign included,
    // and why the date line adds up 8 + 47 + 10.
    std::string Head(const char* open, const char* close, const char* kind, bool blankBeforeRule) {
        const std::string rule = std::string(open) + std::string(65, '*') + close + kCrLf;
        const std::string blank = std::string(open) + std::string(65, ' ') + close + kCrLf;
        std::string text = rule + blank;
        text += PadRight(std::string(open) + "  " + kind + " Map File Generated by Vessaro", 67) + close + kCrLf;
        text += std::string(open) + "        " + PadRight(DateAndTime(options_), 47) + "          " + close + kCrLf;
        text += blank;
        text += std::string(open) + " The marker [--Fixed--] indicates that the topic has been        " + close + kCrLf;
        text += std::string(open) + " explicitly assigned this help context number                    " + close + kCrLf;
        if (blankBeforeRule) text += blank;
        return text + rule + kCrLf;
    }

    // The headers are included together by a help project: their names are
    // given once over all files. Each unit has names of its own.
    void NameEntries(std::vector<TMapFile>& files) const {
        std::vector<std::string> ids;
        for (const TMapFile& map : files)
            for (const auto& topic : map.Topics) ids.push_back(topic->GetID());
        // The names come back in the order of the ids, so the loop below must visit files and
        // topics in the same order as the one above for "next" to meet the right topic.
        const std::vector<std::string> names = MapFileNames(TMapFileLanguage::C, ids);
        std::size_t next = 0;
        for (TMapFile& map : files) {
            std::vector<std::string> constants;
            for (const auto& topic : map.Topics) {
                map.CNames.push_back(names[next++]);
                std::string id = topic->GetID();
                // "IDH_" goes in any letter case before the Pascal prefix is put in front: with
                // the prefix "hc", "IDH_Intro" becomes "hcIntro". Reserved words and clashes are
                // judged on that finished constant.
                if (id.size() >= 4 && SameText(id.substr(0, 4), "IDH_")) id.erase(0, 4);
                constants.push_back(options_.PascalEntryPrefix + id);
            }
            map.PascalNames = MapFileNames(TMapFileLanguage::Pascal, constants);
        }
    }

    std::string Header(const TMapFile& map) {
        std::string text = Head("/*", "*/", "C(++)", false);
        for (std::size_t i = 0; i < map.Topics.size(); ++i)
            text += "#define " + PadRight(map.CNames[i], 25) + " " +
                    PadLeft(std::to_string(map.Topics[i]->GetMapNumber()), 6) + Comment(*map.Topics[i]) + kCrLf;
        return text;
    }

    std::string Unit(const std::string& unitName, const TMapFile& map) {
        std::string text = Head("(*", "*)", "Delphi", true);
        text += "unit " + unitName + ";" + kCrLf + kCrLf + "interface" + kCrLf + kCrLf + "const" + kCrLf;
        for (std::size_t i = 0; i < map.Topics.size(); ++i)
            text += " " + PadRight(map.PascalNames[i], 25) + "=" +
                    PadLeft(std::to_string(map.Topics[i]->GetMapNumber()), 6) + ";" + Comment(*map.Topics[i]) +
                    kCrLf;
        return text + kCrLf + "implementation" + kCrLf + "end." + kCrLf;
    }

    IQ4RTOC& toc_;
    const TQ4RMapFilesOptions& options_;
    std::int32_t lastNumber_ = 0;
    std::size_t fixedIndex_ = 0;
    std::vector<std::int32_t> fixed_;
};

}  // namespace

// Works byte by byte on plain ASCII ranges, whatever the locale: "2nd-step" becomes "_2nd_step",
// and a letter of two UTF-8 bytes becomes "__". Different texts can give the same result, so
// MapFileNames has to separate them. An empty text gives "_".
std::string MapFileIdentifier(const std::string& text) {
    std::string identifier = text;
    for (char& c : identifier) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (!((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_')) c = '_';
    }
    if (identifier.empty() || (identifier[0] >= '0' && identifier[0] <= '9')) identifier.insert(0, "_");
    return identifier;
}

std::string MapsDirectoryOf(const std::string& outputDirectory, const std::string& mapsDirectoryName) {
    std::string name = mapsDirectoryName;
    // One closing separator is dropped first, so that "maps/" still counts as a bare name and
    // lands below the output directory. With the output directory "out" it gives "out/maps/".
    if (!name.empty() && IsSeparator(name.back())) name.pop_back();
    std::string output = outputDirectory;
    if (!output.empty() && !IsSeparator(output.back())) output += '/';
    std::string directory;
    if (name.empty())
        directory = output + "Maps";
    else if (std::none_of(name.begin(), name.end(), IsSeparator))
        directory = output + name;
    else
        directory = name;
    // A name written with "\" keeps its style.
    const std::size_t last = directory.find_last_of("/\\");
    // back() is valid here because each branch above leaves at least one character. The separator
    // added is the last one already used in the path.
    if (!IsSeparator(directory.back())) directory += last != std::string::npos ? directory[last] : '/';
    return directory;
}

// Each call makes a new builder, so the numbers continue across the files of one call but not from
// one call to the next.
void BuildMapFiles(const std::vector<std::string>& topicFileNames, IQ4RTOC& toc, const TQ4RMapFilesOptions& options,
                   std::vector<std::string>& mapFileNames) {
    TQ4RMapFilesBuilder builder(toc, options);
    builder.Run(topicFileNames, mapFileNames);
}

void BuildMapFiles(const std::vector<std::string>& topicFileNames, IQ4RBuildProcess_ExecuteTaskArgs* args,
                   IQ4RTOC* toc, std::vector<std::string>& mapFileNames) {
    QS_ASSERT(args && toc, kUnit);
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask();
    QS_ASSERT(task && task->GetOutput(), kUnit);
    const IntfPtr<IQ4ROutputEngineSettings> settings = task->GetOutput()->GetEngineSettings();
    // Stays empty when the settings are not those of a help file, and MapsDirectoryOf then falls
    // back to "Maps".
    std::string mapsName;
    if (const auto helpFile = Supports<IQ4ROutputEngineSettings_HelpFile>(settings.get()))
        mapsName = helpFile->GetMapsDirectoryPath();
    TQ4RMapFilesOptions options;
    options.MapsDirectory = MapsDirectoryOf(settings->GetOutputDirectory(), mapsName);
    // Filling this in turns on the check in Run that the maps directory lies inside the project's
    // folder; an empty directory leaves that check out.
    options.ProjectDirectory = ProjectOfOutput(*task->GetOutput()).GetProjectDirectory();
    options.PascalFilePrefix = VessaroSettings().GetPascalMapFilePrefix();
    options.PascalEntryPrefix = VessaroSettings().GetPascalMapFileEntryPrefix();
    BuildMapFiles(topicFileNames, *toc, options, mapFileNames);
}

}  // namespace vessaro
