#pragma once
// Free routines on 8-bit strings. Positions are 1-based; a search that finds
// nothing gives 0. Counts and positions out of range are cut to the text
// rather than treated as errors, except CharAt, which asserts position >= 1.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/char_set.h"

namespace vessaro {

// Substrings and positions.
std::string RightStr(std::string_view text, int count);
std::string LastChars(std::string_view text, int count);
std::string LeftStr(std::string_view text, int count);
std::string CopyFrom(std::string_view text, int index);
std::string CopyRange(std::string_view text, int first, int last);
// #0 beyond the end.
char CharAt(std::string_view text, int position);
char LastChar(std::string_view text);
std::string FirstDigit(std::string_view text);
int LastCharPos(char c, std::string_view text);
// 0 also for an empty substring or text.
int LastPos(std::string_view sub, std::string_view text);
int LastPosIgnoreCase(std::string_view sub, std::string_view text);
// Position within the tail starting at index (1 = at index).
int PosFrom(std::string_view sub, std::string_view text, int index);
std::string TextBefore(std::string_view text, std::string_view sub);
std::string TextAfter(std::string_view text, std::string_view sub);
std::string TextAfterIgnoreCase(std::string_view text, std::string_view sub);
std::string TextAfterLastIgnoreCase(std::string_view text, std::string_view sub);
std::string TextUpToChar(std::string_view text, char c, bool include);
std::string TextAfterLastChar(std::string_view text, char c, bool include);
std::string TextBeforeLastChar(std::string_view text, char c);
// The text between the last opening character ahead of the first closing one
// and that closing character.
std::string TextBetween(std::string_view text, char opening, char closing);
bool SplitAtCharSet(std::string_view text, const TCharSet& set, std::string& before, std::string& after);
bool SplitAtCharSetEx(std::string_view text, const TCharSet& set, std::string& before, std::string& after,
                      char& separator);
std::string CopyCharsInSet(int index, std::string_view text, const TCharSet& set);
std::string LeadingCharsInSet(std::string_view text, const TCharSet& set);
int CountLeadingCharsInSet(const char* buffer, int length, const TCharSet& set);

struct TPointerString {
    const char* Pointer = nullptr;
    int Length = 0;
};
std::string PointerStringToString(const TPointerString& value);
std::string StringFromBuffer(const char* buffer, int count);

// Characters and character sets.
bool IsDigit(char c);
// Code below 33.
bool IsWhiteSpaceChar(char c);
bool IsWhiteSpaceOnly(std::string_view text);
bool ContainsChar(std::string_view text, char c);
bool ContainsCharIgnoreCase(std::string_view text, char c);
bool ContainsCharInSet(std::string_view text, const TCharSet& set);
// Appends the position of every character in the set; returns how many.
int FindCharPositions(std::string_view text, const TCharSet& set, std::vector<int>& positions);
std::string RemoveCharsInSet(std::string_view text, const TCharSet& set);
std::string ReplaceCharsInSet(std::string_view text, const TCharSet& set, std::string_view replacement);
std::string ReplaceSpacePercentDot(std::string_view text);
std::string StripControlAndReplaceSpacePercentDot(std::string_view text);
std::string NonAlphaNumToUnderscore(std::string_view text);

// Comparison and case (UpCaseChar and LowCaseChar are in ansi_text.h).
bool EqualText(std::string_view a, std::string_view b);
bool EqualTrimmedText(std::string_view a, std::string_view b);
// Ignores case by a fixed folding table (Latin, Greek, Cyrillic), never by
// the process locale.
bool EqualTextW(std::u16string_view a, std::u16string_view b);
bool SameTextW(std::u16string_view a, std::u16string_view b);
// '\' and '/' count as the same separator; a trailing one does not matter.
bool SamePathW(std::u16string_view a, std::u16string_view b);
std::string CapitalizeWords(std::string_view text);
// Blanks and control characters removed at both ends.
std::string TrimText(std::string_view text);
bool IsEmptyTrimmed(std::string_view text);

// Building and changing strings.
std::string PadLeft(std::string_view text, int length, char c);
std::string PadRight(std::string_view text, int length, char c);
std::string RepeatString(std::string_view text, int count);
std::string SingleQuote(std::string_view text);
std::string Unquote(std::string_view text);
std::string WrapIfNotEmpty(std::string_view text, std::string_view prefix, std::string_view suffix);
void DeleteLastChars(std::string& text, int count);
void RemoveTrailingLineBreak(std::string& text);
// Drops the last character when it is c or c in upper case.
void RemoveTrailingChar(std::string& text, char c);
// An Object Pascal expression whose value is the text, e.g. 'a' +#13+#10+ 'b'.
std::string ToPascalStringLiteral(std::string_view text);
std::string PlainTextToRtf(std::string_view text, std::string_view tabReplacement);
inline std::string IfThenStr(bool condition, std::string_view ifTrue, std::string_view ifFalse) {
    return std::string(condition ? ifTrue : ifFalse);
}
inline int IfThenInt(bool condition, int ifTrue, int ifFalse) { return condition ? ifTrue : ifFalse; }

// Numbers.
inline int MaxInt2(int a, int b) { return a > b ? a : b; }
inline int MaxOf(int a, int b) { return MaxInt2(a, b); }
inline int MinInt2(int a, int b) { return a < b ? a : b; }
inline int MinOf(int a, int b) { return MinInt2(a, b); }
inline int Clamp(int lower, int value, int upper) { return MinInt2(upper, MaxInt2(lower, value)); }
// A value of 0 or below counts as absent; when both are, the second is given.
int MinPositive(int a, int b);
inline int SmallerPositive(int a, int b) { return MinPositive(a, b); }

// Booleans as text. Surrounding blanks make a text invalid.
bool TryStrToBoolean(std::string_view text, bool& valid);
bool StrToBoolean(std::string_view text);
bool StrToBooleanDef(std::string_view text, bool defaultValue);
std::string BoolToYesNo(bool value);
std::string BoolToTrueFalse(bool value);

// Small scanners over a text with a 1-based position.
void SkipWhiteSpace(std::string_view text, int& position);
bool SkipPastChar(std::string_view text, int& position, char c);
bool SkipEndTag(std::string_view text, int& position);
bool StartsWithDotOrBackslash(std::string_view text);

}  // namespace vessaro
