// The steps of the main build tasks that hand their work to the writers of
// other parts of the output, with the arguments those writers take.

#include "output/tasks/writer_steps.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/status_reporter.h"
#include "output/contents/toc_writer.h"
#include "output/htmlconvert/build_html_files.h"
#include "output/rtfconvert/rtf_conversion.h"
#include "output/schemadoctopics/schema_doc_templato_engine.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/tasks/main_task_lookups.h"
#include "output/topics/combined_link_translators.h"
#include "output/topicstructure/toc_link_generator.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_process_args.h"
#include "project/database/db_schema_docs.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Keeps the order of the names, since ConvertTopicFilesToRTF passes two such lists whose entries
// belong together by index. An empty vector gives an empty list, not a null pointer.
IntfPtr<IQ4XStrings> StringsOf(const std::vector<std::string>& names) {
    const IntfPtr<IQ4XStrings> strings(new TQ4XStrings);
    for (const std::string& name : names) strings->Add(name);
    return strings;
}

}  // namespace

void ConvertTopicFilesToRTF(IQ4RBuildProcess_ExecuteTaskArgs* args, IVessaro_CombinedLinkTranslator& translator,
                            IVessaro_SymbolLinkTranslator& symbolTranslator, const std::vector<std::string>& topicFiles,
                            const std::vector<std::string>& rtfFiles, bool plainRTF) {
    const IntfPtr<IQ4XStrings> sources = StringsOf(topicFiles);
    const IntfPtr<IQ4XStrings> targets = StringsOf(rtfFiles);
    // The two lists go in as raw pointers, so the local sources and targets have to hold them
    // until the conversion returns.
    ConvertHelpSourceFilesToRTF(args, IntfPtr<IVessaro_CombinedLinkTranslator>(&translator),
                                IntfPtr<IVessaro_SymbolLinkTranslator>(&symbolTranslator), sources.get(),
                                targets.get(), plainRTF);
}

void ConvertTopicFilesToHTML(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics,
                             const std::vector<std::string>& topicFiles, const TL1OPascalSymbolTable* globalSymbols) {
    BuildHTMLFiles(args, &topics, topicFiles, globalSymbols);
}

void BuildSchemaTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args, TqsDBSchemaDoc_Schemas& schemas) {
    TVessaroProject& project = ProjectOf(args);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    IQ4RBuildProcess_TaskForOutput& task = CurrentTaskOf(args);
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    reporter.SetMax(project.GetDBSchemaDocs().GetSchemaIdentifierCount());
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols = SymbolLinkTranslatorOf(args);
    // Wraps the same symbol translator that Prepare also receives on its own, so both ways of
    // linking resolve symbols through one object.
    const IntfPtr<IVessaro_CombinedLinkTranslator> combined(
        new TVessaro_SimpleCombinedLinkTranslator(symbols, HyperlinkTranslatorOf(args)));
    // The engine is obtained by reference rather than created here, so Prepare has to give it this
    // output's template file and translators before a template is looked up or a file built.
    TQ4R_DBSchemaDoc_TemplatoEngine& engine = TheDBSchemaDocTemplatoEngine();
    engine.Prepare(output->GetDBSchemaTemplateFileName(), combined, symbols);
    // A missing template fails the task once, not once per schema.
    engine.RequireTemplate("DBSchemaDoc");
    reporter.SetPosition(0);
    // With no schemas the loop does nothing, though the template has been required by then all the
    // same.
    for (int i = 0; i < schemas.GetCount(); ++i) {
        TqsDBSchemaDoc_Schema* schema = schemas.GetSchema(i);
        const std::string file = output->GetDBSchemaTopicFileName(schema->GetSchemaIdentifier());
        task.IncProgressMax();
        try {
            // The file name joins the list only after BuildFile has returned, so a schema whose
            // build throws adds no name there.
            engine.BuildFile(schema, file);
            task.StepProgress();
            StringsVariable(args, "TopicFilesToIncludeInOutput")->Add(file);
        } catch (const EAbort&) {
            throw;  // the user's break, or a failure already shown, ends the build's step
        } catch (const std::exception& e) {
            // Any other standard exception costs just this schema: the warning names the file and
            // the loop goes on. The EAbort handler has to stay ahead of this one, or a break that
            // derives from std::exception would be logged here and the loop would continue.
            Logger().LogUserWarning("Unable to build databasedoc topic file: " + file + "\r\n" + e.what());
        }
        // Stands outside the try so that a schema that failed moves the position too: after the
        // one at index 2 it is 3, whether or not its file was built.
        reporter.SetPosition(i + 1);
    }
}

void GenerateContentsLinks(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics) {
    const IntfPtr<IQ4XComponentCategory> category = RegistryOf(args)->FindCategory(kTOCLinkGeneratorsCategory);
    // Without the category there are no generators to run, and the contents stay as they are.
    if (!category) return;
    const IntfPtr<IQ4RTocLinkGeneratorArgs> generatorArgs(
        new TQ4RTocLinkGeneratorArgs(IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs>(args), category));
    topics.GenerateLinks(generatorArgs.get());
}

void WriteContentsFile(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics, const std::string& writerPath,
                       const std::string& masterTopicFile, const std::string& contentsFile) {
    const IntfPtr<IQ4XComponent> component = RegistryOf(args)->MustFindComponentByPath(writerPath);
    // Asks the component's active instance for the writer interface. The result is empty when the
    // instance lacks it, which the assertion catches before the writer is used.
    const IntfPtr<IqsVessaro_TocWriter> writer = Supports<IqsVessaro_TocWriter>(component->GetActiveInstance().get());
    QS_ASSERT(writer, "writer_steps");
    // The temporary that CurrentOutputOf returns lives until the end of this statement, so its raw
    // pointer holds for the length of the call but not beyond it.
    writer->WriteTOC(&topics, masterTopicFile, contentsFile, CurrentOutputOf(args).get());
}

}  // namespace vessaro
