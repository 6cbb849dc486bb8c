#include "output/rtf/rtf_writer.h"

#include <cstdint>

#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/entities.h"
#include "output/rtf/rtf_macro_strings.h"

namespace vessaro {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsRtfSpecial(char c) { return c == '\\' || c == '{' || c == '}'; }

// The character of text at i that is not ASCII, moving i past it: a UTF-8
// sequence as its Windows-1252 byte or as "\uN?", any other byte as it is;
// a byte written as "\'XX" when hex is set.
void AppendNonASCII(std::string& out, std::string_view text, std::size_t& i, bool hex) {
    char32_t code = 0;
    int byte = static_cast<unsigned char>(text[i]);
    // A length of 0 means that no UTF-8 sequence starts here; the byte is then taken as it is and
    // i moves by one.
    if (const std::size_t length = UTF8SequenceAt(text, i, code)) {
        i += length;
        byte = AnsiByteOf(code);
        if (byte < 0) {
            // RTF counts in signed 16-bit units; "?" is the reader's
            // stand-in where it cannot show the character.
            const auto unit = [&out](std::uint32_t value) {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))) + "?";
            };
            if (code > 0xFFFF) {
                unit(0xD800 + ((code - 0x10000) >> 10));
                unit(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                unit(code);
            }
            return;
        }
    } else {
        ++i;
    }
    if (hex) {
        out += "\\'";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    } else {
        out += static_cast<char>(byte);
    }
}

// The result is pure ASCII: a{ followed by an e-acute gives a\{\'E9. AppendNonASCII moves i
// itself, so that branch skips the step at the loop's end. Line feeds are copied unchanged.
std::string EscapedBytes(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 128) {
            AppendNonASCII(result, text, i, true);
            continue;
        }
        if (IsRtfSpecial(c)) result += '\\';
        result += c;
        ++i;
    }
    return result;
}

// CR is dropped and LF becomes \line, so CR LF and LF alike give one break. The blank after \line
// ends the control word and is not shown. Windows-1252 characters go out as plain bytes here, not
// as \'XX.
std::string EscapedLines(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 128) {
            AppendNonASCII(result, text, i, false);
            continue;
        }
        if (c == '\n') {
            result += "\\line ";
        } else if (c != '\r') {
            if (IsRtfSpecial(c)) result += '\\';
            result += c;
        }
        ++i;
    }
    return result;
}

// The text with a backslash before each backslash and brace; other bytes
// as they are.
std::string RtfSpecialsEscaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (IsRtfSpecial(c)) result += '\\';
        result += c;
    }
    return result;
}

// A help file named without "." gets the WinHelp extension.
std::string WithHelpExtension(std::string_view file) {
    std::string result(file);
    // An empty name stays empty, which WriteMacroHotspot relies on to tell that no file was given.
    if (!result.empty() && result.find('.') == std::string::npos) result += ".hlp";
    return result;
}

}  // namespace

// Backslashes and braces pass through unchanged; a caller that wants them as text escapes them
// beforehand.
std::string RTFCharacters(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) >= 128)
            AppendNonASCII(result, text, i, false);
        else
            result += text[i++];
    }
    return result;
}

TqsRTFWriter::TqsRTFWriter()
    : entityRegister_(TqsEntityRegister::CreateWithPredefined()), entityExpander_(new TqsEntityExpander) {}

TqsRTFWriter::~TqsRTFWriter() = default;

// A blank still pending belongs to the output that is being dropped.
void TqsRTFWriter::Reset() {
    TqsWriter::Reset();
    pendingBlank_ = false;
}

std::string TqsRTFWriter::Expanded(std::string_view text) {
    return entityExpander_->Expand(text, entityRegister_.get());
}

void TqsRTFWriter::WriteRaw(std::string_view text) { WriteString(text); }

void TqsRTFWriter::WriteRawSpaced(std::string_view text) {
    // Without text the blank stays pending for whatever comes next.
    if (text.empty()) return;
    if (pendingBlank_) {
        WriteChar(' ');
        pendingBlank_ = false;
    }
    WriteString(text);
}

// Leaves pendingBlank_ alone; WriteText settles it before it calls this.
void TqsRTFWriter::WriteEscaped(std::string_view text) { WriteString(EscapedBytes(text)); }

