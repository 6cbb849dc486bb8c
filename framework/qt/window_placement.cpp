// Saving and restoring a window's placement in device pixels.

#include "framework/qt/window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/form_placement.h"

namespace vessaro {

namespace {

// The window as the placement routines see it: in device pixels.
class TDevicePixelWindow final : public PlaceableForm {
public:
    explicit TDevicePixelWindow(QWidget& window) : window_(window) {}
    int Left() const override { return Device(Normal().x()); }
    int Top() const override { return Device(Normal().y()); }
    int Width() const override { return Device(Normal().width()); }
    int Height() const override { return Device(Normal().height()); }
    // Each single setter reads the other three values back and applies all four, so every change
    // goes through the one conversion in SetBounds.
    void SetLeft(int value) override { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) override { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) override { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) override { SetBounds(Left(), Top(), Width(), value); }
    void SetBounds(int left, int top, int width, int height) override {
        // At ratio 1.5 a saved 300 becomes 200 logical pixels; at ratio 2 the same 300 becomes
        // 150.
        window_.setGeometry(Logical(left), Logical(top), Logical(width), Logical(height));
    }
    bool Maximized() const override { return window_.isMaximized(); }
    void SetMaximized(bool value) override {
        // False changes nothing: a maximized window is not brought back. The bit is added to the
        // state so that other flags are kept.
        if (value) window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
    int ScreenWidth() const override { return Device(Area().width()); }
    int ScreenHeight() const override { return Device(Area().height()); }
    TRect WorkArea() const override {
        const QRect area = Area();
        // QRect's right and bottom are the last pixels inside: an area at 0 that is 1920 wide has
        // right() 1919, and the 1 added turns it into the edge 1920.
        return TRect{Device(area.left()), Device(area.top()), Device(area.right() + 1), Device(area.bottom() + 1)};
    }

private:
    const QScreen* Screen() const {
        return window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    }
    double Ratio() const {
        const QScreen* screen = Screen();
        // The lower limit keeps Logical from dividing by zero; without a screen, both units are
        // the same.
        return screen ? std::max(screen->devicePixelRatio(), 0.01) : 1.0;
    }
    int Device(int logical) const { return static_cast<int>(std::lround(logical * Ratio())); }
    int Logical(int device) const { return static_cast<int>(std::lround(device / Ratio())); }
    QRect Normal() const {
        // For a maximized window this is the geometry it returns to, so that size is saved and not
        // the maximized one. Where Qt has no valid normal geometry, the current one serves.
        const QRect normal = window_.normalGeometry();
        return normal.isValid() ? normal : window_.geometry();
    }
    QRect Area() const {
        const QScreen* screen = Screen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    QWidget& window_;
};

}  // namespace

void RestoreWindowPlacement(QWidget& window, std::string_view key) {
    TDevicePixelWindow placeable(window);
    // Without a restored placement the window stays where it was.
    if (RestoreFormPlacement(placeable, key)) KeepWindowOnScreen(window);
}

void SaveWindowPlacement(QWidget& window, std::string_view key) {
    const TDevicePixelWindow placeable(window);
    SaveFormPlacement(placeable, key);
}

void KeepWindowOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen()) return;
    // The frame counts once the window has one (after it is shown).
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    // The frame's thickness on each side: a client area at (100, 130) in a frame at (92, 100)
    // gives 8 on the left and 30 on top. Without a frame yet, both rectangles are equal and the
    // margins are zero.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    QRect bounds = frame;
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    // No screen holds the centre, for instance when the monitor the window was saved on is gone.
    if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Shrinking has to come before moving: with bounds larger than the area, the upper limit in
    // std::clamp would fall below the lower one, which is undefined.
    bounds.setSize(bounds.size().boundedTo(area.size()));
    // On an area from 0 to 1919, a frame 400 wide at 1800 has the upper limit 1520 and moves
    // there.
    bounds.moveLeft(std::clamp(bounds.left(), area.left(), area.right() + 1 - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), area.top(), area.bottom() + 1 - bounds.height()));
    // setGeometry takes the client area without the frame, so the margins come off again.
    const QRect placed = bounds.marginsRemoved(margins);
    if (placed != client) window.setGeometry(placed);
}

}  // namespace vessaro
