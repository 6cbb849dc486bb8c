#pragma once
// The one text control of the program: a QScintilla editor whose text moves
// only through Scintilla's byte interface, never through QString, so that
// loading and saving keep every byte, line ends included. Positions are byte
// offsets, as message columns are. Valid UTF-8 shows as UTF-8; other text in
// single-byte mode. It is the MessageEditor the highlighters mark errors in
// (as an indicator).

#include <Qsci/qsciscintilla.h>

#include <string>

#include "framework/messages/message_highlighters.h"

namespace vessaro {

class TTextControl : public QsciScintilla, public MessageEditor {
public:
    explicit TTextControl(QWidget* parent = nullptr);

    // The file's bytes as the text, unmodified; raises EFileError naming
    // the file when it cannot be read.
    void LoadFromFile(const std::string& fileName) override;
    // Fresh bytes as the text, as loading a file gives them: no undo
    // history, unmodified, the caret at the start.
    void LoadBytes(const std::string& bytes);
    // Replaces a byte range as one edit of the undo history.
    void ReplaceBytes(int start, int length, const std::string& bytes);
    // Writes the text's bytes as the file's new contents.
    void SaveToFile(const std::string& fileName);
    std::string GetText() override;
    // Replaces the text as the user's edit does: the control becomes modified.
    void SetText(const std::string& text) override;
    bool GetModified() override;
    void SetModified(bool modified) override;
    void SetSelection(int start, int length) override;
    // The byte offset of a 1-based text line and column.
    int PositionOfLineAndColumn(int line, int column) override;
    void AddRangeMarker(int start, int length, int style) override;
    void ClearRangeMarkers() override;

    // The selection as byte offsets.
    int SelectionStart() const;
    int SelectionEnd() const;
    // The marked ranges as (start, end) byte offsets.
    std::vector<std::pair<int, int>> MarkedRanges() const;
    bool InUtf8Mode() const;
    // Scrolls the caret into view; a hidden control has no size of its own
    // yet (scrolling now would leave the text scrolled sideways), so it
    // scrolls when shown.
    void ScrollCaretIntoView();

protected:
    void showEvent(QShowEvent* event) override;
    // A new palette (a dark theme chosen) recolours the text.
    void changeEvent(QEvent* event) override;

private:
    // The text in the palette's colours (without a lexer).
    void TakePaletteColours();
    // Puts the bytes in, choosing the code page and the line-end mode from them.
    void PutBytes(const std::string& bytes);

    bool modifiedAnyway_ = false;
    // A selection set while hidden scrolls into view when the control shows.
    bool scrollToCaretOnShow_ = false;
};

// Whether the bytes are valid UTF-8 (plain ASCII included).
bool IsValidUtf8(const std::string& bytes);

}  // namespace vessaro
