/*
 * Finds the content inside comment and directive tokens and sets up the character classes that
 * drive the lexer. Tables indexed by comment form give the delimiter lengths, and the token
 * classes subtract these from their physical range. A compiler directive is split into kind and
 * argument on first request and cached, while a formal comment is read by an explicit Prepare
 * call. Token objects are reused, so both results belong to the current range and must be renewed
 * for the next.
 */
#include "sourceanalysis/parsing/delphi_tokens.h"

#include <numeric>
#include <string_view>

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// Opener and total delimiter lengths by comment form: brace, parenthesis-star, line.
constexpr std::int32_t kCommentOpener[] = {1, 2, 2};
// A line comment has no closer, so its total equals its opener. "(*ab*)" has 6 characters; less 4
// delimiters that leaves the 2 of "ab".
constexpr std::int32_t kCommentDelimiters[] = {2, 4, 2};
// The same with one more character after the opener (":", "#", "$").
constexpr std::int32_t kMarkedOpener[] = {2, 3, 3};
// "{$DEFINE X}" has 11 characters; less 3 that leaves the 8 of "DEFINE X", starting at index 2.
constexpr std::int32_t kMarkedDelimiters[] = {3, 5, 3};
constexpr std::int32_t kJavaDocOpener[] = {3, 4, 4};
constexpr std::int32_t kJavaDocDelimiters[] = {4, 6, 4};

// An unknown form falls back to the brace entry, which keeps the index inside the three-element
// tables.
size_t FormIndex(std::uint8_t form) { return form <= cfLine ? form : 0; }

std::string TextOf(const char* start, std::int32_t length) {
    return length > 0 ? std::string(start, static_cast<size_t>(length)) : std::string();
}

// A token shorter than its delimiters gives length 0, but the start is still moved past the
// opener, so callers must go by the length before reading.
PointerAndLength InnerRange(const TqsPointerStringToken& token, std::int32_t opener, std::int32_t delimiters) {
    const std::int32_t length = token.Length() - delimiters;
    return {token.Start() + opener, length > 0 ? length : 0};
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An index past the end gives an empty string; the test comes before substr, which would throw
// there. A digit ends the name: "h1" gives "h".
std::string LettersFrom(const std::string& text, size_t index) {
    size_t end = index;
    while (end < text.size() && IsAsciiLetter(text[end])) ++end;
    return index < text.size() ? text.substr(index, end - index) : std::string();
}

}  // namespace

PointerAndLength TDelphiToken_CompDirective::GetLogicalRange() const {
    return InnerRange(*this, kMarkedOpener[FormIndex(form_)], kMarkedDelimiters[FormIndex(form_)]);
}

// Caches kind and argument in mutable fields. Unprepare must be called when the token gets a new
// range, or the previous directive's values are returned. "{$IFDEF DEBUG }" gives the name "IFDEF"
// and the argument "DEBUG".
void TDelphiToken_CompDirective::MaybePrepare() const {
    if (prepared_) return;
    const PointerAndLength range = GetLogicalRange();
    const std::string_view text =
        range.length > 0 ? std::string_view(range.start, static_cast<size_t>(range.length)) : std::string_view();
    size_t nameLength = 0;
    while (nameLength < text.size()) {
        const char c = text[nameLength];
        // Signs belong to the name, so "R+" is looked up whole and leaves an empty argument.
        if (!(c == '+' || c == '-' || c == '_' || IsDigit(c) || IsAsciiLetter(c))) break;
        ++nameLength;
    }
    argument_.clear();
    if (nameLength == 0) {
        TracepaneClient().WriteStamped("TDelphiToken_CompDirective.MaybePrepare: numAlpha=0 content: " +
                                       std::string(text));
        kind_ = cdUninteresting;
    } else {
        kind_ = GetCompilerDirectiveKind(text.substr(0, nameLength));
        if (kind_ != cdUninteresting) {
            // The casts to unsigned keep bytes above 127 from comparing as negative and being
            // trimmed like blanks.
            size_t first = nameLength, last = text.size();
            while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
            while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
            argument_.assign(text.substr(first, last - first));
        }
    }
    prepared_ = true;
}

std::uint8_t TDelphiToken_CompDirective::GetDirectiveKind() const {
    MaybePrepare();
    return kind_;
}

const std::string& TDelphiToken_CompDirective::GetArgument() const {
    MaybePrepare();
    return argument_;
}

std::int32_t TDelphiToken_Comment::OpenerLength() const { return kCommentOpener[FormIndex(form_)]; }
std::int32_t TDelphiToken_Comment::DelimitersLength() const { return kCommentDelimiters[FormIndex(form_)]; }

// OpenerLength is virtual, so in the derived comment classes the start also lies behind the
// marker: "{:text}" starts at the "t".
const char* TDelphiToken_Comment::GetLogicalStart() const { return Start() + OpenerLength(); }

std::int32_t TDelphiToken_Comment::GetLogicalContentLength() const {
    const std::int32_t length = Length() - DelimitersLength();
    if (length >= 0) return length;
    // Only an unterminated comment at the end of the text is this short.
    if (IsLogging())
        Logger().LogBug("GetLogicalContentLength= " + std::to_string(length) + " Physical: " + GetText(),
                        "TDelphiToken_Comment.GetLogicalContentLength");
    return 0;
}

