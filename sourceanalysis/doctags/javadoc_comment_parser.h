#pragma once
// Splits a documentation comment into lines and @-tags. A tag is recognised
// only at the start of a line, after blanks and asterisks; the lines without
// a tag that follow it belong to it. The text before the first tag is the
// untagged text. A line that starts with an @-word the tag table does not
// know is a line of text like any other: it stays, as written, in the text
// it follows. A content processor turns each tag's text into unit-doc
// markup; without one the text is taken as it stands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/doctags/tag_manager.h"

namespace vessaro {

class IqsAlphaTagContentXMLProcessorWithReporting : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EBD3CEB3-4283-11D3-9632-0080ADC83DCD}");
    // Fills the tag's content from the length characters at start, which
    // stand at sourcePosition in the source text.
    virtual void ProcessTagContent(const char* start, std::int32_t length, const char* sourcePosition,
                                   TJavaDocTag* tag) = 0;
    // The source the comments come from; its buffer address is the text's.
    virtual void SetSourceInfo(IntfPtr<IqsSourceInfo> source) = 0;
    virtual void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
};

// Offsets into the working copy of the comment; -1 where absent.
struct TJavaDocCommentLine {
    std::int32_t Start = 0;
    std::int32_t TagNameStart = -1;
    std::int32_t TagNameLength = 0;
    std::int32_t ContentStart = -1;
    // After the line break.
    std::int32_t End = 0;

    bool HasTag() const { return TagNameStart >= 0; }
};

class TJavaDocCommentLines : public TObject {
public:
    // Copies the text (blanking the asterisks that lead a line) and marks its lines.
    void BuildInitialLineStructure(const char* text, std::int32_t length);

    int Count() const { return count_; }
    const TJavaDocCommentLine& Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    const std::string& Copy() const { return copy_; }
    const char* Source() const { return source_; }
    std::string TagName(int index) const;
    // Makes the line one without a tag: its text is text.
    void ForgetTag(int index);
    // After the first word following the tag name and the blanks after it;
    // -1 when nothing follows on the line.
    std::int32_t AfterFirstWord(int index) const;

private:
    std::string copy_;
    const char* source_ = nullptr;
    int count_ = 0;
    // Reused from comment to comment.
    std::vector<TJavaDocCommentLine> lines_;
};

// An @-word at the start of a line that names no known tag.
struct TUnknownJavaDocTag {
    // The letters, digits and underscores after the "@" ("link" of "@link(X)").
    std::string Name;
    // The "@" in the text given to Parse.
    const char* Position = nullptr;
};

class TJavaDocCommentParser : public TObject {
public:
    // Registers the standard tags.
    TJavaDocCommentParser();

    // Splits the text into lines; with a tag list, adds the untagged text and
    // the comment's tags to it. The processor may be nil.
    void Parse(const char* text, std::int32_t length, IqsAlphaTagContentXMLProcessorWithReporting* processor,
               TJavaDocTags* tags);

    TJavaDocTagManager& TagManager() { return tagManager_; }
    // The unknown @-words of the last comment parsed into a tag list, in
    // order; a line whose "@" no letter, digit or underscore follows is text
    // without one.
    const std::vector<TUnknownJavaDocTag>& UnknownTags() const { return unknownTags_; }

private:
    // Fills the tag from its line and the untagged lines after it; returns the
    // index of the first line not taken.
    int FillTag(int index, const TJavaDocTagDef& def, IqsAlphaTagContentXMLProcessorWithReporting* processor,
                TJavaDocTag& tag);

    TJavaDocCommentLines lines_;
    TJavaDocTagManager tagManager_;
    std::vector<TUnknownJavaDocTag> unknownTags_;
};

// Removes every character up to and including the blank at both ends.
std::string TrimControls(const std::string& text);

}  // namespace vessaro
