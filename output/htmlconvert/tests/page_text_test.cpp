// Page text is saved as UTF-8: valid UTF-8 passes unchanged, any other byte
// is read as Windows-1252.

#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/scratch_directory.h"
#include "output/htmlconvert/html_values.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Runs each case through both PageTextToUTF8 and SavePageText and expects the same bytes from the
// returned string and the saved file.
TEST(PageText, ValidUTF8PassesAndOtherBytesAreReadAsWindows1252) {
    struct Case {
        std::string text, utf8;
    };
    // The choice is made sequence by sequence, not per text: a lone E9 between two valid pairs is
    // converted alone, and the cut-off E2 82 becomes two characters, C3 A2 and E2 80 9A.
    for (const Case& k : {Case{"", ""}, Case{"plain <b>text</b>", "plain <b>text</b>"},
                          Case{"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
                          Case{"caf\xE9 \x80!", "caf\xC3\xA9 \xE2\x82\xAC!"},
                          Case{"\xC3\xA9\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
                          Case{"end \xE2\x82", "end \xC3\xA2\xE2\x80\x9A"}}) {
        EXPECT_EQ(PageTextToUTF8(k.text), k.utf8) << k.text;
        ScratchDirectory dir;
        SavePageText(k.text, dir.File("page.html"));
        EXPECT_EQ(dir.Read("page.html"), k.utf8) << k.text;
    }
}

}  // namespace
