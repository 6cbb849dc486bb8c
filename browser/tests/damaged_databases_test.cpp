/*
 * Checks that the main window refuses damaged database files with a single message that names the
 * cause, and keeps the library that was open. A table of damages pairs a function that puts the
 * bad file on disk with the text the user must see. The test opens a good library through the
 * window model, tries the damaged file next, and compares the messages, list counts and symbol
 * table with those from before. Since the headless host is shared by the cases and collects its
 * messages, only those added by the failed opening are looked at.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/main_window_model.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/host/ui_host.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace {

struct Damage {
    const char* name;
    // Gets a path where nothing exists yet and has to create the damaged thing there, which need
    // not be a regular file.
    std::function<void(const std::string& file)> make;
    std::string reason;  // what the one text shown says
    bool versionMessage = false;  // shown on its own, not in the failure box
};

const std::string kOld = "This program tried to attach to an old version of database (Vessaro Runtime Database).";
const std::string kTooNew =
    "This program tried to attach to a \"too new\" version of database (Vessaro Runtime Database).";
const std::string kNoStorage = "but this file was not a storage file, but exists as a \"normal\" file.";

// A stored string is one length byte followed by its characters, here 3 and "Lib". The escape ends
// at L because L is no hex digit; a name beginning with A to F would be swallowed into the number.
const std::string kName = "\x03Lib";

std::vector<Damage> Damages() {
    // The raw databases get one step further each time: the name, then the count of units, then a
    // unit's name. Version 7 is the accepted one, so 6 is too old and 8 too new. A count of 90000
    // stays below the limit of 100000 and fails only when the data runs out, while 0x7FFFFFFF is
    // refused by the limit itself. The length bytes C8 and F0 are 200 and 240, with only three
    // characters behind them.
    return {
        {"empty", [](const std::string& file) { WriteBytes(file, ""); }, kNoStorage},
        {"plain text", [](const std::string& file) { WriteBytes(file, "unit Notes;\r\ninterface\r\n"); }, kNoStorage},
        {"a directory", [](const std::string& file) { std::filesystem::create_directory(file); },
         "Damaged.Q4R is a folder, not a run-time database file."},
        {"a FIFO", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "It is a FIFO, not a regular file."},
        {"truncated",
         [](const std::string& file) {
             // A whole library is written first and cut to half its bytes, so the file begins like
             // a real one and breaks off.
             WriteSmallLibrary(file);
             const std::string bytes = ReadBytes(file);
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         },
         "The docfile has been corrupted."},
        {"no symbol table", [](const std::string& file) { WriteRawDatabase(file, 7, ""); },
         "_symboltable could not be found."},
        {"version 6", [](const std::string& file) { WriteRawDatabase(file, 6, kName + Int32(0)); }, kOld, true},
        {"version 8", [](const std::string& file) { WriteRawDatabase(file, 8, kName + Int32(0)); }, kTooNew, true},
        {"a count beyond the limit",
         [](const std::string& file) { WriteRawDatabase(file, 7, kName + Int32(0x7FFFFFFF)); },
         "Due to safety precautions, the Persistent Objects System has an internal limit of 100000."},
        {"a count beyond the data", [](const std::string& file) { WriteRawDatabase(file, 7, kName + Int32(90000)); },
         "Should read 1 bytes, but 0 was read."},
        {"a negative count", [](const std::string& file) { WriteRawDatabase(file, 7, kName + Int32(-1)); },
         "The stored data is damaged: a list count of -1 was read."},
        {"a length beyond the data", [](const std::string& file) { WriteRawDatabase(file, 7, std::string("\xC8Lib")); },
         "The stored data is damaged: a string length of 200 was read, but the data holds only 3 bytes more."},
        {"a unit name beyond the data",
         [](const std::string& file) { WriteRawDatabase(file, 7, kName + Int32(1) + "\xF0Uni"); },
         "The stored data is damaged: a string length of 240 was read, but the data holds only 3 bytes more."},
    };
}

}  // namespace

TEST(DamagedDatabases, EachIsRefusedWithOneMessageSayingWhatWasWrong) {
    HeadlessHost().SetOutput(nullptr);
    for (const Damage& damage : Damages()) {
        ScratchDirectory scratch;
        const std::string file = scratch.File("Damaged.Q4R");
        damage.make(file);
        // The settings live in a registry inside the scratch directory, so the cases do not share
        // any.
        TqsRegistryStore store(scratch.File("registry"));
        TVessaroBrowserSettings settings(store);
        TqsVessaroBrowser browser;
        TBrowserMainWindowModel model(browser, settings);
        // The library open before stays whole.
        WriteSmallLibrary(scratch.File("Good.Q4R"));
        ASSERT_TRUE(model.Connect(scratch.File("Good.Q4R")));
        std::vector<int> counts;
        for (TBrowserList* list : model.Lists()) counts.push_back(list->Items().Count());
        // The host keeps its messages from case to case; this count marks where those of the
        // damaged file begin.
        const size_t before = HeadlessHost().Shown().size();
        EXPECT_FALSE(model.Connect(file)) << damage.name;
        const std::vector<std::string> shown(HeadlessHost().Shown().begin() + static_cast<long>(before),
                                             HeadlessHost().Shown().end());
        // Stops here if the number is wrong, because the checks below read shown[0].
        ASSERT_EQ(shown.size(), 1u) << damage.name;
        const std::string expectedStart = damage.versionMessage ? damage.reason : kOpeningFailedText;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the text. A version message stands alone; the others
        // begin with the general failure text and hold the reason further on.
        EXPECT_EQ(shown[0].rfind(expectedStart, 0), 0u) << damage.name << ":\n" << shown[0];
        EXPECT_NE(shown[0].find(damage.reason), std::string::npos) << damage.name << ":\n" << shown[0];
        std::vector<int> countsAfter;
        for (TBrowserList* list : model.Lists()) countsAfter.push_back(list->Items().Count());
        // Equal counts show that no list was emptied or refilled by the attempt.
        EXPECT_EQ(countsAfter, counts) << damage.name;
        ASSERT_NE(browser.GetSymbolTable(), nullptr) << damage.name;
        EXPECT_EQ(browser.GetSymbolTable()->UnitCount(), 2) << damage.name;
    }
}
