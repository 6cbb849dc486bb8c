/*
 * Files the doc tags of a model object and answers questions about them. ReadWrite stores the
 * optional tag list and, for a filer that wants doc facts, also writes the hidden state, the
 * listing tags and a few single tag types. Most questions go through the virtual DocTags, so a
 * derived class can supply tags from elsewhere, and looks at them are told to the reads installed
 * on the thread.
 */
#include "sourceanalysis/doctags/documented_object.h"

#include "foundation/base/errors.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/doctags/see_tag_completer.h"
#include "sourceanalysis/doctags/unit_doc_item.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1OPascalSemantics";
}

constinit thread_local DocTagReads* currentDocTagReads = nullptr;

void TqsDocumentedPersistentObject::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    if (!IsGroup()) {
        filer.BeginDocTags();
        // The stored tags still have to be passed over, so that what follows them is read from its
        // proper place.
        if (filer.IsReading() && filer.SkipsDocTags()) {
            SkipOptionalTags(filer);
            docTags_.reset();
        } else {
            ReadWriteOptionalTags(filer, docTags_);
        }
        filer.EndDocTags();
    }
    // Doc facts go out and are not read back, so reading ends here.
    if (!filer.WantsDocFacts() || filer.IsReading()) return;
    // A group's tags are built or taken from unit docs, never stored: a
    // digest takes them as they stand.
    if (IsGroup()) {
        filer.BeginDocTags();
        TJavaDocTags* tags = DocTags();
        // The 1 or 0 tells a group with an empty tag list from one with no list.
        std::uint16_t present = tags ? 1 : 0;
        filer.HandleWord(present);
        if (tags) tags->ReadWrite(filer);
        filer.EndDocTags();
    }
    bool hidden = IsHidden();
    filer.HandleBoolean(hidden);
    // The category system keeps the summary of a declaration in a category
    // and the texts of to-do and bug tags, which other pages list: such a
    // declaration's tags count whole, with those of all it holds.
    bool listed = HasTagInTree(TJavaDocTagType::Category) || HasTagInTree(TJavaDocTagType::Todo) ||
                  HasTagInTree(TJavaDocTagType::Bug);
    filer.HandleBoolean(listed);
    if (listed)
        if (TJavaDocTags* all = DocTags()) all->ReadWrite(filer);
    // A group's tags were written whole above, so the null makes the loop pass them by.
    const TJavaDocTags* tags = IsGroup() ? nullptr : docTags_.get();
    for (const TJavaDocTagType type : {TJavaDocTagType::Category, TJavaDocTagType::CustomID,
                                       TJavaDocTagType::Hide, TJavaDocTagType::Component}) {
        if (!tags || !tags->HasTag(type)) continue;
        // The type goes before the contents, so the same text under another tag type gives
        // different output.
        std::uint8_t code = static_cast<std::uint8_t>(type);
        filer.HandleByte(code);
        if (TJavaDocTag* single = tags->FindSingleTag(type)) single->ReadWrite(filer);
        if (TJavaDocTagGroup* group = tags->FindGroup(type))
            for (int i = 0; i < group->Count(); ++i) group->GetTag(i)->ReadWrite(filer);
    }
}

bool TqsDocumentedPersistentObject::IsHidden() const {
    // Told even when known: it is the tags' answer.
    NoteDeclarationsRead(*this);
    // Nothing here sets the state back to unknown, so the tags must be in place before the first
    // call.
    if (hiddenState_ == kHiddenUnknown) {
        const TJavaDocTags* tags = DocTags();
        hiddenState_ = tags && tags->HasHideTag() ? kHidden : kNotHidden;
    }
    return hiddenState_ == kHidden;
}

// Climbs the owners until one is hidden or there is no further owner: a visible method of a hidden
// class is not included.
bool TqsDocumentedPersistentObject::IsIncluded() const {
    if (IsHidden()) return false;
    const TqsDocumentedPersistentObject* owner = GetOwner();
    return owner ? owner->IsIncluded() : true;
}

void TqsDocumentedPersistentObject::TakeUnitDocTags(UnitDocItem* item) {
    QS_ASSERT(item != nullptr, kUnit);
    // This check goes through DocTags and so counts as a look at the tags.
    QS_ASSERT(DocTags() == nullptr, kUnit);
    docTags_ = item->TakeTags();
}

bool TqsDocumentedPersistentObject::HasTagInTree(TJavaDocTagType type) const {
    const TJavaDocTags* tags = DocTags();
    return tags && tags->HasTag(type);
}

void TqsDocumentedPersistentObject::VisitDocTags(IqsSeeTagCompleter& completer) {
    CompleteSeeTags(DocTags(), completer);
}

void TqsDocumentedPersistentObject::TraceDocTags() const {
    if (const TJavaDocTags* tags = DocTags()) TraceTags(tags);
}

TJavaDocTags* TqsDocumentedPersistentObject::GetOrCreateDocTags() {
    // The look is reported even when the list is about to be made, as this method bypasses
    // DocTags.
    if (currentDocTagReads) currentDocTagReads->Read(*this);
    if (!docTags_) docTags_ = std::make_unique<TJavaDocTags>();
    return docTags_.get();
}

void CompleteSeeTags(TJavaDocTags* tags, IqsSeeTagCompleter& completer) {
    if (!tags) return;
    // Tags without content are left alone, and the name of a tag is not passed to the completer.
    auto complete = [&](TJavaDocTag* tag) {
        if (!tag->Content.empty()) tag->Content = completer.Complete(tag->Content);
    };
    for (int i = 0; i < tags->SingleTagCount(); ++i) complete(tags->GetSingleTag(i));
    for (int i = 0; i < tags->GroupCount(); ++i) {
        TJavaDocTagGroup* group = tags->GetGroup(i);
        for (int j = 0; j < group->Count(); ++j) complete(group->GetTag(j));
    }
}

}  // namespace vessaro
