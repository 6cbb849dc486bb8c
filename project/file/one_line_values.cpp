// Refusing line breaks in the names and titles of a loaded project.

#include "project/file/one_line_values.h"

#include "foundation/base/line_values.h"
#include "framework/components/file_name_objects.h"
#include "framework/properties/property_interfaces.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// The output properties whose values are written into help project files.
const char* const kOneLineOutputProperties[] = {"HHPFilename", "HPJFilename", "CustomDefaultTopic"};

// A list the project lacks passes. The names are tested as stored, not as resolved paths, and the
// list's name goes into the message.
void RefuseInFiles(IQ4XFilenames* files, const char* list) {
    if (!files) return;
    for (int i = 0; i < files->GetCount(); ++i)
        OneLineValue(files->GetItem(i)->GetName(), std::string("A file of the project's ") + list);
}

}  // namespace

// The first value with a line break ends the check by raising, so only that one is reported. The
// values must already be read, which is why loading calls this after the loader has filled the
// project and resets the project when it raises.
void RefuseLineBreaksInNames(TVessaroProject& project) {
    OneLineValue(project.GetName(), "The project's name");
    OneLineValue(project.GetTitle(), "The property \"Title\" of the project");
    if (const IntfPtr<IQ4XFilename> master = project.GetMasterTopicFile())
        OneLineValue(master->GetName(), "The master topic file of the project");
    RefuseInFiles(project.GetTopicFiles().get(), "TopicFiles");
    RefuseInFiles(project.GetCategoryFiles().get(), "CategoryFiles");
    RefuseInFiles(project.GetWinHelpRTFFiles().get(), "WinHelpRTFFiles");
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    // The list of outputs may be missing, so the condition tests it before asking for the count.
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        const std::string name = output->GetName();
        // The name is tested before it is quoted in the property messages below, which keeps those
        // on one line.
        OneLineValue(name, "The name of an output");
        const IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
        const IntfPtr<IQ4XTypedProperties> properties = settings ? settings->GetProperties() : nullptr;
        // Only the property tests are skipped here; the output's name has been tested by now.
        if (!properties) continue;
        for (const char* property : kOneLineOutputProperties)
            OneLineValue(properties->GetValueDef(property, ""),
                         std::string("The property \"") + property + "\" of the output \"" + name + "\"");
    }
}

}  // namespace vessaro
