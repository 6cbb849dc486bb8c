// Readable text in coloured table cells.

#include "foundation/qt/readable_cells.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextTable>
#include <utility>
#include <vector>

#include "foundation/qt/readable_colour.h"

namespace vessaro {

namespace {

// Works in two passes over a document: the first walks the text blocks and notes which stretches
// of cell text need black or white, the second applies those colours through cursors. A block is
// passed over when it stands outside a table, when neither its cell nor its table has a
// background, or when the palette's text already reaches this contrast. CellBackground looks only
// at the innermost table, so an outer table's colour does not count.
constexpr double kCellTextContrast = 4.5;

// The cell's own background, else its table's; none when neither has one.
QBrush CellBackground(QTextTable& table, const QTextCursor& at) {
    const QBrush own = table.cellAt(at).format().background();
    return own.style() != Qt::NoBrush ? own : table.format().background();
}

}  // namespace

void MakeCellTextReadable(QTextDocument& document, const QColor& text) {
    // The ranges first: colouring them changes the fragments being walked.
    std::vector<std::pair<std::pair<int, int>, QColor>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextCursor at(block);
        QTextTable* table = at.currentTable();
        if (!table) continue;
        const QBrush background = CellBackground(*table, at);
        if (background.style() == Qt::NoBrush) continue;
        const QColor paper = background.color();
        if (ContrastRatio(text, paper) >= kCellTextContrast) continue;
        // Ties go to black. On a mid grey of 128 black gives about 5.3 and white about 3.9, so
        // black is taken.
        const QColor ink = ContrastRatio(Qt::black, paper) >= ContrastRatio(Qt::white, paper) ? QColor(Qt::black)
                                                                                               : QColor(Qt::white);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A colour set on the fragment itself wins, even one hard to read on this cell.
            if (fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush)) continue;
            ranges.push_back({{fragment.position(), fragment.position() + fragment.length()}, ink});
        }
    }
    for (const auto& [range, ink] : ranges) {
        QTextCursor cursor(&document);
        cursor.setPosition(range.first);
        cursor.setPosition(range.second, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(ink);
        // Merging changes the foreground alone, so bold, size and links in the range survive.
        cursor.mergeCharFormat(format);
    }
}

}  // namespace vessaro
