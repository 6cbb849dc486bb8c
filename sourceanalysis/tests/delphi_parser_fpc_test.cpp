// Robustness of the parser over real Pascal: the unit files of the Free
// Pascal sources are parsed into the model, with doc comments and
// implementation, without a crash or a hang. Files written in Delphi mode
// are Object Pascal as this parser knows it: the units among them that fail
// are counted and held under a ceiling that may only go down.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/quiet_parse_settings.h"
#include "sourceanalysis/tests/fpc_corpus_support.h"

using namespace vessaro;

namespace {

// Delphi-mode units of the default sample (every 5th file) that give no
// unit. Lower it when the parser improves; never raise it. (It rose once,
// from 14, when text the parser cannot read became an error instead of the
// silent end of the interface: shlwapi.pp had been counted as parsed while
// everything after its first unreadable declaration was dropped.)
constexpr int kDelphiModeFailureCeiling = 15;

bool IsDelphiMode(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return fpc_corpus::HasDelphiModeDirective(text.str());
}

struct Outcome {
    bool unit = false;
    bool failed = false;  // an error was reported or an exception passed
};

Outcome Parse(const std::string& fileName, const TStringList& defines) {
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    IntfPtr<IqsDelphiParserSettings> settings = QuietDocParseSettings(&defines, messages);
    IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
    Outcome outcome;
    try {
        std::unique_ptr<TOPascal_Unit> unit = parser->ParseUnit(fileName, settings);
        outcome.unit = unit != nullptr;
        outcome.failed = !unit && messages->ErrorCount() > 0;
    } catch (const Exception&) {
        outcome.failed = true;
    }
    return outcome;
}

TEST(DelphiModeDirective, IsFoundInAnyCaseWithAnyWhiteSpace) {
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"{$mode delphi}", true},
        {"{$MODE DELPHI}", true},
        {"{$Mode\tDelphi }", true},
        {"unit A;\r\n{$mode\r\n  delphi\n\v\f}\r\ninterface", true},
        {"{$mode objfpc}{$H+} {$mode delphi}", true},
        {"{${$mode delphi}", true},
        {"", false},
        {"{$mode objfpc}", false},
        {"{$modedelphi}", false},
        {"{$mode delphiunicode}", false},
        {"{$mode delphi x}", false},
        {"{$ mode delphi}", false},
        {"{mode delphi}", false},
        {"(*$mode delphi*)", false},
        {"{$mode delphi", false},
        {"{$mode delph", false},
        {"{$mode ", false},
        {"{$", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fpc_corpus::HasDelphiModeDirective(c.text), c.found) << c.text;
}

TEST(FreePascalCorpusParsing, UnitsParseAndDelphiModeFailuresStayUnderTheCeiling) {
    const std::string root = fpc_corpus::CorpusDirectory();
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << root << " is absent (Debian package fpc-source-3.2.2)";
    const std::vector<std::string> files = fpc_corpus::FilesWithExtensions(root, {".pas", ".pp"});
    ASSERT_FALSE(files.empty()) << root;
    TStringList defines;
    fpc_corpus::AddCorpusDefines(defines);

    const size_t step = fpc_corpus::SampleStep();
    const auto started = std::chrono::steady_clock::now();
    int parsed = 0;
    int delphiMode = 0;
    std::vector<std::string> delphiModeFailures;
    for (size_t i = 0; i < files.size(); i += step) {
        const Outcome outcome = Parse(files[i], defines);
        parsed += outcome.unit ? 1 : 0;
        if (!IsDelphiMode(files[i])) continue;
        ++delphiMode;
        if (outcome.failed) delphiModeFailures.push_back(files[i]);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::cout << "Free Pascal corpus: " << parsed << " units parsed; Delphi mode: " << delphiMode << " files, "
              << delphiModeFailures.size() << " failed; " << seconds.count() << " s\n";
    if (step == 5) {
        EXPECT_LE(static_cast<int>(delphiModeFailures.size()), kDelphiModeFailureCeiling)
            << "first failing file: " << (delphiModeFailures.empty() ? "" : delphiModeFailures.front());
    }
}

}  // namespace
