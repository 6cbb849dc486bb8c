#pragma once
// The browser's own pictures, drawn in code: the toolbar's commands and
// the glyphs of the tabs (0: the tab's list is empty, 1: it has items).

#include <QIcon>
#include <QString>

namespace vessaro {

// "Open", "Find Symbol", "Inspect", "Statistics", "Diagram" or "Exit";
// an empty icon for another name.
QIcon BrowserCommandIcon(const QString& command);
QIcon BrowserTabGlyph(int glyph);

}  // namespace vessaro
