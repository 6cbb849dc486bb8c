/*
 * Checks how the browser settings read the column width from a registry store and write it back.
 * Each test works on a store file in its own scratch directory, so no stored value carries over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/browser_settings.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

const std::string kSettings = "\\Software\\Orvikdata\\VessaroBrowser\\1.0\\Settings";

}  // namespace

// Nothing stored gives 150, while a stored value that is unusable (0, -40 or letters) gives 100.
// Text that holds a number is accepted.
TEST(BrowserSettings, TheColumnWidthIsReadWithItsDefaultAndFallback) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> number;
        std::optional<std::string> text;
        std::int32_t width;
    };
    for (const Case& c : {Case{"nothing stored", {}, {}, 150}, Case{"300", 300, {}, 300}, Case{"0", 0, {}, 100},
                          Case{"-40", -40, {}, 100}, Case{"text 250", {}, "250", 250},
                          Case{"letters", {}, "wide", 100}}) {
        ScratchDirectory scratch;
        TqsRegistryStore store(scratch.File("registry"));
        if (c.number) store.WriteInteger(kSettings, "ColumnWidth", *c.number);
        if (c.text) store.WriteString(kSettings, "ColumnWidth", *c.text);
        EXPECT_EQ(TVessaroBrowserSettings(store).ColumnWidth, c.width) << c.what;
    }
}

TEST(BrowserSettings, TheWidthIsWrittenBackWhenTheSettingsGo) {
    ScratchDirectory scratch;
    TqsRegistryStore store(scratch.File("registry"));
    {
        // The inner scope matters: the width reaches the store only when the settings object is
        // destroyed, so the read below must come after the closing brace.
        TVessaroBrowserSettings settings(store);
        settings.ColumnWidth = 320;
    }
    const std::optional<TqsRegistryValue> stored = store.ReadValue(kSettings, "ColumnWidth");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, TqsRegistryValueKind::Integer);
    EXPECT_EQ(stored->number, 320);
    EXPECT_EQ(TVessaroBrowserSettings(store).ColumnWidth, 320);
}
