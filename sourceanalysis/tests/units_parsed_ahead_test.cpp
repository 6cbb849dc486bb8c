// Units parsed ahead: a quiet parse is handed over with its log calls, a
// parse that reported is not, one never started is left to the caller, and
// the files every parse read reach the caller's build-file log.

#include "sourceanalysis/units/units_parsed_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/files/build_file_log.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"

using namespace vessaro;

namespace {

class NoteList final : public BuildFileLog {
public:
    void Note(BuildFileUse, std::string_view path) override { paths.emplace_back(path); }
    bool Has(const std::string& path) const { return std::find(paths.begin(), paths.end(), path) != paths.end(); }
    std::vector<std::string> paths;
};

IntfPtr<IqsDelphiParserSettings> NewSettings() {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    settings->SetShowMessages(false);
    return settings;
}

class UnitsParsedAheadTest : public ::testing::Test {
protected:
    // Settings for the threads that count the parses started: once a parse
    // has started, Take waits for it rather than leaving it to the caller.
    std::function<IntfPtr<IqsDelphiParserSettings>()> CountingSettings() {
        return [this] {
            ++started_;
            return NewSettings();
        };
    }
    // False when fewer started within ten seconds.
    bool WaitUntilStarted(int parses) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started_ < parses && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return started_ >= parses;
    }
    std::atomic<int> started_{0};
    std::string Unit(const std::string& name, const std::string& text) {
        scratch_.Write(name, text);
        return scratch_.File(name);
    }
    testing_support::ScratchDirectory scratch_;
};

TEST_F(UnitsParsedAheadTest, AQuietParseIsHandedOverAndAParseThatReportedIsNot) {
    const std::string clean = Unit("Clean.pas", "unit Clean;\ninterface\nprocedure P;\nimplementation\nend.\n");
    const std::string broken = Unit("Broken.pas", "unit Broken;\ninterface\nuses A B;\nimplementation\nend.\n");
    const std::string missing = scratch_.File("Missing.pas");
    NoteList notes;
    const BuildFileLogScope noting(notes);
    UnitsParsedAhead ahead({clean, broken, missing}, 2, CountingSettings());
    ASSERT_TRUE(WaitUntilStarted(3));
    std::optional<UnitsParsedAhead::Parse> parse = ahead.Take(clean);
    ASSERT_TRUE(parse);
    ASSERT_TRUE(parse->unit);
    EXPECT_EQ(parse->unit->Name, "Clean");
    EXPECT_TRUE(parse->quiet);
    EXPECT_TRUE(parse->stampBefore);
    ASSERT_TRUE(parse->log);
    EXPECT_FALSE(parse->log->Empty());  // the parser's own log tasks
    // Taken once only.
    EXPECT_FALSE(ahead.Take(clean));
    EXPECT_FALSE(ahead.Take(broken));
    EXPECT_FALSE(ahead.Take(missing));
    EXPECT_FALSE(ahead.Take(scratch_.File("Other.pas")));
    EXPECT_TRUE(notes.Has(clean));
    EXPECT_TRUE(notes.Has(broken));
}

TEST_F(UnitsParsedAheadTest, AFileNoThreadStartedIsLeftToTheCaller) {
    const std::string clean = Unit("Clean.pas", "unit Clean;\ninterface\nimplementation\nend.\n");
    NoteList notes;
    const BuildFileLogScope noting(notes);
    {
        UnitsParsedAhead ahead({clean}, 0, NewSettings);
        EXPECT_FALSE(ahead.Take(clean));
    }
    EXPECT_TRUE(notes.paths.empty());
}

TEST_F(UnitsParsedAheadTest, WhatAParseNobodyTookReadIsToldAtTheEnd) {
    const std::string first = Unit("First.pas", "unit First;\ninterface\nimplementation\nend.\n");
    const std::string second = Unit("Second.pas", "unit Second;\ninterface\nimplementation\nend.\n");
    NoteList notes;
    const BuildFileLogScope noting(notes);
    {
        // One thread parses in order: once the second is done, so is the
        // first, which nobody takes.
        UnitsParsedAhead ahead({first, second}, 1, CountingSettings());
        ASSERT_TRUE(WaitUntilStarted(2));
        ASSERT_TRUE(ahead.Take(second));
        EXPECT_FALSE(notes.Has(first));
    }
    EXPECT_TRUE(notes.Has(first));
}

}  // namespace
