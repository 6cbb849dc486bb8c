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
#include "foundation/logging/logger.h"
#include "framework/properties/global_settings.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_MapFiles";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kFixed = "[--Fixed--]";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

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
    std::replace_if(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    return title;
}

std::string Comment(IQ4RTOC_Topic& topic) {
    const std::string title = CommentText(topic.GetTitle());
    const bool fixed = topic.GetHelpContext() != 0;
    if (!title.empty()) return "  // " + title + (fixed ? std::string("  ") + kFixed : "");
    return fixed ? std::string("  // ") + kFixed : std::string();
}

std::string DateAndTime(const TQ4RMapFilesOptions& options) {
    const std::time_t now = options.Clock();
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &parts);
    return std::string(text, length);
}

class TQ4RMapFilesBuilder {
public:
    TQ4RMapFilesBuilder(IQ4RTOC& toc, const TQ4RMapFilesOptions& options) : toc_(toc), options_(options) {
        for (int f = 0; f < toc.GetTopicFileCount(); ++f) {
            const IntfPtr<IQ4RTOC_TopicFile> file = toc.GetTopicFile(f);
            for (int i = 0; i < file->GetTopicCount(); ++i)
                if (const std::int32_t context = file->GetTopic(i)->GetHelpContext(); context != 0)
                    fixed_.push_back(context);
        }
        std::sort(fixed_.begin(), fixed_.end());
    }

    void Run(const std::vector<std::string>& topicFileNames, std::vector<std::string>& mapFileNames) {
        lastNumber_ = 0;
        NoteBuildFile(BuildFileUse::Written, options_.MapsDirectory);
        std::filesystem::create_directories(options_.MapsDirectory);
        for (const std::string& name : topicFileNames) {
            const IntfPtr<IQ4RTOC_TopicFile> file = toc_.FindTopicFileByFullName(name);
            if (!file) {
                Logger().LogDevWarning("Unable to find topic file in TopicStructure for map file: " + name);
                continue;
            }
            std::vector<IntfPtr<IQ4RTOC_Topic>> topics;
            for (int i = 0; i < file->GetTopicCount(); ++i) {
                IntfPtr<IQ4RTOC_Topic> topic = file->GetTopic(i);
                // A topic without id cannot be called by a number.
                if (topic->GetID().empty()) continue;
                topic->SetMapNumber(topic->GetHelpContext() != 0 ? topic->GetHelpContext() : NextFreeNumber());
                topics.push_back(std::move(topic));
            }
            const std::string base = ExtractFileNameOnly(name);
            const std::string header = options_.MapsDirectory + base + ".h";
            WriteFileAtomically(header, Header(topics));
            mapFileNames.push_back(header);
            const std::string unitName = MapFileIdentifier(options_.PascalFilePrefix + base);
            WriteFileAtomically(options_.MapsDirectory + unitName + ".pas", Unit(unitName, topics));
        }
    }

private:
    std::int32_t NextFreeNumber() {
        if (lastNumber_ == 0) fixedIndex_ = 0;
        std::int64_t candidate = static_cast<std::int64_t>(lastNumber_) + 1;
        while (fixedIndex_ < fixed_.size() && candidate >= fixed_[fixedIndex_])
            candidate = std::max<std::int64_t>(candidate, static_cast<std::int64_t>(fixed_[fixedIndex_++]) + 1);
        if (candidate > INT32_MAX) throw Exception("Help context numbers of the map files overflow");
        lastNumber_ = static_cast<std::int32_t>(candidate);
        return lastNumber_;
    }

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

    std::string Header(const std::vector<IntfPtr<IQ4RTOC_Topic>>& topics) {
        std::string text = Head("/*", "*/", "C(++)", false);
        for (const auto& topic : topics)
            text += "#define " + PadRight(MapFileIdentifier(topic->GetID()), 25) + " " +
                    PadLeft(std::to_string(topic->GetMapNumber()), 6) + Comment(*topic) + kCrLf;
        return text;
    }

    std::string Unit(const std::string& unitName, const std::vector<IntfPtr<IQ4RTOC_Topic>>& topics) {
        std::string text = Head("(*", "*)", "Delphi", true);
        text += "unit " + unitName + ";" + kCrLf + kCrLf + "interface" + kCrLf + kCrLf + "const" + kCrLf;
        for (const auto& topic : topics) {
            std::string id = topic->GetID();
            if (id.size() >= 4 && SameText(id.substr(0, 4), "IDH_")) id.erase(0, 4);
            text += " " + PadRight(MapFileIdentifier(options_.PascalEntryPrefix + id), 25) + "=" +
                    PadLeft(std::to_string(topic->GetMapNumber()), 6) + ";" + Comment(*topic) + kCrLf;
        }
        return text + kCrLf + "implementation" + kCrLf + "end." + kCrLf;
    }

    IQ4RTOC& toc_;
    const TQ4RMapFilesOptions& options_;
    std::int32_t lastNumber_ = 0;
    std::size_t fixedIndex_ = 0;
    std::vector<std::int32_t> fixed_;
};

}  // namespace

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
    if (!IsSeparator(directory.back())) directory += last != std::string::npos ? directory[last] : '/';
    return directory;
}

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
    std::string mapsName;
    if (const auto helpFile = Supports<IQ4ROutputEngineSettings_HelpFile>(settings.get()))
        mapsName = helpFile->GetMapsDirectoryPath();
    TQ4RMapFilesOptions options;
    options.MapsDirectory = MapsDirectoryOf(settings->GetOutputDirectory(), mapsName);
    options.PascalFilePrefix = VessaroSettings().GetPascalMapFilePrefix();
    options.PascalEntryPrefix = VessaroSettings().GetPascalMapFileEntryPrefix();
    BuildMapFiles(topicFileNames, *toc, options, mapFileNames);
}

}  // namespace vessaro