std::string TDelphiToken_Comment::GetDisplayText() const {
    return TextOf(GetLogicalStart(), GetLogicalContentLength());
}

std::int32_t TDelphiToken_DocComment::OpenerLength() const { return kMarkedOpener[FormIndex(CommentForm())]; }
std::int32_t TDelphiToken_DocComment::DelimitersLength() const { return kMarkedDelimiters[FormIndex(CommentForm())]; }
// Unlike GetLogicalContentLength, this gives length 0 for a token that is too short without
// logging it.
PointerAndLength TDelphiToken_DocComment::GetLogicalRange() const {
    return InnerRange(*this, OpenerLength(), DelimitersLength());
}

std::int32_t TDelphiToken_JavaDocComment::OpenerLength() const { return kJavaDocOpener[FormIndex(CommentForm())]; }
std::int32_t TDelphiToken_JavaDocComment::DelimitersLength() const {
    return kJavaDocDelimiters[FormIndex(CommentForm())];
}
PointerAndLength TDelphiToken_JavaDocComment::GetLogicalRange() const {
    return InnerRange(*this, OpenerLength(), DelimitersLength());
}

std::int32_t TDelphiToken_FormalComment::OpenerLength() const { return kMarkedOpener[FormIndex(CommentForm())]; }
std::int32_t TDelphiToken_FormalComment::DelimitersLength() const {
    return kMarkedDelimiters[FormIndex(CommentForm())];
}

// Resets the earlier tag first, because the object is reused. Content "<b>" gives start tag "b"
// and "</b>" gives end tag "b"; "<" followed by anything else leaves the name empty and both flags
// false.
void TDelphiToken_FormalComment::Prepare() {
    tagName_.clear();
    startTag_ = endTag_ = false;
    content_ = GetLogicalText();
    const bool logging = IsLogging();
    if (logging) Logger().LogDetail("FormalComment.LogicalContent: " + content_);
    // Content without a leading "<" still gets its first letters as tag name, but counts as
    // neither start nor end tag.
    if (content_.empty() || content_[0] != '<') {
        tagName_ = LettersFrom(content_, 0);
    } else if (content_.size() > 1 && content_[1] == '/') {
        endTag_ = true;
        tagName_ = LettersFrom(content_, 2);
        if (logging) Logger().LogDetail("EndTag: " + tagName_);
    } else if (content_.size() > 1 && IsAsciiLetter(content_[1])) {
        startTag_ = true;
        tagName_ = LettersFrom(content_, 1);
        if (logging) Logger().LogDetail("StartTag: " + tagName_);
    }
    if (logging) Logger().LogDetail("Formaltag: " + tagName_);
}

TL1CharMap::TL1CharMap() { std::iota(map_.begin(), map_.end(), std::uint8_t{0}); }

// The counter is an int because an 8-bit one could never reach 256. A later call overrides the
// class set by an earlier one.
void TL1CharMap::AssignSet(const TCharSet& set, std::uint8_t charClass) {
    for (int code = 0; code < 256; ++code)
        if (set.Contains(static_cast<char>(code))) map_[static_cast<size_t>(code)] = charClass;
}

// The gaps at 215 and 247 leave out the multiplication and division signs, which are no letters.
const TCharSet& DelphiWordStartChars() {
    static const TCharSet set = TCharSet::Range('A', 'Z') | TCharSet::Range('a', 'z') | TCharSet::Of("_") |
                                TCharSet::Range(192, 214) | TCharSet::Range(216, 246) | TCharSet::Range(248, 255);
    return set;
}

const TCharSet& DelphiWordChars() {
    static const TCharSet set = DelphiWordStartChars() | TCharSet::Range('0', '9');
    return set;
}

// Codes 10 and 13 are left out because they form the line break class.
const TCharSet& DelphiWhiteSpaceChars() {
    static const TCharSet set = TCharSet::Range(1, 9) | TCharSet::Range(11, 12) | TCharSet::Range(14, 32);
    return set;
}

// The sets do not overlap, so the order of the calls does not matter. The map should be newly
// created: codes in none of the sets keep the class they had.
void FillDelphiCharMap(TL1CharMap& map) {
    map.AssignSet(DelphiWordStartChars(), dccWord);
    map.AssignSet(DelphiWhiteSpaceChars(), dccWhiteSpace);
    map.AssignSet(TCharSet::Of("\n\r"), dccLineBreak);
    map.AssignSet(TCharSet::Of("&()*+,-./:;<=>@[]^{}"), dccSpecial);
    map.AssignSet(TCharSet::Range('0', '9'), dccNumber);
    map.AssignSet(TCharSet::Of("'"), dccQuote);
    map.AssignSet(TCharSet::Of("#"), dccControlString);
    map.AssignSet(TCharSet::Of("$"), dccHex);
    map.AssignSet(TCharSet::Of("\""), dccAsmString);
}

}  // namespace vessaro
