#pragma once
// What the converter tests share: a scratch directory for topic and RTF
// files, a silent user-interface host, a logger that keeps its entries, and
// a converter with link translators that link every symbol but those named
// "Hidden...".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/topics/link_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::testing_support {

class EntryRecorder : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        entries.push_back({kind, text});
    }
    bool Has(LogEntryKind kind, const std::string& text) const {
        for (const auto& entry : entries)
            if (entry.first == kind && entry.second == text) return true;
        return false;
    }
    std::vector<std::pair<LogEntryKind, std::string>> entries;
};

// Links a symbol to "IDH_" + its simple name, but not one named "Hidden...".
class FakeLinks : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        const std::string& name = symbol.GetSimpleName();
        return name.rfind("Hidden", 0) == 0 ? std::string() : "IDH_" + name;
    }
};

// The start of every converted file with the standard tables, and its end
// without popup topics.
inline const std::string kRTFStart =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss Wingdings;}{\\f2\\fswiss Courier New;}"
    "{\\f3\\fswiss MS Sans Serif;}}{\\colortbl\\red0\\green196\\blue0;\\red0\\green196\\blue0;"
    "\\red196\\green0\\blue0;}\\sa50\\sb50{\\f3\\fs20";
inline const std::string kRTFEnd = "}}{\\f3\\fs20}";

struct RTFConverterTest : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    EntryRecorder log;
    LoggerScope logging{log};
    IntfPtr<IVessaro_SymbolLinkTranslator> symbols{new TVessaro_StandardSymbolLinkTranslator};
    IntfPtr<IVessaro_CombinedLinkTranslator> links{new FakeLinks};
    IntfPtr<TqsHelp_SGMLHelpSource> converter{new TqsHelp_SGMLHelpSource};

    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        RegisterMarkupParser();
        converter->SetLinkTranslators(links, symbols);
    }
    void TearDown() override { SetUIHost(nullptr); }

    std::string WriteTopics(const std::string& name, const std::string& body) {
        return scratch.Write(name + ".topics", "<QSHelpSource>" + body + "</QSHelpSource>");
    }
    // The RTF file a help-source document of that body becomes.
    std::string Convert(const std::string& body, const std::string& name = "T") {
        converter->ConvertFile(WriteTopics(name, body), scratch.File(name + ".rtf"));
        converter->ResetForNextFile();
        return ReadFileBytes(scratch.File(name + ".rtf"));
    }
    // What the content of <Topic ID="T"> becomes, between the topic's
    // opening and its closing "\par\page"; the file's tables and end are
    // checked on the way.
    std::string TopicBody(const std::string& content) {
        const std::string rtf = Convert("<Topic ID=\"T\">" + content + "</Topic>");
        const std::string open = "{\\f3\\fs20#{\\footnote # T}\\sa50\\sb50";
        const std::string close = "\\par\\page" + kRTFEnd;
        const std::size_t start = rtf.find(open);
        if (start == std::string::npos || rtf.size() < close.size() ||
            rtf.compare(rtf.size() - close.size(), close.size(), close) != 0)
            return "unexpected file: " + rtf;
        return rtf.substr(start + open.size(), rtf.size() - close.size() - start - open.size());
    }
};

}  // namespace vessaro::testing_support
