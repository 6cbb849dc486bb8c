#pragma once
// What a control that colours its text line by line keeps (the Qt memo's
// Scintilla): its lines, ending where the memo's do, and for each line the
// number of the colouring state it starts in, as the memo's parser numbered
// it. With them the memo colours only the lines it is asked about.

namespace vessaro {

class MemoLineStates {
public:
    virtual ~MemoLineStates() = default;
    virtual int LineCount() = 0;
    // The 0-based line holding the position (the last one for the text's end).
    virtual int LineOfPosition(int position) = 0;
    virtual int LineStart(int line) = 0;
    // The state number the line starts in; the lines above are coloured
    // first when they are not yet (or no longer, after an edit); -1 when
    // they cannot be.
    virtual int StartState(int line) = 0;
};

}  // namespace vessaro
