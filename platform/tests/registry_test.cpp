/*
 * Covers the registry classes and free functions that stand on top of the store. A registry object
 * has one open key, and its reads and writes go to that key, while the free functions take full
 * paths. Tests set up and check through RegistryStore() where they need to see what was really
 * stored. Expected errors are compared by their whole text, because that text is part of the
 * behaviour.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "platform/registry.h"
#include "registry_fixture.h"

using namespace vessaro;

namespace {

// The leading backslash makes the path count from the root, whichever key is open.
const char kMainForm[] = "\\Software\\Orvikdata\\Vessaro\\1.0\\MainForm";

// Turns an action's exception into its message. An action that raises nothing gives a text that
// matches no expected message, so the comparison fails visibly.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

using Registry = testing_support::RegistryFixture;

TEST_F(Registry, OpenKeyOrRaiseNamesTheKey) {
    TL1Registry registry;
    // The key appears in the message exactly as it was passed, leading backslash included.
    EXPECT_EQ(MessageOf([&] { registry.OpenKeyOrRaise(kMainForm, false); }),
              std::string("Unexpected error occurred in TL1Registry.OpenKey_E.\r\n\r\nCouldn't open key: ") +
                  kMainForm + "\r\n\r\nContact support if this message is completely unexpected!");
    // The doubled backslash makes the path invalid, so even permission to create does not help,
    // and the message says so.
    EXPECT_EQ(MessageOf([&] { registry.OpenKeyOrRaise("Software\\\\Bad", true); }),
              "Unexpected error occurred in TL1Registry.OpenKey_E.\r\n\r\nCouldn't open key: Software\\\\Bad, even "
              "though allowed to create!\r\n\r\nContact support if this message is completely unexpected!");
    registry.OpenKeyOrRaise(kMainForm, true);
    // CurrentPath gives the path without the leading backslash.
    EXPECT_EQ(registry.CurrentPath(), "Software\\Orvikdata\\Vessaro\\1.0\\MainForm");
}

TEST_F(Registry, DefaultsStandInForMissingValues) {
    TL1Registry registry;
    registry.OpenKeyOrRaise(kMainForm, true);
    EXPECT_EQ(registry.ReadStringDef("Caption", "none"), "none");
    EXPECT_TRUE(registry.ReadBoolDef("Maximized", true));
    EXPECT_EQ(registry.ReadIntegerDef("Left", -10000), -10000);

    // Empty text, false and 0 are real values. Once they are stored, the defaults below must no
    // longer be used.
    registry.WriteString("Caption", "");
    registry.WriteBool("Maximized", false);
    registry.WriteInteger("Left", 0);
    EXPECT_EQ(registry.ReadStringDef("Caption", "none"), "");
    EXPECT_FALSE(registry.ReadBoolDef("Maximized", true));
    EXPECT_EQ(registry.ReadIntegerDef("Left", -10000), 0);
    registry.WriteBool("Maximized", true);
    // Booleans are kept as integers, true as 1.
    EXPECT_EQ(RegistryStore().ReadValue(kMainForm, "Maximized")->number, 1);
}

TEST_F(Registry, ReadersRaiseForMissingIntegersAndOtherKinds) {
    TL0Registry registry;
    // No key has been opened yet, so there is nowhere to write and the call raises.
    EXPECT_EQ(MessageOf([&] { registry.WriteString("x", "y"); }), "Failed to set data for 'x'");
    registry.OpenKey("Software", true);
    registry.WriteInteger("Count", 3);
    registry.WriteString("Name", "n");
    // Missing values are treated differently by kind: a string reads as empty, an integer raises.
    EXPECT_EQ(registry.ReadString("Missing"), "");
    EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
    // A value of another kind raises; 3 is not turned into "3".
    EXPECT_EQ(MessageOf([&] { registry.ReadString("Count"); }), "Invalid data type for 'Count'");
    EXPECT_EQ(MessageOf([&] { registry.ReadBool("Name"); }), "Invalid data type for 'Name'");
}

TEST_F(Registry, KeysWithoutALeadingBackslashCountFromTheOpenKey) {
    TL0Registry registry;
    ASSERT_TRUE(registry.OpenKey("Software", true));
    // With Software open, this opens Software\Vessaro and not a Vessaro at the root.
    ASSERT_TRUE(registry.OpenKey("Vessaro", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vessaro");
    // Looks from the root although Software\Vessaro is open.
    EXPECT_TRUE(registry.KeyExists("\\software"));
    ASSERT_TRUE(registry.OpenKey("\\Other", true));
    EXPECT_EQ(registry.CurrentPath(), "Other");
    EXPECT_TRUE(RegistryKeyExists("Software\\Vessaro"));
    // The free function starts at the root even without a leading backslash, so the bare name is
    // not found.
    EXPECT_FALSE(RegistryKeyExists("Vessaro"));
}

TEST_F(Registry, OpenRegistryKeyGivesNothingForAMissingKey) {
    // A missing key gives null here, where OpenKeyOrRaise would raise.
    EXPECT_EQ(OpenRegistryKey(kMainForm, false), nullptr);
    EXPECT_FALSE(RegistryKeyExists(kMainForm));
    const std::unique_ptr<TL1Registry> created = OpenRegistryKey(kMainForm, true);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(RegistryKeyExists("Software\\Orvikdata\\Vessaro\\1.0\\MainForm\\"));
    // An invalid path also gives null, even when creating is allowed.
    EXPECT_EQ(OpenRegistryKey("A\\\\B", true), nullptr);
}

TEST_F(Registry, MoveRegistryStringValue) {
    // One move of a string value, with what should be left at both ends.
    struct Case {
        const char* value;  // nullptr: no source value
        bool deleteSource;
        const char* target;  // nullptr: not written
        bool sourceLeft;
    };
    // An empty source value is not copied, yet it is removed when deleteSource is set: the third
    // case ends with the value in neither place.
    const Case cases[] = {
        {"C:\\Help", true, "C:\\Help", false},
        {"C:\\Help", false, "C:\\Help", true},
        {"", true, nullptr, false},
        {nullptr, true, nullptr, false},
    };
    for (const Case& c : cases) {
        // The store outlives a single case, so both keys are cleared. Otherwise a target written
        // by the first case would still be there in the third.
        RegistryStore().DeleteKey("Old");
        RegistryStore().DeleteKey("New");
        // The source key exists in the fourth case too; only its value is missing.
        RegistryStore().CreateKey("Old");
        if (c.value) RegistryStore().WriteString("Old", "Dir", c.value);

        MoveRegistryStringValue("Old", "Dir", "New\\Paths", "HelpDir", c.deleteSource);

        const auto target = RegistryStore().ReadValue("New\\Paths", "HelpDir");
        EXPECT_EQ(target.has_value(), c.target != nullptr) << c.value;
        // Guards the dereference: where the presence is already wrong, the check above has
        // reported it.
        if (target && c.target) {
            EXPECT_EQ(target->text, c.target);
        }
        EXPECT_EQ(RegistryStore().ValueExists("Old", "Dir"), c.sourceLeft) << c.value;
    }
}

// Unlike an empty string, false is carried over. Only a missing source value leaves the target
// untouched.
TEST_F(Registry, MoveRegistryBoolValueCopiesFalseToo) {
    RegistryStore().WriteInteger("Old", "Flag", 0);
    MoveRegistryBoolValue("Old", "Flag", "New", "Flag2", true);
    EXPECT_EQ(RegistryStore().ReadValue("New", "Flag2")->number, 0);
    EXPECT_FALSE(RegistryStore().ValueExists("Old", "Flag"));
    MoveRegistryBoolValue("Missing", "Flag", "Elsewhere", "Flag", true);
    // Not even an empty target key may be left when there was nothing to move.
    EXPECT_FALSE(RegistryStore().KeyExists("Elsewhere"));
}

TEST_F(Registry, MoveRegistryKeyMovesTheWholeSubtree) {
    RegistryStore().WriteString("Software\\Old\\1.0", "Version", "1");
    RegistryStore().WriteInteger("Software\\Old\\1.0\\MainForm", "Left", 10);
    RegistryStore().WriteString("Software\\Old", "Root", "r");

    // The source ends in one backslash and the target in two. The store itself refuses a path with
    // two, so MoveRegistryKey has to trim both before passing them on.
    MoveRegistryKey("Software\\Old\\", "Software\\New\\\\", true);

    EXPECT_FALSE(RegistryKeyExists("Software\\Old"));
    // Values are checked on three levels, from the moved key down to its grandchild, and strings
    // and integers both survive.
    EXPECT_EQ(RegistryStore().ReadValue("Software\\New", "Root")->text, "r");
    EXPECT_EQ(RegistryStore().ReadValue("Software\\New\\1.0", "Version")->text, "1");
    EXPECT_EQ(RegistryStore().ReadValue("Software\\New\\1.0\\MainForm", "Left")->number, 10);
}

}  // namespace
