#pragma once
// Rich text whose table cells colour their own background (a light band of
// rows, say) but not their text: on a dark palette the palette's light text
// would stand on the light cell. Such text takes black or white, whichever
// stands out from the cell.

#include <QtGui/QColor>

class QTextDocument;

namespace vessaro {

// Gives the uncoloured text of each coloured cell that text (the palette's)
// does not contrast with a readable colour; text coloured by the page keeps
// its colour.
void MakeCellTextReadable(QTextDocument& document, const QColor& text);

}  // namespace vessaro
