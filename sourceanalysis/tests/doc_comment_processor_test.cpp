/*
 * Checks how source comments turn into documentation tags and warnings, by comparing flat text
 * with expected strings. A test hands comment tokens to the processor, signals parser events such
 * as the start of a declaration, then attaches the pending comment to a tag set, which is written
 * out for comparison. The order of these calls is what several tests are about, because it decides
 * which declaration gets which comment. Token ranges and buffer addresses are raw pointers into
 * the test's own strings, so those strings must outlive the processing. The sentence splitter
 * behind summaries is also tested directly, at the end.
 */
#include "sourceanalysis/parsing/doc_comment_processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/doctags/summary_and_desc.h"

using namespace vessaro;

namespace {

// The tags of a list as "type name|content" lines in order of type.
std::string Dump(const TJavaDocTags& tags) {
    // The numeric type is kept beside each text as the sort key, so the expected strings follow
    // the order of the enum and not the order in the comment.
    std::vector<std::pair<int, std::string>> lines;
    auto add = [&](const TJavaDocTag& t) {
        lines.emplace_back(static_cast<int>(t.TagType), JavaDocTagTypeName(t.TagType) + " " + t.Name + "|" + t.Content + "\n");
    };
    for (int i = 0; i < tags.SingleTagCount(); ++i) add(*tags.GetSingleTag(i));
    for (int g = 0; g < tags.GroupCount(); ++g)
        for (int i = 0; i < tags.GetGroup(g)->Count(); ++i) add(*tags.GetGroup(g)->GetTag(i));
    // The sort is stable so that tags of one type, such as several parameters, keep their order
    // within the group.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& line : lines) text += line.second;
    return text;
}

// Feeds comments (each a "{** ... }" or "{: ... }" text of one source) through the channel.
class Channel {
public:
    // The unit starts without a character source provider. Tests that need address checks build
    // their own processor and pass one.
    Channel() : processor_(new TQ4R_DocCommentProcessor), messages_(new TqsProcessingMessages) {
        processor_->BeginUnit("unit.pas", "unit", nullptr);
    }

    void Comment(const std::string& text) {
        // The string is stored before its address is taken, and it stays for the life of the
        // channel, since a comment may be attached long after this call.
        sources_.push_back(std::make_unique<std::string>(text));
        const std::string& source = *sources_.back();
        IntfPtr<IqsSourceInfo> info(new TqsSourceInfo("unit.pas", true, "", false));
        // The comment itself is the whole buffer, so message offsets count from its opening brace
        // at 0.
        info->SetBufferAddress(reinterpret_cast<std::uintptr_t>(source.data()));
        std::unique_ptr<TDelphiToken_Comment> token;
        // The token class follows the opener, and rfind with position 0 is a plain prefix test. A
        // box of stars begins with "{**" too and so goes in as a documentation comment, while "{
        // Plain comment. }" falls through to the base class.
        if (source.rfind("{:", 0) == 0)
            token = std::make_unique<TDelphiToken_DocComment>();
        else if (source.rfind("{**", 0) == 0)
            token = std::make_unique<TDelphiToken_JavaDocComment>();
        else
            token = std::make_unique<TDelphiToken_Comment>();
        token->SetRange(source.data(), static_cast<std::int32_t>(source.size()));
        processor_->SetProcessingMessages(messages_);
        // The token is destroyed when this method returns, so the processor can't hold on to the
        // pointer; the characters it points at live on in sources_.
        processor_->ProcessDocComment(info, token.get());
    }

    std::string Attach(TJavaDocTags& tags) {
        // "X" is the symbol that messages of the attached comment then carry, as the expected
        // message texts show.
        processor_->AttachComments("X", dkRoutine, "", &tags);
        return Dump(tags);
    }
    std::string Attach() {
        // Starting from an empty set shows exactly what this one attachment added. The overload
        // above is for joining a comment to tags that exist already.
        TJavaDocTags tags;
        return Attach(tags);
    }

