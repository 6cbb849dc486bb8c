/*
 * Converts a set of topic files to RTF files in one directory without a build around it. The
 * targets are worked out and checked first, then a topic structure is built from all the files,
 * and last the converter writes each file using that structure. One link translator and one symbol
 * translator serve both the structure and the converter, and the link translator in turn looks
 * topics up in the structure. The names of finished files are handed to the caller on success and
 * on failure alike.
 */
#include "output/rtfconvert/topic_files_to_rtf.h"

#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/rtf_conversion.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro {

namespace {

// Without a symbol table: a symbol links when the output holds its topic.
class TTopicsOfOutputLinkTranslator : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    // Keeps a reference to the topics, which must outlive the translator. They may still be empty
    // at this point, as they are looked up at each call.
    TTopicsOfOutputLinkTranslator(IntfPtr<IVessaro_SymbolLinkTranslator> symbols, IVessaro_HelpFileInfo& topics)
        : symbols_(std::move(symbols)), topics_(topics) {}

    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        // An empty result means no link. For TFoo the id is IDH_Class_TFoo, returned if the topics
        // hold it; an empty id is never looked up.
        std::string id = symbols_->SymbolToTopicID(symbol);
        return !id.empty() && topics_.HasTopic(id) ? id : std::string();
    }

private:
    IntfPtr<IVessaro_SymbolLinkTranslator> symbols_;
    IVessaro_HelpFileInfo& topics_;
};

// Every RTF file once, compared ignoring case as the help compiler's file
// system does.
void CheckTargets(const TRTFDirectoryConversion& request, IQ4XStrings& targets) {
    if (request.TopicFiles.empty()) throw Exception("No topic file to convert to RTF");
    std::set<std::string> seen;
    for (const std::string& file : request.TopicFiles) {
        // The set holds the upper-case form for comparing, while the list and the message keep the
        // name as spelled. Targets are added in the order of the topic files, which pairs each
        // with its source by position.
        const std::string target = RTFFileNameFor(request.OutputDirectory, file);
        if (!seen.insert(AnsiUpperCase(target)).second)
            throw Exception("Two topic files would be written to the same RTF file: " + target);
        targets.Add(target);
    }
}

}  // namespace

std::string RTFFileNameFor(const std::string& outputDirectory, const std::string& topicFile) {
    // The topic file's own directory is dropped, so sub/SAME.topics becomes SAME.rtf directly in
    // the output directory. This is why files from different directories can collide.
    return JoinPath(outputDirectory, ExtractFileNameOnly(topicFile) + ".rtf");
}

void ConvertTopicFilesToRTFDirectory(const TRTFDirectoryConversion& request, std::vector<std::string>& written,
                                     IQ4XStatusReporter* reporter) {
    const IntfPtr<TQ4XStrings> sources(new TQ4XStrings);
    const IntfPtr<TQ4XStrings> targets(new TQ4XStrings);
    // Comes before everything else so that a refused request leaves the disk and the caller's list
    // untouched.
    CheckTargets(request, *targets);
    for (const std::string& file : request.TopicFiles) sources->Add(file);

    IntfPtr<IQ4XStatusReporter> status(reporter);
    // The reporter is dereferenced below, so a null one is replaced by a silent one.
    if (!status) status = IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter);
    // Declared before the translators and the converter, and so destroyed after them, because the
    // link translator refers to it.
    TQ4RTOC topicStructure;
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols(new TVessaro_StandardSymbolLinkTranslator);
    IntfPtr<IVessaro_CombinedLinkTranslator> links;
    if (request.SymbolTable)
        links = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
            symbols, IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_WinHelp_HyperLinkTranslator),
            request.SymbolTable, IntfPtr<IVessaro_HelpFileInfo>(&topicStructure)));
    else
        links = IntfPtr<IVessaro_CombinedLinkTranslator>(new TTopicsOfOutputLinkTranslator(symbols, topicStructure));
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    // The links already refer to this structure while it is being filled. The first file names the
    // help file: Master.topics gives Master.hlp.
    topicStructure.BuildTopicStructure(true, ExtractFileNameOnly(request.TopicFiles.front()) + ".hlp",
                                       request.TopicFiles, categories.get(), *status, nullptr, links.get(),
                                       symbols.get());

    const IntfPtr<TqsHelp_SGMLHelpSource> converter(new TqsHelp_SGMLHelpSource);
    converter->SetLinkTranslators(links, symbols);
    converter->SetImageHandler(request.ImageHandler);
    const IntfPtr<TQ4XStrings> done(new TQ4XStrings);
    done->SetCaseSensitive(true);
    // Appends to the caller's list and does not clear it, so earlier entries stay in front.
    const auto report = [&] {
        for (int i = 0; i < done->GetCount(); ++i) written.push_back(done->GetString(i));
    };
    try {
        ConvertTopicFiles(*converter, *sources, *targets, topicStructure, *done, *status, nullptr);
    } catch (...) {
        // Files finished before the failure are still reported, then the same exception goes on to
        // the caller.
        report();
        throw;
    }
    report();
}

}  // namespace vessaro
