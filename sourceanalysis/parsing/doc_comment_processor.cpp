/*
 * Turns documentation comments into tags and hands them to the declaration they belong to.
 * ProcessDocComment parses a comment into one of two holders, collected or deferred, together with
 * the messages it caused; the attach methods later merge the collected one into a declaration's
 * tags and move the deferred one up for the next declaration. BeginUnit clears the holders, and
 * the stack of open structured types supplies the qualified names put on messages. Source places
 * are counted incrementally, with one cursor for each source.
 */
#include "sourceanalysis/parsing/doc_comment_processor.h"

#include <cstdint>
#include <limits>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/alpha_tag_content_processor.h"
#include "sourceanalysis/doctags/summary_and_desc.h"
#include "sourceanalysis/parsing/delphi_parser.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1Vessaro_DocCommentProcessor";

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the text holds a letter or digit (any byte above 127 counts as a
// letter of some script).
bool HoldsWords(const char* text, std::int32_t length) {
    for (std::int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Setting bit 0x20 folds capitals onto small letters. The neighbours stay outside the
        // range: "@" becomes 0x60, just below "a", and "[" becomes 0x7B, just above "z".
        if (c >= 128 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return true;
    }
    return false;
}

}  // namespace

// Moves the collected tags into the declaration's, in one of three ways: into an empty set, onto
// an existing summary, or beside tags without a summary. The collected set must end up empty,
// which Attach asserts.
void AttachCollectedComment(TJavaDocTags& collected, TJavaDocTags& declaration) {
    if (!declaration.HasAnyTags()) {
        declaration.MergeFrom(collected, TJavaDocMergeMode::Append);
        DistributeUntaggedText(declaration);
        return;
    }
    if (TJavaDocTag* summary = declaration.FindSingleTag(TJavaDocTagType::Summary)) {
        // The markers are applied before the search, so that a summary they set apart in the
        // collected text can be found and joined.
        ApplyExplicitMarkers(collected);
        if (TJavaDocTag* collectedSummary = collected.FindSingleTag(TJavaDocTagType::Summary)) {
            // One blank between the two, unless one side brings it.
            std::string& joined = summary->Content;
            const std::string& added = collectedSummary->Content;
            // "Reads it." and "Then closes." become "Reads it. Then closes."; if either side is
            // empty or already has a blank at the joint, none is added.
            if (!joined.empty() && !added.empty() && !IsBlankByte(joined.back()) && !IsBlankByte(added.front()))
                joined += ' ';
            joined += added;
            // Its text is already joined, so it must go before the merge below, which would
            // otherwise bring it in a second time.
            collected.RemoveSingle(collectedSummary);
        }
        // The declaration has its summary already, so the remaining untagged text becomes
        // description.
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

void TQ4R_DocCommentProcessor::BeginUnit(const std::string& fileName, const std::string&, IInterface* sourceProvider) {
    QS_ASSERT(collectedTags_ && deferredTags_, kUnit);
    unitFileName_ = fileName;
    // The result is null when the object does not offer this interface; PlaceOf then skips its
    // comparison with the current source.
    sourceProvider_ = dynamic_cast<IqsCharacterSourceProvider*>(sourceProvider);
    placeCursors_.clear();
    collectedTags_->Clear();
    deferredTags_->Clear();
    collectedMessages_.clear();
    deferredMessages_.clear();
    structuredTypes_.clear();
    reportedUnknownTags_.clear();
}

void TQ4R_DocCommentProcessor::EndUnit(const std::string&) {
    sourceProvider_ = nullptr;
    // The cursors are keyed by buffer address, which means nothing once the unit's texts are gone.
    placeCursors_.clear();
}

void TQ4R_DocCommentProcessor::BeginStructuredType(const std::string& name, bool) { structuredTypes_.push_back(name); }

void TQ4R_DocCommentProcessor::EndStructuredType(bool) {
    // An end without a matching begin is ignored, since pop_back on an empty vector is undefined.
    if (!structuredTypes_.empty()) structuredTypes_.pop_back();
}

// Other comment kinds and comments without words return early and leave a pending comment
// untouched. One that is accepted replaces the pending comment in its holder, so the last before a
// declaration counts.
void TQ4R_DocCommentProcessor::ProcessDocComment(IntfPtr<IqsSourceInfo> source, const TqsDelphiToken* commentToken) {
    QS_ASSERT(commentToken != nullptr, kUnit);
    QS_ASSERT(dynamic_cast<const TDelphiToken_Comment*>(commentToken) != nullptr, kUnit);
    // A comment met inside a declaration must not go to that declaration; it waits in the deferred
    // holder until Attach moves it up.
    TJavaDocTags& target = inDeclaration_ ? *deferredTags_ : *collectedTags_;
    const std::uint8_t kind = commentToken->GetKind();
    if (kind != dtkDocComment && kind != dtkJavaDocComment) return;
    // A comment of no words (a box of stars around a licence, "{*****@}")
    // documents nothing: it is passed over as a plain comment is.
    if (!HoldsWords(commentToken->GetLogicalStart(), commentToken->GetLogicalContentLength())) return;
    if (target.HasAnyTags()) target.Clear();
    QS_ASSERT(source != nullptr, kUnit);
    contentProcessor_->SetSourceInfo(source);
    // The list is shared and grows, so the old count marks where this comment's messages begin:
    // with 3 before and 5 after, those at 3 and 4 are kept.
    const int before = messages_ ? messages_->Count() : 0;
    commentParser_.Parse(commentToken->GetLogicalStart(), commentToken->GetLogicalContentLength(),
                         contentProcessor_.get(), &target);
    target.SetSourcePlace(PlaceOf(*source, commentToken->Start()));
    // Must run before the loop below, so that these warnings are also kept and get their symbol in
    // Attach.
    ReportUnknownTags(*source);
    TMessageList& comment = inDeclaration_ ? deferredMessages_ : collectedMessages_;
    comment.clear();
    for (int i = before; messages_ && i < messages_->Count(); ++i) comment.push_back(messages_->GetMessage(i));
    hasCollected_ = true;
}

TJavaDocSourcePlace TQ4R_DocCommentProcessor::PlaceOf(IqsSourceInfo& source, const char* at) {
    TJavaDocSourcePlace place;
    const std::uintptr_t buffer = source.GetBufferAddress();
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    // Without this test an address below the buffer would wrap to a huge offset in the unsigned
    // subtraction.
    if (buffer == 0 || address < buffer) return place;
    const std::size_t offset = address - buffer;
    // The text counted in must be the one the parser reads now, and the
    // comment must lie in it; else the place stays unknown.
    if (sourceProvider_) {
        const IntfPtr<Iqs_CharacterSource> current = sourceProvider_->GetCharacterSource();
        if (!current || reinterpret_cast<std::uintptr_t>(current->GetBuffer()) != buffer ||
            offset > static_cast<std::size_t>(current->GetLength()))
            return place;
    }
    // Comments come in the order of their text: each source's lines are
    // counted on from the comment before. An include file is mapped anew
    // each time it is read, and another file may come to lie at the address
    // of one read before: the count goes by name and address, and starts
    // over when a comment lies before the one counted to.
    const std::string name = source.GetName();
    TPlaceCursor& cursor = placeCursors_[{name, buffer}];
    if (offset < cursor.offset) cursor = {};
    const char* text = reinterpret_cast<const char*>(buffer);
    // Counting resumes at the previous comment's offset, so with comments in order each byte is
    // read once rather than from the start each time.
    for (std::size_t i = cursor.offset; i < offset; ++i) {
        const char c = text[i];
        // CR, LF and CR LF each count as one line. In "a\r\nb" the CR adds the line, the LF only
        // moves the line start from 2 to 3, and "b" gets column 1.
        if (c == '\r' || (c == '\n' && !cursor.afterCR)) {
            ++cursor.line;
            cursor.lineStart = i + 1;
        } else if (c == '\n') {
            cursor.lineStart = i + 1;
        }
        // Kept in the cursor, so a count that stops between CR and LF still resumes correctly.
        cursor.afterCR = c == '\r';
    }
    cursor.offset = offset;
    if (!AnsiSameText(name, unitFileName_)) place.file = name;
    place.line = cursor.line;
    // Columns count bytes from 1: offset 12 in a line starting at 10 is column 3.
    place.column = static_cast<std::int32_t>(offset - cursor.lineStart) + 1;
    return place;
}

void TQ4R_DocCommentProcessor::ReportUnknownTags(IqsSourceInfo& source) {
    if (!messages_) return;
    for (const TUnknownJavaDocTag& tag : commentParser_.UnknownTags()) {
        // The upper-case name is the key, so spellings that differ only in case are reported once.
        if (!reportedUnknownTags_.insert(AnsiUpperCase(tag.Name)).second) continue;
        const std::intptr_t offset =
            reinterpret_cast<std::intptr_t>(tag.Position) - static_cast<std::intptr_t>(source.GetBufferAddress());
        QS_ASSERT(offset >= 0 && offset <= std::numeric_limits<std::int32_t>::max(), kUnit);
        // The marked length is the name plus one for the "@": 4 for "foo".
        IntfPtr<IqsProcessingMessage> warning = TqsProcessingMessage::CreateWarning(
            "\"@" + tag.Name + "\" is no known tag: its line stays in the text as written (reported once per unit)",
            static_cast<int>(offset), static_cast<int>(tag.Name.size() + 1));
        warning->SetSourceInfo(IntfPtr<IqsSourceInfo>(&source));
        messages_->Add(warning);
    }
}

// With comment A collected and B deferred, the first call gives A to its declaration and makes B
// the collected one, which the next call attaches.
void TQ4R_DocCommentProcessor::Attach(TJavaDocTags* tags, const std::string& symbol) {
    QS_ASSERT(tags != nullptr, kUnit);
    if (hasCollected_) {
        // Symbols are set even when the comment produced no tags, since its messages still need
        // the declaration's name.
        for (const IntfPtr<IqsProcessingMessage>& message : collectedMessages_) message->SetSymbol(symbol);
        if (collectedTags_->HasAnyTags()) {
            AttachCollectedComment(*collectedTags_, *tags);
            QS_ASSERT(!collectedTags_->HasAnyTags(), kUnit);
        }
    }
    collectedMessages_.clear();
    hasCollected_ = false;
    inDeclaration_ = false;
    if (deferredTags_->HasAnyTags()) {
        hasCollected_ = true;
        std::swap(collectedTags_, deferredTags_);
        std::swap(collectedMessages_, deferredMessages_);
        // After the swap this is the former collected set, which must be empty before it takes the
        // next deferred comment.
        deferredTags_->Clear();
    }
    deferredMessages_.clear();
}

void TQ4R_DocCommentProcessor::AttachComments(const std::string& name, std::uint8_t kind, const std::string&,
                                              TJavaDocTags* tags) {
    // An interface's comment is attached once its body has begun.
    std::size_t outer = structuredTypes_.size();
    // The interface's own name is already on the stack, so it is left out: with TOuter and IFoo
    // open, IFoo becomes "TOuter.IFoo", not "TOuter.IFoo.IFoo".
    if (kind == dkInterface && outer > 0) --outer;
    std::string symbol;
    for (std::size_t i = 0; i < outer; ++i) symbol += structuredTypes_[i] + ".";
    Attach(tags, symbol + name);
}

void TQ4R_DocCommentProcessor::AttachMethodComments(const std::string& className, const std::string& methodName,
                                                    const std::string&, TJavaDocTags* tags) {
    Attach(tags, className.empty() ? methodName : className + "." + methodName);
}

// Drops only the collected comment; a deferred one stays. Its messages remain in the shared list,
// but Attach will no longer give them a symbol.
void TQ4R_DocCommentProcessor::DiscardPendingComments() {
    if (collectedTags_->HasAnyTags()) collectedTags_->Clear();
    collectedMessages_.clear();
}

void TQ4R_DocCommentProcessor::SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) {
    QS_ASSERT(contentProcessor_ != nullptr, kUnit);
    // Both sides must use the same list, because ProcessDocComment picks out new messages by
    // index. The copy comes before the move, which may empty the parameter.
    messages_ = messages;
    contentProcessor_->SetProcessingMessages(std::move(messages));
}

}  // namespace vessaro
