/*
 * Checks that a value meant for a single line comes back unchanged, or is refused with an
 * exception that names it and shows its breaks escaped.
 */
#include "foundation/base/line_values.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

TEST(LineValues, ALineBreakAnywhereIsRefusedWithItsName) {
    struct Case {
        std::string value;
        std::string message;  // empty: the value passes
    } cases[] = {
        {"Sample Library", ""},
        {"", ""},
        {"tab\there", ""},
        {"Sample\r\n[FILES]\r\n../../outside-secret.txt",
         "The property \"Title\" holds a line break: \"Sample\\r\\n[FILES]\\r\\n../../outside-secret.txt\"."},
        {"a\nb", "The property \"Title\" holds a line break: \"a\\nb\"."},
        {"a\r", "The property \"Title\" holds a line break: \"a\\r\"."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsLineBreak(c.value), !c.message.empty()) << c.value;
        try {
            EXPECT_EQ(OneLineValue(c.value, "The property \"Title\""), c.value);
            // Reached only if nothing was thrown, so a case that expects a message fails here when
            // the value slips through.
            EXPECT_EQ(c.message, "") << c.value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
}  // namespace vessaro