    IntfPtr<TQ4R_DocCommentProcessor> processor_;
    IntfPtr<IqsProcessingMessages> messages_;
    // Each string sits behind its own pointer because growth of the vector would otherwise move
    // short strings, whose characters may lie inside the string object, and leave earlier
    // addresses dangling.
    std::vector<std::unique_ptr<std::string>> sources_;
};

// Pairs the full comment, delimiters included, with the Dump text it must yield; an empty text
// means that no tag results.
struct CommentCase {
    const char* comment;
    const char* tags;
};

// Untagged text is split after its first sentence into summary and description. A ":" right after
// the opener sends all of it to the description, a "$" all of it to the summary. An explicit @Desc
// or @Summary also stops the split: "Text. More." then goes whole to the other tag. In
// continuation lines the leading star becomes a blank and the indentation stays, so " *
// continues" yields five blanks before the word.
const CommentCase kCommentCases[] = {
    {"{** First sentence. Second sentence. }", "ttDesc |Second sentence.\nttSummary |First sentence.\n"},
    {"{** Only one sentence. }", "ttSummary |Only one sentence.\n"},
    {"{**:Description only. Really. }", "ttDesc |Description only. Really.\n"},
    {"{**$Summary only. Really. }", "ttSummary |Summary only. Really.\n"},
    {"{** Text. More.\n  @Desc Explicit. }", "ttDesc |Explicit.\nttSummary |Text. More.\n"},
    {"{** Text. More.\n  @Summary Explicit. }", "ttDesc |Text. More.\nttSummary |Explicit.\n"},
    {"{** Version 1.5 is out }", "ttSummary |Version 1.5 is out\n"},
    {"{** <b>Bold.</b> Rest. }", "ttDesc |Rest.\nttSummary |<B>Bold.</B>\n"},
    {"{** <b>Bold.</b> }", "ttSummary |<B>Bold.</B>\n"},
    {"{** S.\n * @Param AValue the value\n *   continues\n * @Hide\n * not hidden text }",
     "ttSummary |S.\nttParam AValue|the value\n     continues\nttHide |\n"},
    // A line that starts with an unknown @-word stays in the text it follows.
    {"{** S.\n@Unknown kept\n  still kept\n@Author Me }", "ttDesc |@Unknown kept\n  still kept\nttSummary |S.\nttAuthor |Me\n"},
    {"{** @abstract(A class.) More. }", "ttSummary |@abstract(A class.) More.\n"},
    {"{** S.\n@Param A the value\n@link(X) is its type\n@inherited\n@Author Me }",
     "ttSummary |S.\nttParam A|the value\n@link(X) is its type\n@inherited\nttAuthor |Me\n"},
    // A "<" or "&" that starts no markup is text, written escaped.
    {"{** Posts 'name=Lukas&field1=some%20data'. Mails \"someone\" <nobody@somewhere.com>. }",
     "ttDesc |Mails \"someone\" &lt;nobody@somewhere.com>.\nttSummary |Posts 'name=Lukas&amp;field1=some%20data'.\n"},
    {"{** Holds a TList<T>. When a < b. }", "ttDesc |When a &lt; b.\nttSummary |Holds a TList&lt;T>.\n"},
    {"{** Mail me@host.org now }", "ttSummary |Mail me@host.org now\n"},
    // Markup that does not read is the author's text too; the rest is kept.
    {"{** S.\n@Desc <b>open }", "ttDesc |&lt;b>open\nttSummary |S.\n"},
    {"{** S.\n@Desc <b><i>x</b></i> }", "ttDesc |&lt;b><I>x&lt;/b></I>\nttSummary |S.\n"},
    {"{:Sets the parameter to a <code<TDate</code> value.}",
     "ttSummary |Sets the parameter to a &lt;code&lt;TDate&lt;/code> value.\n"},
    {"{** S.\n@return <code> if values are equal.}", "ttSummary |S.\nttResult |&lt;code> if values are equal.\n"},
    {"{** S.\n@Desc <b>bold</b>, <code>open and </i> }",
     "ttDesc |<B>bold</B>, &lt;code>open and &lt;/i>\nttSummary |S.\n"},
    {"{: Colon comment. Two. }", "ttDesc |Two.\nttSummary |Colon comment.\n"},
    // The author's paragraph after a blank line is no part of the summary.
    {"{:Is it supported?\n\n <P>If so, it can be used.}",
     "ttDesc |<P>If so, it can be used.</P>\nttSummary |Is it supported?\n"},
    {"{ Plain comment. }", ""},
    // A box of stars holds no words: it documents nothing.
    {"{********************@}", ""},
    {"{**\n **   *\n ** @ **}", ""},
};

TEST(DocCommentProcessor, CommentsBecomeTags) {
    for (const CommentCase& c : kCommentCases) {
        SCOPED_TRACE(c.comment);
        // A new channel per case keeps pending comments and the once-per-unit warnings of one case
        // out of the next.
        Channel channel;
        channel.Comment(c.comment);
        EXPECT_EQ(channel.Attach(), c.tags);
    }
}

// Each message as "<kind>@<offset>+<length> <symbol>: <text>".
std::vector<std::string> MessagesOf(IqsProcessingMessages& messages) {
    std::vector<std::string> lines;
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> m = messages.GetMessage(i);
        // A wrong source name is recorded as a failure here but doesn't stop the listing, so the
        // caller's comparison still runs.
        EXPECT_EQ(m->GetSourceInfo()->GetName(), "unit.pas");
        lines.push_back(std::to_string(m->GetKind()) + "@" + std::to_string(m->GetOffset()) + "+" +
                        std::to_string(m->GetLength()) + " " + m->GetSymbol() + ": " + m->GetText());
    }
    return lines;
}

