/*
 * Checks how a form's position and size are saved to the registry store, restored from it, and
 * chosen next to a rectangle or point. FakeForm stands in for a window and keeps its bounds in
 * plain fields, so a test runs one placement function on it and compares the result with an
 * expected form. The registry tests share one key, and the table test clears it before each case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/form_placement.h"
#include "platform/registry_store.h"
#include "registry_fixture.h"

using namespace vessaro;

namespace {

const char kKey[] = "Software\\Orvikdata\\Vessaro\\1.0\\SearchForm";

class FakeForm : public PlaceableForm {
public:
    int Left() const override { return left; }
    int Top() const override { return top; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetLeft(int value) override { left = value; }
    void SetTop(int value) override { top = value; }
    void SetWidth(int value) override { width = value; }
    void SetHeight(int value) override { height = value; }
    void SetBounds(int l, int t, int w, int h) override {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    bool Maximized() const override { return maximized; }
    void SetMaximized(bool value) override { maximized = value; }
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }
    TRect WorkArea() const override { return workArea; }

    // Four different numbers, so that a swapped field or one that was wrongly overwritten shows in
    // a comparison.
    int left = 11, top = 22, width = 333, height = 444;
    bool maximized = false;
    TRect workArea{0, 0, 1920, 1040};
};

// Leaves out workArea, so an expected form made by Bounds can equal one that was placed in another
// work area.
bool operator==(const FakeForm& a, const FakeForm& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.maximized == b.maximized;
}

// Found by GoogleTest through its name, so a failed comparison prints the bounds instead of raw
// bytes.
void PrintTo(const FakeForm& f, std::ostream* os) {
    *os << "(" << f.left << "," << f.top << " " << f.width << "x" << f.height << (f.maximized ? " max" : "") << ")";
}

FakeForm Bounds(int left, int top, int width, int height) {
    FakeForm form;
    form.SetBounds(left, top, width, height);
    return form;
}

using FormPlacement = testing_support::RegistryFixture;

TEST_F(FormPlacement, SavedPlacementComesBack) {
    const FakeForm saved = Bounds(100, 50, 800, 600);
    EXPECT_TRUE(SaveFormPlacement(saved, kKey));
    FakeForm restored;
    EXPECT_TRUE(RestoreFormPlacement(restored, kKey));
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(RegistryStore().ReadValue(kKey, "Maximized")->kind, TqsRegistryValueKind::Integer);
}

TEST_F(FormPlacement, RestoreKeepsTheFormOnTheScreen) {
    struct Case {
        std::vector<std::pair<const char*, int>> values;
        FakeForm expected;
    };
    // A position of 5000 is pulled back until 100 pixels stay on the screen: 1920 - 100 = 1820 and
    // 1080 - 100 = 980. Sizes below 100 are raised to 100. A left of -50 becomes 0, but -10000 is
    // ignored and the form keeps its own place. For a maximized form the stored left of 5 is not
    // applied.
    const Case cases[] = {
        {{{"Left", -50}}, Bounds(0, 22, 333, 444)},
        {{{"Width", 20}, {"Height", 99}}, Bounds(11, 22, 100, 100)},
        {{{"Left", 5000}, {"Top", 5000}}, Bounds(1820, 980, 333, 444)},
        {{{"Left", -10000}, {"Top", -10000}}, Bounds(11, 22, 333, 444)},
        {{}, Bounds(11, 22, 333, 444)},
        {{{"Left", 5}, {"Maximized", 1}}, [] {
             FakeForm f;
             f.maximized = true;
             return f;
         }()},
    };
    for (const Case& c : cases) {
        // Removes the values of the case before. The key is then created again because an empty
        // key restores with true, while a missing one gives false.
        RegistryStore().DeleteKey(kKey);
        RegistryStore().CreateKey(kKey);
        for (const auto& [name, value] : c.values) RegistryStore().WriteInteger(kKey, name, value);
        FakeForm form;
        EXPECT_TRUE(RestoreFormPlacement(form, kKey));
        EXPECT_EQ(form, c.expected);
    }
}

TEST_F(FormPlacement, FailuresGiveFalseAndChangeNothing) {
    FakeForm form;
    EXPECT_FALSE(RestoreFormPlacement(form, kKey));
    EXPECT_EQ(form, FakeForm());

    RegistryStore().WriteString(kKey, "Left", "not a number");
    EXPECT_FALSE(RestoreFormPlacement(form, kKey));

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(StoreFile(), std::ios::trunc) << "garbage\n";
    EXPECT_FALSE(SaveFormPlacement(form, kKey));
    EXPECT_FALSE(RestoreFormPlacement(form, kKey));
    EXPECT_EQ(form, FakeForm());
}

TEST(PlaceForm, BelowTheLineAndInsideTheWorkArea) {
    struct Case {
        TRect rect;
        TRect workArea;
        FakeForm expected;
    };
    // The form is 200 x 100.
    const Case cases[] = {
        {{300, 400, 300, 420}, {0, 0, 1920, 1040}, Bounds(300, 420, 200, 100)},
        {{300, 950, 300, 970}, {0, 0, 1920, 1040}, Bounds(300, 850, 200, 100)},
        {{10, 400, 10, 420}, {50, 0, 1920, 1040}, Bounds(50, 420, 200, 100)},
        {{1800, 400, 1800, 420}, {0, 0, 1920, 1040}, Bounds(1650, 420, 200, 100)},
        {{100, 400, 100, 420}, {0, 0, 250, 1040}, Bounds(70, 420, 200, 100)},
    };
    // The form goes below the rectangle if it fits: the first case puts its top at 420. In the
    // second, 970 + 100 passes the lower edge at 1040, so it goes above, at 950 - 100 = 850.
    for (const Case& c : cases) {
        FakeForm form = Bounds(0, 0, 200, 100);
        form.workArea = c.workArea;
        PlaceFormAtRect(form, c.rect);
        EXPECT_EQ(form, c.expected) << c.rect.Left << "," << c.rect.Top;
    }
}

TEST(PlaceForm, NearAPointMeansBelowTheLineEndingThere) {
    // The line runs from 1000 - 16 = 984 to 1000. Below it the form would end at 1100, past 1040,
    // so it goes above at 984 - 100 = 884.
    FakeForm form = Bounds(0, 0, 200, 100);
    PlaceFormNearPoint(form, TPoint{300, 1000}, 16);
    EXPECT_EQ(form, Bounds(300, 884, 200, 100));
}

}  // namespace
