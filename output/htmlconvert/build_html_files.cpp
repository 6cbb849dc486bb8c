#include "output/htmlconvert/build_html_files.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/huge_page_heap.h"
#include "foundation/base/kept_threads.h"
#include "foundation/base/serial_worker.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/background_file_writer.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/generated_file_in_pieces.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/page_hand_over.h"
#include "output/htmlconvert/page_memo.h"
#include "output/htmlconvert/page_memo_ahead.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/htmlconvert/parallel_html_conversion.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/link_translators.h"
#include "output/topics/topic_id_clashes.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/tasks/jobs_beside_the_build.h"
#include "project/build_variable_values.h"
#include "project/build_variables.h"
#include "project/output_format_info.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_HTMLHelp";

template <class I>
IntfPtr<I> InstanceOf(const IntfPtr<IQ4XComponent>& component) {
    QS_ASSERT(component, kUnit);
    const IntfPtr<IInterface> instance = component->GetActiveInstance();
    return Supports<I>(instance.get());
}

std::string PageMemoFileOf(IQ4ROutputEngineSettings& settings) {
    return settings.GetOutputCacheDirectory() + "PageMemo.txt";
}

}  // namespace

void BuildHTMLFiles(IQ4RBuildProcess_ExecuteTaskArgs* args, IVessaro_HelpFileInfo* includedTopicIDs,
                    const std::vector<std::string>& topicFiles, const TL1OPascalSymbolTable* symbolTable) {
    QS_ASSERT(args && includedTopicIDs, kUnit);
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask();
    QS_ASSERT(task && task->GetOutput(), kUnit);
    const IntfPtr<IQ4ROutput> output = task->GetOutput();
    const IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
    const IntfPtr<IQ4ROutputEngineSettings_HTMLOutput> html =
        Supports<IQ4ROutputEngineSettings_HTMLOutput>(settings.get());
    if (!html) throw Exception("Output engine needs to support IQ4ROutputEngineSettings_HTMLOutput");
    const std::string directory = html->GetHTMLDirectory();
    QS_ASSERT(!directory.empty(), kUnit);

    // The last build's page memo, read on a thread of its own from an
    // earlier step on (StartReadingPageMemoAhead), or from here on while
    // this one makes the builder and the digests (kept when its digest is
    // this build's, or its frame is).
    IQ4RBuildProcess_Variables& variables = *args->GetVariables();
    const IntfPtr<IQ4RTOC> toc = FindVariableAs<IQ4RTOC>(variables, "TopicStructure");
    const std::string memoFile = PageMemoFileOf(*settings);
    // Without a topic structure no page is kept, and no memo read.
    const bool memoMayStand = toc && LastBuildOutputsStand();
    std::unique_ptr<PageMemoReading> reading;
    if (memoMayStand)
        reading = std::make_unique<PageMemoReading>(memoFile);
    else
        DropPageMemoReadAhead();

    const IntfPtr<IQ4RImageHandler> imageHandler = FindVariableAs<IQ4RImageHandler>(variables, "ImageHandler");
    // A builder of the output's kind with its page templates; one for each
    // work thread too.
    auto makeBuilder = [&]() {
        std::unique_ptr<TqsHTMLBuilder> builder;
        const std::int32_t kind = output->GetEngineKind();
        if (kind == kEngineKindPlainHTML)
            builder = std::make_unique<TqsPlainHTMLBuilder>(output->GetElementStylesTemplateFileName());
        else if (kind == kEngineKindHTMLHelp)
            builder = std::make_unique<TqsHTMLHelpBuilder>(output->GetElementStylesTemplateFileName());
        QS_ASSERT(builder, kUnit);
        TqsTemplatoEngine_HTMLConvertHelper& templates = builder->PageTemplates();
        templates.PreparePageTemplates(output->GetPageDefTemplateFileName());
        templates.Settings().BGColorTop = html->GetBGColorTop();
        templates.Settings().BGColorBody = html->GetBGColorBody();
        builder->SetImageHandler(imageHandler);
        return builder;
    };
    std::unique_ptr<TqsHTMLBuilder> builder = makeBuilder();

    const IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks =
        InstanceOf<IVessaro_HyperLinkTranslator>(settings->GetHyperlinkTranslator());
    const IntfPtr<IQ4XSimpleNamedValue> clashes = variables.FindVariable("TopicIDClashes");
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols =
        WithUnitQualifiedIDs(InstanceOf<IVessaro_SymbolLinkTranslator>(settings->GetSymbolLinkTranslator()),
                             clashes ? dynamic_cast<TqsTopicIDClashes*>(clashes->GetObject()) : nullptr);
    QS_ASSERT(hyperlinks && symbols, kUnit);

    THTMLConversion conversion;
    conversion.TopicFiles = topicFiles;
    conversion.OutputDirectory = directory;
    conversion.LinkTranslator = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
        symbols, hyperlinks, symbolTable, IntfPtr<IVessaro_HelpFileInfo>(includedTopicIDs)));
    conversion.TopicStructure = toc.get();
    std::vector<std::string> saved;
    conversion.HelpCompilerTextSourceFiles = &saved;
    // The pages are written while the next ones are made, and are all on
    // the disk when the step ends (its failure is the step's failure).
    // Creating thousands of files is the kernel's work, which one thread
    // could not keep up with; the converting threads outrun it. A third
    // and fourth writer only waited on the others (the files share a
    // folder, whose lock each creation takes): with eight threads the step
    // was no faster with four writers than with two.
    BackgroundFileWriter pages(64u << 20, 512, std::clamp(WorkThreadCount() / 2, 1, 2));
    conversion.PageWriter = &pages;
    // The pages of a topic file that stands as the last build converted it
    // stand too, when nothing the pages take from the rest of the output
    // changed and the last build left every output as it stands; or, when
    // the topics or symbols changed but the topic files are the same, when
    // every question its pages asked gets the answer it got.
    const std::string digest = toc ? ConversionDigest(*toc, symbolTable, output->GetEngineKind(), directory) : "";
    PageMemoUse memo;
    memo.next.digest = digest;
    if (!digest.empty()) memo.next.frame = ConversionFrameDigest(*toc, output->GetEngineKind(), directory);
    PageMemoRead read;
    if (reading) read = reading->Take();
    std::optional<PageMemo>& previous = read.memo;
    const bool memoOfThisForm = read.ofThisForm;
    if (!digest.empty() && memoMayStand) {
        // Told to the build's log here, as if read on this thread.
        NoteBuildFile(BuildFileUse::Read, memoFile);
        if (!previous && memoOfThisForm)
            Logger().LogUserWarning("The page memo " + memoFile + " cannot be read; every page is made again.");
        if (previous && previous->digest == digest) {
            memo.previous = &*previous;
        } else if (previous && !previous->frame.empty() && previous->frame == memo.next.frame) {
            memo.previous = &*previous;
            memo.askAgain = true;
        }
    }
    // The pages handed to the writer and told to the build's log on a
    // thread of its own, which the memo's making need not wait for.
    PageHandOver handOver(4 * WorkThreadCount());
    ConvertTopicFilesInParallel(*builder, conversion, imageHandler.get(), makeBuilder,
                                digest.empty() ? nullptr : &memo, &handOver);
    // What the converting threads freed stayed in their arenas, which the
    // rest of the build would not use again: what is freed at a heap's top
    // from here on to the next step goes back to the kernel (while the last
    // pages are written and the memo is made), with what was freed before
    // below it in the same heap; the rest of that stays.
    GiveBackFreedHeapMemoryUntilNextStep();
    // Written beside its place while the last pages are written, a piece at
    // a time (its text, some 20 MB for 650 units, never stands whole beside
    // the memo), and put in place after them: a build stopped before leaves
    // the memo before, which no record vouches for.
    DropUnaskedQuestions(memo.next);
    GeneratedFileInPieces memoWritten(memoFile);
    WritePageMemoText(memo.next, [&memoWritten](std::string_view piece) { memoWritten.Write(piece); });
    // The reading goes on a thread of its own while the pages are written:
    // its thread may still be faulting in a room the text did not wait for.
    SerialWorker readingEnd;
    if (reading)
        readingEnd.Post([ended = std::make_shared<std::unique_ptr<PageMemoReading>>(std::move(reading))] {
            ended->reset();
        });
    handOver.Finish();
    // Its memos and tables (some hundred thousand blocks) are freed beside
    // while the last pages and the memo are written; so are the page memos,
    // the one made and the one read (as many blocks again), which the pages
    // handed over read until here.
    KeptThreadJobs builderFreed;
    FreeBeside(builderFreed, std::move(builder));
    FreeBeside(builderFreed, std::move(memo));
    FreeBeside(builderFreed, std::move(read));
    pages.Finish();
    // The memo before (some 20 MB) goes beside the rest of the build:
    // removing it waits for its blocks to be freed.
    if (std::string replaced = memoWritten.CommitKeepingReplaced(); !replaced.empty())
        RunBesideTheBuild([replaced = std::move(replaced)] { ::unlink(replaced.c_str()); });
    if (const IntfPtr<IQ4XStrings> sources = FindVariableAs<IQ4XStrings>(variables, "HelpCompilerTextSourceFiles"))
        for (const std::string& file : saved) sources->Add(file);
}

void StartReadingPageMemoAhead(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    if (!args || WorkThreadCount() <= 1 || !LastBuildOutputsStand()) return;
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask();
    const IntfPtr<IQ4ROutput> output = task ? task->GetOutput() : nullptr;
    const IntfPtr<IQ4ROutputEngineSettings> settings = output ? output->GetEngineSettings() : nullptr;
    if (!settings || !Supports<IQ4ROutputEngineSettings_HTMLOutput>(settings.get())) return;
    StartReadingPageMemoAhead(PageMemoFileOf(*settings));
}

}  // namespace vessaro
