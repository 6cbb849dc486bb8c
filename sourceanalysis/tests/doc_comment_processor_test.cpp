#include "sourceanalysis/parsing/doc_comment_processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/doctags/summary_and_desc.h"

using namespace vessaro;

namespace {

// The tags of a list as "type name|content" lines in order of type.
std::string Dump(const TJavaDocTags& tags) {
    std::vector<std::pair<int, std::string>> lines;
    auto add = [&](const TJavaDocTag& t) {
        lines.emplace_back(static_cast<int>(t.TagType), JavaDocTagTypeName(t.TagType) + " " + t.Name + "|" + t.Content + "\n");
    };
    for (int i = 0; i < tags.SingleTagCount(); ++i) add(*tags.GetSingleTag(i));
    for (int g = 0; g < tags.GroupCount(); ++g)
        for (int i = 0; i < tags.GetGroup(g)->Count(); ++i) add(*tags.GetGroup(g)->GetTag(i));
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& line : lines) text += line.second;
    return text;
}

// Feeds comments (each a "{** ... }" or "{: ... }" text of one source) through the channel.
class Channel {
public:
    Channel() : processor_(new TQ4R_DocCommentProcessor), messages_(new TqsProcessingMessages) {
        processor_->BeginUnit("unit.pas", "unit", nullptr);
    }

    void Comment(const std::string& text) {
        sources_.push_back(std::make_unique<std::string>(text));
        const std::string& source = *sources_.back();
        IntfPtr<IqsSourceInfo> info(new TqsSourceInfo("unit.pas", true, "", false));
        info->SetBufferAddress(reinterpret_cast<std::uintptr_t>(source.data()));
        std::unique_ptr<TDelphiToken_Comment> token;
        if (source.rfind("{:", 0) == 0)
            token = std::make_unique<TDelphiToken_DocComment>();
        else if (source.rfind("{**", 0) == 0)
            token = std::make_unique<TDelphiToken_JavaDocComment>();
        else
            token = std::make_unique<TDelphiToken_Comment>();
        token->SetRange(source.data(), static_cast<std::int32_t>(source.size()));
        processor_->SetProcessingMessages(messages_);
        processor_->ProcessDocComment(info, token.get());
    }

    std::string Attach(TJavaDocTags& tags) {
        processor_->AttachComments("X", dkRoutine, "", &tags);
        return Dump(tags);
    }
    std::string Attach() {
        TJavaDocTags tags;
        return Attach(tags);
    }

    IntfPtr<TQ4R_DocCommentProcessor> processor_;
    IntfPtr<IqsProcessingMessages> messages_;
    std::vector<std::unique_ptr<std::string>> sources_;
};

struct CommentCase {
    const char* comment;
    const char* tags;
};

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
    {"{** S.\n@Unknown dropped\n  still dropped\n@Author Me }", "ttSummary |S.\nttAuthor |Me\n"},
    {"{** Mail me@host.org now }", "ttSummary |Mail me@host.org now\n"},
    {"{** S.\n@Desc <Nope/> }", "ttDesc |Error in DocComment\nttSummary |S.\n"},
    {"{: Colon comment. Two. }", "ttDesc |Two.\nttSummary |Colon comment.\n"},
    {"{ Plain comment. }", ""},
};

TEST(DocCommentProcessor, CommentsBecomeTags) {
    for (const CommentCase& c : kCommentCases) {
        SCOPED_TRACE(c.comment);
        Channel channel;
        channel.Comment(c.comment);
        EXPECT_EQ(channel.Attach(), c.tags);
    }
}

TEST(DocCommentProcessor, MarkupErrorsAreReportedAtTheirSourceOffset) {
    Channel channel;
    channel.Comment("{** S.\n@Desc <Nope/> }");
    channel.Attach();
    ASSERT_GT(channel.messages_->Count(), 0);
    const IntfPtr<IqsProcessingMessage> message = channel.messages_->GetMessage(0);
    EXPECT_EQ(message->GetSourceInfo()->GetName(), "unit.pas");
    EXPECT_GE(message->GetOffset(), 13);  // the "<b>" in the source text
    EXPECT_LE(message->GetOffset(), 22);
}

TEST(DocCommentProcessor, OnlyTheLastCommentBeforeADeclarationCounts) {
    Channel channel;
    channel.Comment("{** First. }");
    channel.Comment("{** Second. }");
    EXPECT_EQ(channel.Attach(), "ttSummary |Second.\n");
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
    EXPECT_EQ(channel.Attach(tags), "ttDesc |Implemented. More.\nttSummary |Declared.\n");
}

// A summary in the implementation section is appended to the declared one,
// one blank between.
TEST(DocCommentProcessor, ImplementationSummaryJoinsWithOneBlank) {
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
    struct Case {
        const char* text;
        int position;
    };
    const Case cases[] = {
        {"", 0},           {"A. B", 3},         {"A.", 0},           {"A. ", 0},
        {"1.5 and 2", 0},  {"A.<br/> B", 3},    {"A.</b> B", 7},     {"A. </b></i> B", 12},
        {"A.</b>", 0},     {"A.\tB", 3},        {"A.\r\nB", 3},      {"A.x. B", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindSentenceEnd(c.text), c.position);
    }
}

}  // namespace
