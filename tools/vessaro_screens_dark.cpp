// The dark palette of vessaro-screens --dark: near-black paper, light text,
// the colours a dark desktop theme gives (Fusion draws every control from the
// palette, so none keeps a light face).

#include "tools/vessaro_screens_dark.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace vessaro::screens {

// Switches the application to the Fusion style and then to a hand-built dark palette. The palette
// starts as a default one and is filled role by role, first for every state of a control and then
// again for disabled text. It reaches the application in a single call at the end, so no window
// sees it half filled.
void UseDarkPalette() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    const QColor disabled(128, 128, 128);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 42));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabled);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    // The bevel shades must keep falling in brightness around the button's 45: 70, 58, 45, 35, 20,
    // then black. Otherwise raised edges look sunken.
    dark.setColor(QPalette::Light, QColor(70, 70, 74));
    dark.setColor(QPalette::Midlight, QColor(58, 58, 62));
    dark.setColor(QPalette::Mid, QColor(35, 35, 38));
    dark.setColor(QPalette::Dark, QColor(20, 20, 22));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::LinkVisited, QColor(160, 110, 220));
    // The calls above name no colour group, so they set the active, inactive and disabled groups
    // alike. This loop has to follow them: ButtonText then stays 230 for live controls and becomes
    // 128 for disabled ones.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(dark);
}

}  // namespace vessaro::screens