TEST(DocCommentProcessor, MessagesStandAtTheirSourceOffset) {
    Channel channel;
    channel.Comment("{** S.\n@Desc <b>x and y&z }");
    channel.Attach();
    // Counting from the brace at 0, the line break is at 6 and "@Desc" starts at 7, which puts
    // "<b>" at 13 and "&z" at 23. The reference is reported before the unclosed element although
    // it stands later in the text.
    EXPECT_EQ(MessagesOf(*channel.messages_),
              (std::vector<std::string>{
                  "1@23+2 X: \"&z\" starts no complete reference; the \"&\" is kept as text",
                  "1@13+1 X: Markup that cannot be read (Element: <B> is not closed (</B> expected)) is kept as text"}));
}

// The place the processor gives a comment of the source named name whose
// text starts at buffer, as "file line:column".
std::string PlaceOfComment(TQ4R_DocCommentProcessor& processor, const std::string& name, const char* buffer,
                           const char* comment) {
    IntfPtr<IqsSourceInfo> info(new TqsSourceInfo(name, true, "", false));
    info->SetBufferAddress(reinterpret_cast<std::uintptr_t>(buffer));
    TDelphiToken_JavaDocComment token;
    // The token runs to the terminating zero, so it may take in blanks after the closing brace;
    // callers must pass zero-terminated text.
    token.SetRange(comment, static_cast<std::int32_t>(std::strlen(comment)));
    processor.SetProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    processor.ProcessDocComment(info, &token);
    TJavaDocTags tags;
    processor.AttachComments("X", dkRoutine, "", &tags);
    // The place belongs to the local tag set, so it is turned into a string before the set goes
    // out of scope.
    const TJavaDocSourcePlace& place = tags.SourcePlace();
    return place.file + " " + std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Include files read one after the other may come to lie at one address:
// each counts its own lines, and a file read again counts anew.
TEST(DocCommentProcessor, IncludeFilesAtOneAddressCountTheirOwnLines) {
    IntfPtr<TQ4R_DocCommentProcessor> processor(new TQ4R_DocCommentProcessor);
    processor->BeginUnit("unit.pas", "unit", nullptr);
    const std::string alpha = std::string(19, '\n') + "{** Alpha. }" + std::string(20, ' ');
    const std::string bravo = "\n\n" + std::string(30, ' ') + "{** Bravo. }" + std::string(7, ' ');
    // Both texts are 51 characters long, so neither address nor length tells them apart, and line
    // counts kept from one would give wrong places in the other.
    ASSERT_EQ(alpha.size(), bravo.size());
    char text[64];
    const struct {
        const char* name;
        const std::string& content;
        std::size_t comment;
        const char* place;
    } reads[] = {{"A.inc", alpha, 19, "A.inc 20:1"}, {"B.inc", bravo, 32, "B.inc 3:31"}, {"A.inc", alpha, 19, "A.inc 20:1"}};
    for (const auto& read : reads) {
        // The terminating zero is copied as well, because the comment's length is measured with
        // strlen. With it the 52 bytes fit the buffer.
        std::memcpy(text, read.content.c_str(), read.content.size() + 1);
        EXPECT_EQ(PlaceOfComment(*processor, read.name, text, text + read.comment), read.place) << read.name;
    }
}

// The text the parser reads now, for the processor to check addresses against.
class CurrentText : public TInterfacedObject, public IqsCharacterSourceProvider {
public:
    explicit CurrentText(const std::string& text) : source_(new Tqs_StringBasedCharacterSource(text)) {}
    IntfPtr<Iqs_CharacterSource> GetCharacterSource() override { return source_; }

private:
    // Keeps one source for the object's lifetime, so each request returns the same buffer and
    // addresses taken from it stay comparable.
    IntfPtr<Iqs_CharacterSource> source_;
};

// A comment whose source names a text other than the one the parser reads
// (one freed since) gets no place, and nothing of that text is read.
TEST(DocCommentProcessor, CommentOutsideTheCurrentTextHasNoPlace) {
    IntfPtr<CurrentText> current(new CurrentText("\n{** Now. }"));
    IntfPtr<TQ4R_DocCommentProcessor> processor(new TQ4R_DocCommentProcessor);
    processor->BeginUnit("unit.pas", "unit", static_cast<IqsCharacterSourceProvider*>(current.get()));
    const char* now = current->GetCharacterSource()->GetBuffer();
    EXPECT_EQ(PlaceOfComment(*processor, "A.inc", now, now + 1), "A.inc 2:1");
    const std::string other = "\n\n{** Gone. }";
    // An unknown place has an empty file name as well as zero line and column, which leaves the
    // leading blank in the expected text.
    EXPECT_EQ(PlaceOfComment(*processor, "A.inc", other.data(), other.data() + 2), " 0:0");
}

// Each unknown @-word once per unit, at its first place, whatever its case.
TEST(DocCommentProcessor, UnknownTagsAreWarnedAboutOncePerUnit) {
    Channel channel;
    channel.Comment("{** A.\n@link(B) x\n@abstract(C) }");
    channel.Attach();
    // "@Link" and "@abstract" were reported for the previous comment and add nothing here, and the
    // doubled "@@mail" raises no warning either.
    channel.Comment("{** D.\n@Link(E) y\n@abstract z\n@@mail }");
    channel.Attach();
    const std::vector<std::string> firstUnit = {
        "1@7+5 X: \"@link\" is no known tag: its line stays in the text as written (reported once per unit)",
        "1@18+9 X: \"@abstract\" is no known tag: its line stays in the text as written (reported once per unit)"};
    EXPECT_EQ(MessagesOf(*channel.messages_), firstUnit);
    // A new unit makes "@link" reportable again, while the message list carries on, so the new
    // warning is the third, at index 2.
    channel.processor_->BeginUnit("other.pas", "other", nullptr);
    channel.Comment("{** F.\n  @LINK }");
    channel.Attach();
    // Asserted rather than expected, since the next lines read index 2 and must not run if it
    // doesn't exist.
    ASSERT_EQ(channel.messages_->Count(), 3);
    EXPECT_EQ(channel.messages_->GetMessage(2)->GetOffset(), 9);
    EXPECT_EQ(channel.messages_->GetMessage(2)->GetLength(), 5);
}

// The messages of a comment name the declaration it documents, a member with
// its class, once the comment is attached.
TEST(DocCommentProcessor, MessagesNameTheDeclaration) {
    // Each comment holds one incomplete reference such as "&b" and so raises one message, which
    // makes the six symbols line up with the six comments. Names are read at the end, after all
    // attachments.
    Channel channel;
    TJavaDocTags tags;
    channel.Comment("{** a&b }");
    channel.processor_->AttachComments("TShape", dkClass, "", &tags);
    channel.processor_->BeginStructuredType("TShape", true);
    channel.Comment("{** c&d }");
    // Ties "c&d" to the declaration now beginning, so the comment that follows doesn't replace it.
    // Area then takes "c&d" and Kind takes "e&f".
    channel.processor_->BeginDeclaration();
    channel.Comment("{** e&f }");  // held for the declaration after the next
    channel.processor_->AttachComments("Area", dkMethod, "", &tags);
    channel.processor_->AttachComments("Kind", dkProperty, "", &tags);
    channel.processor_->EndStructuredType(true);
    channel.Comment("{** g&h }");
    // Here the type is opened before its comment is attached, yet the symbol must be "ISurface"
    // and not "ISurface.ISurface".
    channel.processor_->BeginStructuredType("ISurface", false);
    channel.processor_->AttachComments("ISurface", dkInterface, "", &tags);
    channel.processor_->EndStructuredType(false);
    channel.Comment("{** i&j }");
    channel.processor_->AttachMethodComments("TShape", "Draw", "", &tags);
    channel.Comment("{** k&l }");
    // Discarding drops the comment but not its message, which stays in the list with an empty
    // symbol.
    channel.processor_->DiscardPendingComments();
    std::vector<std::string> symbols;
    for (int i = 0; i < channel.messages_->Count(); ++i) symbols.push_back(channel.messages_->GetMessage(i)->GetSymbol());
    EXPECT_EQ(symbols, (std::vector<std::string>{"TShape", "TShape.Area", "TShape.Kind", "ISurface", "TShape.Draw", ""}));
}

// A comment of no words after the documenting one leaves it in place.
TEST(DocCommentProcessor, ACommentOfNoWordsIsPassedOver) {
    Channel channel;
    channel.Comment("{** Documented. }");
    // A later comment normally replaces the pending one, so without the exception for wordless
    // comments this line would lose the documentation.
    channel.Comment("{*****************@}");
    EXPECT_EQ(channel.Attach(), "ttSummary |Documented.\n");
}

TEST(DocCommentProcessor, OnlyTheLastCommentBeforeADeclarationCounts) {
    Channel channel;
    channel.Comment("{** First. }");
    channel.Comment("{** Second. }");
    EXPECT_EQ(channel.Attach(), "ttSummary |Second.\n");
    // Attaching uses the comment up: a second declaration gets neither "Second." nor the replaced
    // "First.".
    EXPECT_EQ(channel.Attach(), "");
}

TEST(DocCommentProcessor, CommentInsideADeclarationGoesToTheNext) {
    Channel channel;
    channel.Comment("{** Before. }");
    channel.processor_->BeginDeclaration();
    channel.Comment("{** Inside. }");
    EXPECT_EQ(channel.Attach(), "ttSummary |Before.\n");
    EXPECT_EQ(channel.Attach(), "ttSummary |Inside.\n");
}

TEST(DocCommentProcessor, CommentBeforeAFieldIsDiscarded) {
    Channel channel;
    channel.Comment("{** Field. }");
    channel.processor_->DiscardPendingComments();
    EXPECT_EQ(channel.Attach(), "");
}

TEST(DocCommentProcessor, ImplementationCommentJoinsTheDeclaration) {
    Channel channel;
    TJavaDocTags tags;
    tags.AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", "Declared."));
    channel.Comment("{** Implemented. More. }");
    // As a summary is already declared, the untagged text isn't split, and both sentences go to
    // the description.
    EXPECT_EQ(channel.Attach(tags), "ttDesc |Implemented. More.\nttSummary |Declared.\n");
}

// A summary in the implementation section is appended to the declared one,
// one blank between.
TEST(DocCommentProcessor, ImplementationSummaryJoinsWithOneBlank) {
    // The cases vary the end of the declared text: a blank is added after "Does C.", not doubled
    // after "Does C. ", and not put in front when the declared summary is empty.
    const struct {
        const char* declared;
        const char* comment;
        const char* tags;
    } cases[] = {
        {"Does C.", "{**$Extra summary. }", "ttSummary |Does C. Extra summary.\n"},
        {"Does C.", "{** @Summary Extra summary. }", "ttSummary |Does C. Extra summary.\n"},
        {"Does C. ", "{**$Extra summary. }", "ttSummary |Does C. Extra summary.\n"},
        {"", "{**$Extra summary. }", "ttSummary |Extra summary.\n"},
    };
    for (const auto& c : cases) {
        Channel channel;
        TJavaDocTags tags;
        tags.AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", c.declared));
        channel.Comment(c.comment);
        EXPECT_EQ(channel.Attach(tags), c.tags) << c.declared << c.comment;
    }
}

TEST(SummaryAndDesc, FindSentenceEnd) {
    // Positions count from 1 and name the first character after the sentence, with closing tags
    // counted as part of it; 0 means that no further text follows or no end was found. In "A. B"
    // the blank is character 3. In "A.</b> B" the closing tag is passed over and the blank is 7.
    // In "1.5 and 2" the dot has no blank after it, so the result is 0.
    struct Case {
        const char* text;
        int position;
    };
    const Case cases[] = {
        {"", 0},           {"A. B", 3},         {"A.", 0},           {"A. ", 0},
        {"1.5 and 2", 0},  {"A.<br/> B", 3},    {"A.</b> B", 7},     {"A. </b></i> B", 12},
        {"A.</b>", 0},     {"A.\tB", 3},        {"A.\r\nB", 3},      {"A.x. B", 5},
        // The author's own block ends the first sentence, the blanks before it left out.
        {"Is it?\n\n <P>If so. Yes.</P>", 7}, {"Items:<ul><li>a</li></ul>", 7}, {"A <B>b</B> c", 0},
        {"<P>x. y</P>", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindSentenceEnd(c.text), c.position);
    }
}

}  // namespace
