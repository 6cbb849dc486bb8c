#pragma once
// Fixtures of the HTML builder tests: topic files in a scratch directory,
// the topic structure built from them, small page and style templates that
// mark where each section runs, and a run of a builder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::testing_support {

// Symbols link to "IDH_" + their name + ".htm"; names starting with
// "Hidden" have no link.
class PageLinks : public TInterfacedObject,
                  public IVessaro_SymbolLinkTranslator,
                  public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override { return "IDH_" + symbol.GetSimpleName(); }
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        const std::string& name = symbol.GetSimpleName();
        return name.rfind("Hidden", 0) == 0 ? std::string() : "IDH_" + name + ".htm";
    }
};

class RecordedWarnings : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

inline const char* const kMarkerPageTemplate =
    "<Template Name=\"HTMLHeader_BeforeTitle\">[H:</Template>"
    "<Template Name=\"HTMLHeader_AfterTitle\">:H]</Template>"
    "<Template Name=\"HTMLFooter\">[F]</Template>"
    "<Template Name=\"HTMLHelpFooter\">[HF]</Template>"
    "<Template Name=\"NonScrollingRegion_Begin\">[N</Template>"
    "<Template Name=\"NonScrollingRegion_End\">N]</Template>";

inline const char* const kMarkerStyles =
    "<Template Name=\"Note\">[[%Note.Caption%]:[%Note.Content%]]</Template>"
    "<Template Name=\"Tip\">[[%Tip.Caption%]:[%Tip.Content%]]</Template>"
    "<Template Name=\"Warning\">[[%Warning.Caption%]:[%Warning.Content%]]</Template>";

class HTMLConversionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMarkupParser();
        pageTemplate = directory.Write("page.tpl", kMarkerPageTemplate);
        styles = directory.Write("styles.tpl", kMarkerStyles);
        output = directory.File("out");
        std::filesystem::create_directories(output);
    }

    // A topic file of that name holding the body.
    std::string Topics(const std::string& name, const std::string& body) {
        return directory.Write(name, "<QSHelpSource>" + body + "</QSHelpSource>");
    }

    // Builds the structure of the files and converts them; returns the
    // names of the pages saved.
    std::vector<std::string> Convert(bool htmlHelp, const std::vector<std::string>& files) {
        LoggerScope scope(warnings);
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        toc = std::make_unique<TQ4RTOC>();
        toc->BuildTopicStructure(true, "", files, categories.get(), *reporter, nullptr, links.get(), links.get());
        std::unique_ptr<TqsHTMLBuilder> builder;
        if (htmlHelp)
            builder = std::make_unique<TqsHTMLHelpBuilder>(styles);
        else
            builder = std::make_unique<TqsPlainHTMLBuilder>(styles);
        builder->PageTemplates().PreparePageTemplates(pageTemplate);
        THTMLConversion conversion;
        conversion.TopicFiles = files;
        conversion.TopicStructure = toc.get();
        conversion.OutputDirectory = output;
        conversion.LinkTranslator = links;
        helpSources.clear();
        conversion.HelpCompilerTextSourceFiles = &helpSources;
        builder->ConvertTopicFiles(conversion);
        std::vector<std::string> names;
        for (const std::string& path : builder->SavedFiles())
            names.push_back(std::filesystem::path(path).filename().string());
        return names;
    }

    std::string Page(const std::string& name) { return directory.Read("out/" + name); }

    ScratchDirectory directory;
    std::string pageTemplate, styles, output;
    // HTML Help: the files the help project is to list.
    std::vector<std::string> helpSources;
    RecordedWarnings warnings;
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<PageLinks> links{new PageLinks};
    std::unique_ptr<TQ4RTOC> toc;
};

}  // namespace vessaro::testing_support
