#pragma once
// The generators of the new-project wizards: an end-user help project (the
// project file, a main topic file and a "What's this?" topic file made from
// topic-file templates, an images directory), the help-project file of a
// new output, and the routines the wizards' template lists share. Before a
// file is written over, the user is asked about it by name.

#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "output/markers/text_generator.h"

namespace vessaro {

class TqsVessaroTemplateManager;

// The template kinds of the wizards (TqsVessaroTemplateManager).
inline constexpr int kHPJTemplates = 0;
inline constexpr int kHHPTemplates = 1;
inline constexpr int kTopicFileTemplates = 2;
// The template list's first entry, which stands for no template.
inline constexpr const char* kNoTemplate = "[None]";

class TL0NewHelpProject : public TL1TextGenerator {
public:
    std::string ClassName() const override { return "TL0NewHelpProject"; }
    std::string ExeName;
    bool WhatsThis = false;
    // "Company"; "ApplicationName" and "Title" the title; "ExeName" and
    // "Name" the executable name.
    void SetProjectLookups(const std::string& company, const std::string& title, const std::string& exeName);
};

// What GenerateNewHelpProject writes into directory, in order: the project
// file, the main topic file (with a template), the "What's this?" topic
// file (with a template, the flag set and the template "<template>_WT"
// there). "[None]" or empty is no template.
struct NewHelpProjectFiles {
    std::string projectFile;
    std::vector<std::string> topicFiles;
    std::string imagesDirectory;
};
NewHelpProjectFiles PlanNewHelpProject(const std::string& directory, bool whatsThis,
                                       const std::string& templateName, const std::string& exeName,
                                       TqsVessaroTemplateManager& templates);

// The files of the list that exist. With any, the question naming them
// ("... already exist ... Replace ...?", Yes and No); anything but Yes is
// the silent stop and nothing is written.
std::vector<std::string> ExistingFiles(const std::vector<std::string>& files);
void ConfirmReplacingFiles(const std::vector<std::string>& files);

// Writes the new project and its topic files and makes the images directory
// (see PlanNewHelpProject); the new project's Name is the executable name,
// its Title the product; the main topic file is its master topic file.
// Returns the project file's name in projectFile.
void GenerateNewHelpProject(TL0NewHelpProject& generator, const std::string& company, const std::string& product,
                            std::string& projectFile, const std::string& directory, bool whatsThis,
                            const std::string& templateName, const std::string& exeName,
                            TqsVessaroTemplateManager& templates);

// Writes one help-project file from the template of that kind and name;
// the fill-ins "Files" and "Maps" give no text. The caller asks before an
// existing file is replaced (ConfirmReplacingFiles).
void GenerateHelpProjectFile(TL0NewHelpProject& generator, const std::string& company, const std::string& title,
                             const std::string& targetFile, int templateKind, const std::string& templateName,
                             const std::string& exeName, TqsVessaroTemplateManager& templates);

// Removes every entry whose bare name (no directory, no extension) ends in
// "_WT", ignoring case.
void RemoveWhatsThisTemplates(TStringList& list);
// "[None]" followed by the names of the topic-file templates without the
// "_WT" ones.
std::vector<std::string> TopicFileTemplateChoices(TqsVessaroTemplateManager& templates);
// The template a choice stands for: empty for "[None]" or no choice.
std::string ChosenTemplate(const std::string& choice);

}  // namespace vessaro
