/*
 * Stores a window's position, size and maximized state as values of one registry key, reads them
 * back, and places a drop-down beside a piece of text. Saving and restoring must agree on the
 * value names. Both turn an exception into false, so a failed placement never stops the caller.
 * PlaceFormNearPoint builds a rectangle and leaves the fitting to PlaceFormAtRect.
 */
#include "platform/form_placement.h"

#include "foundation/base/strings.h"
#include "platform/registry.h"

namespace vessaro {

namespace {

// What a missing integer reads as; a stored value of it counts as missing too.
constexpr int kAbsent = -10000;
constexpr int kMinimumSize = 100;
constexpr int kScreenMargin = 100;
constexpr int kRightMargin = 70;

}  // namespace

bool SaveFormPlacement(const PlaceableForm& form, std::string_view key) {
    try {
        const std::unique_ptr<TL1Registry> registry = OpenRegistryKey(key, true);
        if (!registry) return false;
        // The values are written one by one, so a write that raises leaves the earlier ones
        // stored.
        registry->WriteInteger("Left", form.Left());
        registry->WriteInteger("Top", form.Top());
        registry->WriteInteger("Width", form.Width());
        registry->WriteInteger("Height", form.Height());
        registry->WriteBool("Maximized", form.Maximized());
        return true;
    } catch (...) {
        return false;
    }
}

bool RestoreFormPlacement(PlaceableForm& form, std::string_view key) {
    try {
        const std::unique_ptr<TL1Registry> registry = OpenRegistryKey(key, false);
        if (!registry) return false;
        // Everything is read before the first setter runs: a value of the wrong kind raises here
        // and leaves the form untouched.
        const int left = registry->ReadIntegerDef("Left", kAbsent);
        const int top = registry->ReadIntegerDef("Top", kAbsent);
        const int width = registry->ReadIntegerDef("Width", kAbsent);
        const int height = registry->ReadIntegerDef("Height", kAbsent);
        if (registry->ReadBoolDef("Maximized", false)) {
            form.SetMaximized(true);
            return true;
        }
        // On a screen 1920 wide, a stored Left of 2500 becomes 1820 and one of -50 becomes 0.
        if (left != kAbsent) form.SetLeft(Clamp(0, left, form.ScreenWidth() - kScreenMargin));
        if (top != kAbsent) form.SetTop(Clamp(0, top, form.ScreenHeight() - kScreenMargin));
        if (width != kAbsent) form.SetWidth(MaxInt2(width, kMinimumSize));
        if (height != kAbsent) form.SetHeight(MaxInt2(height, kMinimumSize));
        return true;
    } catch (...) {
        return false;
    }
}

void PlaceFormAtRect(PlaceableForm& form, const TRect& rect) {
    const int width = form.Width();
    const int height = form.Height();
    const TRect workArea = form.WorkArea();
    int x = rect.Left;
    int y = rect.Bottom;
    // With a line from 500 to 520, a form 300 high and a work area ending at 768, 520 + 300 is too
    // low, so the form goes to 200 and ends where the line starts.
    if (y + height > workArea.Bottom) y = rect.Top - height;
    // In a work area from 0 to 1920, a form 300 wide wanted at 1700 would end at 2000, so it moves
    // to 1920 - 300 - 70 = 1550.
    if (workArea.Left > x)
        x = workArea.Left;
    else if (x + width > workArea.Right)
        x = workArea.Right - width - kRightMargin;
    if (x < 0) x = kRightMargin;
    form.SetBounds(x, y, width, height);
}

void PlaceFormNearPoint(PlaceableForm& form, const TPoint& point, int lineHeight) {
    PlaceFormAtRect(form, TRect{point.X, point.Y - lineHeight, point.X, point.Y});
}

}  // namespace vessaro