// The caption and macro go into the embedded macro as text: a backslash or
// brace in them must not read as a control word or end a group.
void TqsRTFWriter::WriteButton(std::string_view caption, std::string_view macro) {
    // Caption Go and macro Back() give \{button &Go, Back()\}.
    if (caption.empty())
        WriteEmbeddedMacro("button , " + RtfSpecialsEscaped(Expanded(macro)));
    else
        WriteEmbeddedMacro("button &" + RtfSpecialsEscaped(Expanded(caption)) + ", " +
                           RtfSpecialsEscaped(Expanded(macro)));
}

void TqsRTFWriter::WriteEscapedLines(std::string_view text) { WriteString(EscapedLines(text)); }

// The blank is only noted, since a backslash, brace or semicolon ends the word without one. Before
// text it is needed: \b followed directly by "old" would read as \bold.
void TqsRTFWriter::WriteControlWord(std::string_view word) {
    WriteChar('\\');
    WriteString(word);
    pendingBlank_ = true;
}

// The pending blank also keeps digits apart: \f2 before the text "5" comes out as \f2 5, not \f25.
void TqsRTFWriter::WriteControlWordNumber(std::string_view word, std::int32_t number) {
    WriteChar('\\');
    WriteString(word);
    WriteString(std::to_string(number));
    pendingBlank_ = true;
}

void TqsRTFWriter::WriteSemicolon() {
    WriteChar(';');
    pendingBlank_ = false;
}

void TqsRTFWriter::BeginGroup() {
    WriteChar('{');
    pendingBlank_ = false;
}

void TqsRTFWriter::EndGroup() {
    WriteChar('}');
    pendingBlank_ = false;
}

// The reader swallows this one blank as the end of the control word, so blanks at the start of the
// text itself survive.
void TqsRTFWriter::WriteText(std::string_view text) {
    if (pendingBlank_) {
        WriteChar(' ');
        pendingBlank_ = false;
    }
    WriteEscaped(text);
    atParagraphStart_ = false;
}

void TqsRTFWriter::WriteTextLines(std::string_view text) {
    if (pendingBlank_) {
        WriteChar(' ');
        pendingBlank_ = false;
    }
    WriteEscapedLines(text);
    atParagraphStart_ = false;
}

// The escaped braces are characters of the text and open no RTF group. The leading backslash ends
// a control word before it, so no blank is written. Backslashes and braces inside the text are
// left to the caller, as in WriteButton.
void TqsRTFWriter::WriteEmbeddedMacro(std::string_view text) {
    WriteString("\\{");
    WriteString(RTFCharacters(text));
    WriteString("\\}");
    pendingBlank_ = false;
}

void TqsRTFWriter::WriteNormalizedText(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    bool inRun = false;
    for (const char c : text) {
        // Blanks and control characters are the bytes below 33. Without the cast, bytes from 128
        // up could be negative and would count as blanks. A run gives one blank, also at the start
        // or end of the text.
        if (static_cast<unsigned char>(c) < 33) {
            if (!inRun) normalized += ' ';
            inRun = true;
        } else {
            normalized += c;
            inRun = false;
        }
    }
    WriteText(normalized);
}

// Entities are expanded first, so that white space and braces coming from them are collapsed and
// escaped like the rest.
void TqsRTFWriter::WriteEntityText(std::string_view text) { WriteNormalizedText(Expanded(text)); }

void TqsRTFWriter::WriteEntityTextLines(std::string_view text) { WriteTextLines(Expanded(text)); }

// The line is the top border of an empty paragraph in the smallest font size, and the group keeps
// these settings from the text that follows.
void TqsRTFWriter::WriteBorderLine(int style) {
    BeginGroup();
    WriteControlWord("sa0");
    WriteControlWord("sb0");
    WriteControlWord("fs1");
    WriteControlWord("par");
    WriteControlWord("brdrt");
    // The style word qualifies the \brdrt before it and must come straight after; a style other
    // than 0 to 2 adds none.
    switch (style) {
        case 0: WriteControlWord("brdrs"); break;
        case 1: WriteControlWord("brdrdb"); break;
        case 2: WriteControlWord("brdrdot"); break;
        default: break;
    }
    WriteControlWord("fs1");
    WriteControlWord("par");
    EndGroup();
}

void TqsRTFWriter::BoldOn() { WriteControlWord("b"); }
void TqsRTFWriter::BoldOff() { WriteControlWord("b0"); }
void TqsRTFWriter::UnderlineOn() { WriteControlWord("ul"); }
void TqsRTFWriter::UnderlineOff() { WriteControlWord("ul0"); }
void TqsRTFWriter::ItalicOn() { WriteControlWord("i"); }
void TqsRTFWriter::ItalicOff() { WriteControlWord("i0"); }

