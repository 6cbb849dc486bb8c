#pragma once
// Small routines over a memo that the XML commands use: the editor
// character set from the settings, a byte at a position, a forward search
// for a byte, and the tag around a position by the memo's token codes.

#include "editors/memo/syntax_memo.h"

namespace vessaro {

// The global setting "EditorCharset", when it exists and the memo has a
// font, becomes the font's character set; a value that is not an integer,
// or -1, changes nothing.
void ApplyEditorCharset(TqsSyntaxMemo& memo);

// The byte at a text position; NUL at the end of the text and beyond.
char CharAtPosition(TqsSyntaxMemo& memo, int position);

// The first position at or after the given one holding the byte; -1 when
// there is none.
int FindCharForward(TqsSyntaxMemo& memo, int position, char character);

// The tag around a position by the colouring token codes of its opening and
// closing bytes: backwards from the position, the first byte with the open
// code that is not "/" and is not followed by "/" (so end tags are passed
// over) starts the tag; forwards from there, the first byte with the close
// code that is not "/" ends it. Start and end are -1 when not found; true
// when both were found. The codes are read line by line as far as the scan
// goes (TqsSyntaxMemo::TokenLineAt).
bool FindTagAroundPosition(TqsSyntaxMemo& memo, int position, int openCode, int closeCode, int& start, int& end);

}  // namespace vessaro
