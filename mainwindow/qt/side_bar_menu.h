#pragma once
// A menu with a side bar down its left edge: a gradient from black at the
// top to red at the bottom in 256 bands, with the product's name written
// upwards at the bottom when the bar is tall enough.

#include <QMenu>

namespace vessaro {

inline constexpr int kSideBarWidth = 22;

class TSideBarMenu final : public QMenu {
public:
    TSideBarMenu(const QString& title, QWidget* parent = nullptr);

    // The band's colour: black at 0, pure red at 255.
    static QColor BandColour(int band);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vessaro