void TqsRTFWriter::WritePar() {
    WriteControlWord("par");
    atParagraphStart_ = true;
}

void TqsRTFWriter::WritePard() {
    WriteControlWord("pard");
    atParagraphStart_ = true;
}

void TqsRTFWriter::WriteKeepNext() { WriteControlWord("keepn"); }

void TqsRTFWriter::WriteParPard() {
    WritePar();
    WritePard();
}

void TqsRTFWriter::WriteHotspot(std::string_view controlWord, std::string_view text, std::string_view hidden) {
    BeginGroup();
    WriteControlWord(controlWord);
    WriteText(text);
    WriteControlWord("v");
    WriteText(hidden);
    EndGroup();
}

void TqsRTFWriter::WriteMacroHotspot(std::string_view aKeywords, std::string_view kKeywords, std::string_view text,
                                     std::string_view window, std::string_view helpFile) {
    // Expanded before the extension is added, so that the test for a dot sees the final name.
    const std::string file = WithHelpExtension(Expanded(helpFile));
    // The keywords are a string argument of the macro: a quote in them must
    // not end it.
    const auto keywordArguments = [&](std::string_view keywords) {
        // Kind 1 fits because WriteHotspot escapes the macro once more: a"b is a\"b here and a\\"b
        // in the RTF.
        std::string arguments = "(\"" + EscapeMacroString(Expanded(keywords), 1) + "\",1";
        if (!window.empty()) {
            arguments += ",,";
            arguments += window;
        }
        return arguments + ")";
    };
    std::string macro;
    // kKeywords go before aKeywords: with a help file they give a JK macro, without one KL. With
    // neither kind of keyword nothing is written, the text included.
    if (!kKeywords.empty()) {
        if (file.empty())
            macro = "KL" + keywordArguments(kKeywords);
        else
            macro = "JK(" + file + ",\"" + EscapeMacroString(Expanded(kKeywords), 1) + "\")";
    } else if (!aKeywords.empty()) {
        macro = "AL" + keywordArguments(aKeywords);
    } else {
        return;
    }
    // The exclamation mark tells WinHelp that the hidden text is a macro and not a topic.
    WriteHotspot("uldb", text, "!" + macro);
}

void TqsRTFWriter::WriteJump(std::string_view text, std::string_view topicId) { WriteHotspot("uldb", text, topicId); }

void TqsRTFWriter::WriteJumpToFile(std::string_view helpFile, std::string_view window, std::string_view topicId,
                                   std::string_view text) {
    std::string target(topicId);
    if (!window.empty()) {
        target += '>';
        target += window;
    }
    if (!helpFile.empty()) target += "@" + WithHelpExtension(helpFile);
    WriteHotspot("uldb", text, target);
}

// WinHelp takes a single underline as a popup and a double one as a jump.
void TqsRTFWriter::WritePopup(std::string_view text, std::string_view topicId) { WriteHotspot("ul", text, topicId); }

void TqsRTFWriter::WriteFootnote(char footnoteChar, std::string_view text) {
    // Titles and keywords come from authors: a brace or backslash in them
    // must not end the footnote group. Other bytes stay as they are, but
    // for UTF-8 (RTFCharacters).
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (IsRtfSpecial(c)) escaped += '\\';
        escaped += c;
    }
    WriteChar(footnoteChar);
    // The blank after \footnote is written here, so none is left pending. The mark appears twice,
    // in the running text and at the start of the note.
    WriteString("{\\footnote ");
    WriteChar(footnoteChar);
    WriteChar(' ');
    WriteString(RTFCharacters(escaped));
    WriteChar('}');
    pendingBlank_ = false;
}

void TqsRTFWriter::WriteSuperFootnote(char footnoteChar, std::string_view text) {
    // The view points at the parameter and holds only during this call. Going through WriteText, a
    // brace used as the mark comes out escaped.
    const std::string_view c(&footnoteChar, 1);
    WriteText(c);
    BeginGroup();
    WriteControlWord("footnote");
    WriteControlWord("pard");
    BeginGroup();
    WriteControlWord("Super");
    WriteText(c);
    EndGroup();
    WriteText(text);
    EndGroup();
}

}  // namespace vessaro
