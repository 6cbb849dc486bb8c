#include "sourceanalysis/parsing/doc_comment_processor.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/alpha_tag_content_processor.h"
#include "sourceanalysis/doctags/summary_and_desc.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1Vessaro_DocCommentProcessor";

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void AttachCollectedComment(TJavaDocTags& collected, TJavaDocTags& declaration) {
    if (!declaration.HasAnyTags()) {
        declaration.MergeFrom(collected, TJavaDocMergeMode::Append);
        DistributeUntaggedText(declaration);
        return;
    }
    if (TJavaDocTag* summary = declaration.FindSingleTag(TJavaDocTagType::Summary)) {
        ApplyExplicitMarkers(collected);
        if (TJavaDocTag* collectedSummary = collected.FindSingleTag(TJavaDocTagType::Summary)) {
            // One blank between the two, unless one side brings it.
            std::string& joined = summary->Content;
            const std::string& added = collectedSummary->Content;
            if (!joined.empty() && !added.empty() && !IsBlankByte(joined.back()) && !IsBlankByte(added.front()))
                joined += ' ';
            joined += added;
            collected.RemoveSingle(collectedSummary);
        }
        if (TJavaDocTag* untagged = collected.FindSingleTag(TJavaDocTagType::UntaggedText))
            collected.ChangeTagType(untagged, TJavaDocTagType::Desc, TJavaDocMergeMode::Prepend);
    } else {
        DistributeUntaggedText(collected);
    }
    declaration.MergeFrom(collected, TJavaDocMergeMode::Append);
}

TQ4R_DocCommentProcessor::TQ4R_DocCommentProcessor()
    : contentProcessor_(new TQ4R_AlphaTagContentXMLProcessor),
      collectedTags_(std::make_unique<TJavaDocTags>()),
      deferredTags_(std::make_unique<TJavaDocTags>()) {}

void TQ4R_DocCommentProcessor::BeginUnit(const std::string&, const std::string&, IInterface*) {
    QS_ASSERT(collectedTags_ && deferredTags_, kUnit);
    collectedTags_->Clear();
    deferredTags_->Clear();
}

void TQ4R_DocCommentProcessor::ProcessDocComment(IntfPtr<IqsSourceInfo> source, const TqsDelphiToken* commentToken) {
    QS_ASSERT(commentToken != nullptr, kUnit);
    QS_ASSERT(dynamic_cast<const TDelphiToken_Comment*>(commentToken) != nullptr, kUnit);
    TJavaDocTags& target = inDeclaration_ ? *deferredTags_ : *collectedTags_;
    const std::uint8_t kind = commentToken->GetKind();
    if (kind != dtkDocComment && kind != dtkJavaDocComment) return;
    if (target.HasAnyTags()) target.Clear();
    QS_ASSERT(source != nullptr, kUnit);
    contentProcessor_->SetSourceInfo(source);
    commentParser_.Parse(commentToken->GetLogicalStart(), commentToken->GetLogicalContentLength(),
                         contentProcessor_.get(), &target);
    hasCollected_ = true;
}

void TQ4R_DocCommentProcessor::Attach(TJavaDocTags* tags) {
    QS_ASSERT(tags != nullptr, kUnit);
    if (hasCollected_ && collectedTags_->HasAnyTags()) {
        AttachCollectedComment(*collectedTags_, *tags);
        QS_ASSERT(!collectedTags_->HasAnyTags(), kUnit);
    }
    hasCollected_ = false;
    inDeclaration_ = false;
    if (deferredTags_->HasAnyTags()) {
        hasCollected_ = true;
        std::swap(collectedTags_, deferredTags_);
        deferredTags_->Clear();
    }
}

void TQ4R_DocCommentProcessor::AttachComments(const std::string&, std::uint8_t, const std::string&,
                                              TJavaDocTags* tags) {
    Attach(tags);
}

void TQ4R_DocCommentProcessor::AttachMethodComments(const std::string&, const std::string&, const std::string&,
                                                    TJavaDocTags* tags) {
    Attach(tags);
}

void TQ4R_DocCommentProcessor::DiscardPendingComments() {
    if (collectedTags_->HasAnyTags()) collectedTags_->Clear();
}

void TQ4R_DocCommentProcessor::SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) {
    QS_ASSERT(contentProcessor_ != nullptr, kUnit);
    contentProcessor_->SetProcessingMessages(std::move(messages));
}

}  // namespace vessaro
