#pragma once
// The writer of WinHelp RTF: every control word, group, text, hotspot and
// footnote of the RTF the system produces goes through it. The RTF is
// Windows-1252; texts given may be UTF-8 or Windows-1252 (utf8_ansi.h): a
// UTF-8 character is written as its Windows-1252 byte or, when it has none,
// as "\uN?" (RTFCharacters). Text bytes of 128 and above are written as
// hexadecimal escapes, except where a method says otherwise.
//
// A control word is never followed by its delimiting blank on its own: the
// blank goes in front of the next text (WriteText, WriteTextLines,
// WriteRawSpaced), so control words and groups run together ("\par\pard{\b").

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/files/writer.h"

namespace vessaro {

class IqsEntityRegister;
class IqsEntityExpander;

// Text for the RTF, bytes below 128 unchanged: a valid UTF-8 sequence as its
// character's Windows-1252 byte, a character without one as "\uN?" (N the
// signed 16-bit unit; a character above U+FFFF as its surrogate pair); any
// other byte, already Windows-1252, as it is.
std::string RTFCharacters(std::string_view text);

class IqsRTFWriter : public virtual IqsWriter {
public:
    static constexpr TGUID IID = TGUID::Parse("{786F4F82-7666-11D3-969A-0080ADC83DCD}");
    // The text unchanged; flags untouched.
    virtual void WriteRaw(std::string_view text) = 0;
    // Nothing for an empty text; else the pending blank, then the text unchanged.
    virtual void WriteRawSpaced(std::string_view text) = 0;
    // Bytes of 128 and above as \'XX (a UTF-8 character as its byte or as
    // \uN?), "\", "{" and "}" preceded by "\".
    virtual void WriteEscaped(std::string_view text) = 0;
    // The embedded macro "button [&caption], macro"; neither is RTF-escaped.
    virtual void WriteButton(std::string_view caption, std::string_view macro) = 0;
    // LF as "\line ", CR dropped, "\", "{" and "}" preceded by "\"; bytes of
    // 128 and above as RTFCharacters writes them.
    virtual void WriteEscapedLines(std::string_view text) = 0;
    virtual void WriteControlWord(std::string_view word) = 0;
    virtual void WriteControlWordNumber(std::string_view word, std::int32_t number) = 0;
    virtual void WriteSemicolon() = 0;
    virtual void BeginGroup() = 0;
    virtual void EndGroup() = 0;
    // The pending blank (alone for an empty text), then the text escaped.
    virtual void WriteText(std::string_view text) = 0;
    virtual void WriteTextLines(std::string_view text) = 0;
    // "\{" + text (RTFCharacters) + "\}".
    virtual void WriteEmbeddedMacro(std::string_view text) = 0;
    // Every run of bytes below 33 as one blank, then WriteText.
    virtual void WriteNormalizedText(std::string_view text) = 0;
    // Entity references of the five predefined entities expanded first.
    virtual void WriteEntityText(std::string_view text) = 0;
    virtual void WriteEntityTextLines(std::string_view text) = 0;
    // Style 0 single, 1 double, 2 dotted.
    virtual void WriteBorderLine(int style) = 0;
    virtual void BoldOn() = 0;
    virtual void BoldOff() = 0;
    virtual void UnderlineOn() = 0;
    virtual void UnderlineOff() = 0;
    virtual void ItalicOn() = 0;
    virtual void ItalicOff() = 0;
    virtual void WritePar() = 0;
    virtual void WritePard() = 0;
    // Starts the non-scrolling region of a topic.
    virtual void WriteKeepNext() = 0;
    virtual void WriteParPard() = 0;
    // A keyword-link hotspot; K keywords win over A keywords. Nothing is
    // written when neither is given.
    virtual void WriteMacroHotspot(std::string_view aKeywords, std::string_view kKeywords, std::string_view text,
                                   std::string_view window, std::string_view helpFile) = 0;
    virtual void WriteJump(std::string_view text, std::string_view topicId) = 0;
    // ".hlp" is appended to a help file named without ".".
    virtual void WriteJumpToFile(std::string_view helpFile, std::string_view window, std::string_view topicId,
                                 std::string_view text) = 0;
    virtual void WritePopup(std::string_view text, std::string_view topicId) = 0;
    // c + "{\footnote " + c + " " + text + "}"; in the text "{", "}" and "\"
    // are escaped, and it is written as RTFCharacters writes it.
    virtual void WriteFootnote(char footnoteChar, std::string_view text) = 0;
    virtual void WriteSuperFootnote(char footnoteChar, std::string_view text) = 0;
    virtual bool GetAtParagraphStart() = 0;
    virtual void SetAtParagraphStart(bool value) = 0;
};

class TqsRTFWriter : public TqsWriter, public virtual IqsRTFWriter {
public:
    TqsRTFWriter();
    ~TqsRTFWriter() override;

    // Also forgets a pending blank.
    void Reset() override;

    void WriteRaw(std::string_view text) override;
    void WriteRawSpaced(std::string_view text) override;
    void WriteEscaped(std::string_view text) override;
    void WriteButton(std::string_view caption, std::string_view macro) override;
    void WriteEscapedLines(std::string_view text) override;
    void WriteControlWord(std::string_view word) override;
    void WriteControlWordNumber(std::string_view word, std::int32_t number) override;
    void WriteSemicolon() override;
    void BeginGroup() override;
    void EndGroup() override;
    void WriteText(std::string_view text) override;
    void WriteTextLines(std::string_view text) override;
    void WriteEmbeddedMacro(std::string_view text) override;
    void WriteNormalizedText(std::string_view text) override;
    void WriteEntityText(std::string_view text) override;
    void WriteEntityTextLines(std::string_view text) override;
    void WriteBorderLine(int style) override;
    void BoldOn() override;
    void BoldOff() override;
    void UnderlineOn() override;
    void UnderlineOff() override;
    void ItalicOn() override;
    void ItalicOff() override;
    void WritePar() override;
    void WritePard() override;
    void WriteKeepNext() override;
    void WriteParPard() override;
    void WriteMacroHotspot(std::string_view aKeywords, std::string_view kKeywords, std::string_view text,
                           std::string_view window, std::string_view helpFile) override;
    void WriteJump(std::string_view text, std::string_view topicId) override;
    void WriteJumpToFile(std::string_view helpFile, std::string_view window, std::string_view topicId,
                         std::string_view text) override;
    void WritePopup(std::string_view text, std::string_view topicId) override;
    void WriteFootnote(char footnoteChar, std::string_view text) override;
    void WriteSuperFootnote(char footnoteChar, std::string_view text) override;
    bool GetAtParagraphStart() override { return atParagraphStart_; }
    void SetAtParagraphStart(bool value) override { atParagraphStart_ = value; }

    bool PendingBlank() const { return pendingBlank_; }

private:
    std::string Expanded(std::string_view text);
    void WriteHotspot(std::string_view controlWord, std::string_view text, std::string_view hidden);

    bool pendingBlank_ = false;
    bool atParagraphStart_ = false;
    IntfPtr<IqsEntityRegister> entityRegister_;
    IntfPtr<IqsEntityExpander> entityExpander_;
};

}  // namespace vessaro
