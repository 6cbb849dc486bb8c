/*
 * Turns a list of help-source files into RTF files with a single converter. The build step's entry
 * point checks its arguments, equips the converter and fetches the topic structure and the
 * compiler's file list from the build variables. The loop then reports progress, converts a file,
 * lists its target and resets the converter. Because the files share that converter, its current
 * topic file and per-file state must be cleared between them.
 */
#include "output/rtfconvert/rtf_conversion.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/break_check.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/components/status_reporter.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/plain_rtf_converter.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/build_variable_values.h"
#include "project/build_variables.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1VessaroSGML";

}  // namespace

void ConvertTopicFiles(TqsHelp_SGMLHelpSource& converter, IQ4XStrings& sources, IQ4XStrings& targets,
                       IQ4RTOC& topicStructure, IQ4XStrings& helpCompilerFiles, IQ4XStatusReporter& reporter,
                       IQ4RBuildProcess_TaskForOutput* task) {
    // The loop reads both lists with one index, so a shorter target list would be read past its
    // end.
    QS_ASSERT(sources.GetCount() == targets.GetCount(), kUnit);
    reporter.SetMax(sources.GetCount());
    for (int i = 0; i < sources.GetCount(); ++i) {
        ProcessMessagesAndCheckBreak();
        const std::string source = sources.GetString(i);
        const std::string target = targets.GetString(i);
        reporter.SetPosition(i);
        reporter.SetStatusText(reporter.WantsShortTexts() ? AbbreviatePath(target, true, true) : target);
        // Raised before the test for unreadable files: a skipped file adds to the maximum but not
        // to the progress, so the task ends short by one for each.
        if (task) task->IncProgressMax();
        // Reported when the topic structure was built: no RTF file, and the
        // task shows the file as not done.
        if (topicStructure.IsUnreadableTopicFile(source)) continue;
        // Set before the conversion because the converter looks up topics of this file in it, for
        // example for the related-topics button.
        converter.SetCurrentTopicFile(topicStructure.FindTopicFileByFullName(source));
        try {
            converter.ConvertFile(source, target);
        } catch (...) {
            // Cleared on failure too, so the converter does not keep the entry of a file that is
            // no longer being converted.
            converter.SetCurrentTopicFile(nullptr);
            throw;
        }
        converter.SetCurrentTopicFile(nullptr);
        if (task) task->StepProgress();
        // Reached only when ConvertFile returned, so a file that failed is not handed to the help
        // compiler.
        helpCompilerFiles.Add(target);
        converter.ResetForNextFile();
    }
}

void ConvertHelpSourceFilesToRTF(IQ4RBuildProcess_ExecuteTaskArgs* args,
                                 IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator,
                                 IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator, IQ4XStrings* sources,
                                 IQ4XStrings* targets, bool plainRTF) {
    QS_ASSERT(args, kUnit);
    QS_ASSERT(symbolLinkTranslator, kUnit);
    QS_ASSERT(sources && targets, kUnit);
    // With plainRTF the constructor itself ends the step, before anything below is set up.
    const IntfPtr<TqsHelp_SGMLHelpSource> converter(plainRTF ? new TqsHelp_ToPlainRTFConverter
                                                             : new TqsHelp_SGMLHelpSource);
    converter->SetLinkTranslators(std::move(combinedLinkTranslator), std::move(symbolLinkTranslator));
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args->GetVariables();
    QS_ASSERT(variables, kUnit);
    // May be null; EP_Img then uses the picture's name as it stands.
    converter->SetImageHandler(FindVariableAs<IQ4RImageHandler>(*variables, "ImageHandler"));
    const IntfPtr<IQ4XStrings> helpCompilerFiles =
        FindVariableAs<IQ4XStrings>(*variables, "HelpCompilerTextSourceFiles");
    QS_ASSERT(helpCompilerFiles, kUnit);
    const IntfPtr<IQ4RTOC> topicStructure = FindVariableAs<IQ4RTOC>(*variables, "TopicStructure");
    QS_ASSERT(topicStructure, kUnit);
    IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    // The loop takes the reporter by reference, so a missing one is replaced by a silent one.
    if (!reporter) reporter = IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter);
    ConvertTopicFiles(*converter, *sources, *targets, *topicStructure, *helpCompilerFiles, *reporter,
                      args->GetCurrentTask().get());
}

}  // namespace vessaro
