/*
 * Holds, stores, copies and merges the tags of a documentation comment. Adding a tag routes it by
 * its type: a single-valued one goes into the list of singles, where a tag of the same type takes
 * over its values, and a multi-valued one goes into the group of its type. Both lists are made on
 * first use and own their objects through raw pointers, so each move between lists has to clear
 * the old slot or list. Storing writes a word of flags and then the parts it announces, and the
 * skipping routine near the end walks the same layout without building objects.
 */
#include "sourceanalysis/doctags/javadoc_tags.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1JavaDocTags";

// Decides between the two lists: AddTag, TagCount and GetFirstTag look for these types in the
// groups and for the rest among the singles. Changing the set changes where tags of a type are
// looked for, also for lists that were stored earlier.
constexpr TJavaDocTagTypes kMultiValued = {
    TJavaDocTagType::Param,         TJavaDocTagType::Author,   TJavaDocTagType::Exception,
    TJavaDocTagType::Enum,          TJavaDocTagType::Bug,      TJavaDocTagType::Todo,
    TJavaDocTagType::Example,       TJavaDocTagType::SeeAlso,  TJavaDocTagType::Precondition,
    TJavaDocTagType::Postcondition, TJavaDocTagType::Modifies, TJavaDocTagType::ReqProps,
    TJavaDocTagType::ReqEvents,     TJavaDocTagType::Invariant, TJavaDocTagType::Category};

// Indexed by the type's code, so the order must follow the enumeration: code 3 gives "ttParam".
constexpr const char* kTypeNames[kJavaDocTagTypeCount] = {
    "ttUntaggedText", "ttDesc",      "ttSummary",  "ttParam",        "ttAuthor",        "ttDeprecated",
    "ttResult",       "ttException", "ttEnum",     "ttComponent",    "ttBug",           "ttTodo",
    "ttEvent",        "ttExample",   "ttSeeAlso",  "ttPrecondition", "ttPostcondition", "ttModifies",
    "ttReqProps",     "ttReqEvents", "ttCPP",      "ttInvariant",    "ttCategory",      "ttCustomID",
    "ttHide"};

constexpr PersistentClass kTagClass = PersistentClassOf<TJavaDocTag>;
constexpr PersistentClass kGroupClass = PersistentClassOf<TJavaDocTagGroup>;

// The cast is unchecked, so a list handed to TagAt may hold only tags, and one handed to GroupAt
// only groups.
TJavaDocTag* TagAt(const TObjectList& list, size_t index) { return static_cast<TJavaDocTag*>(list[index]); }
TJavaDocTagGroup* GroupAt(const TObjectList& list, size_t index) {
    return static_cast<TJavaDocTagGroup*>(list[index]);
}

// Goes through Assign, so a field added to the tag must be added there too or copies will lack it.
std::unique_ptr<TJavaDocTag> CopyOf(const TJavaDocTag& tag) {
    auto copy = std::make_unique<TJavaDocTag>();
    copy->Assign(tag);
    return copy;
}

// Items read into a scratch list, freed unless they were handed on.
struct TScratchList {
    TObjectList items;
    ~TScratchList() { FreeObjectsAndClearList(&items); }
};

// Serves both lists because tags and groups each have a TagType. The filter works on the way out
// and on the way in, so a reader can narrow further what a writer let through.
template <class Item>
void ReadWriteFilteredList(IqsFiler& filer, TObjectList& list, const PersistentClass& itemClass,
                           TJavaDocTagTypes types) {
    if (!filer.IsReading()) {
        // Borrows the pointers for the time of the write; the objects still belong to the list, so
        // nothing in kept may be freed.
        TObjectList kept;
        for (TObject* item : list)
            if (types.Contains(static_cast<Item*>(item)->TagType)) kept.push_back(item);
        filer.HandleMediumObjectList(&kept, itemClass);
        return;
    }
    // Reading has to take in all the stored items to get past them. They land in the scratch list
    // first, and the ones outside the set are freed with it.
    TScratchList scratch;
    filer.HandleMediumObjectList(&scratch.items, itemClass);
    for (TObject*& item : scratch.items) {
        // The slot becomes null as its object moves to the list; otherwise the scratch list would
        // free an object the list now owns.
        if (types.Contains(static_cast<Item*>(item)->TagType)) list.push_back(std::exchange(item, nullptr));
    }
}

}  // namespace

bool IsMultiValued(TJavaDocTagType type) { return kMultiValued.Contains(type); }

std::string JavaDocTagTypeName(TJavaDocTagType type) {
    // A code read from storage is not checked against the table, so one beyond it is shown as a
    // number: 30 gives "TJavaDocTagType(30)".
    const auto code = static_cast<unsigned>(type);
    if (code < static_cast<unsigned>(kJavaDocTagTypeCount)) return kTypeNames[code];
    return "TJavaDocTagType(" + std::to_string(code) + ")";
}

// ---------------------------------------------------------------- TJavaDocTag

void TJavaDocTag::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    // The enumeration goes through a byte variable because the filer works on it by reference:
    // writing stores it, reading replaces it. The assignment after the call matters only when
    // reading.
    auto code = static_cast<std::uint8_t>(TagType);
    filer.HandleByte(code);
    TagType = static_cast<TJavaDocTagType>(code);
    filer.HandleShortString(Name);
    filer.HandleMediumString(Content);
}

void TJavaDocTag::Assign(const TJavaDocTag& tag) {
    TagType = tag.TagType;
    Name = tag.Name;
    Content = tag.Content;
}

void TJavaDocTag::CopyFrom(const TJavaDocTag& tag, TJavaDocMergeMode mode) {
    // Type and name are taken over in each mode, Keep included; the mode governs the content
    // alone.
    TagType = tag.TagType;
    Name = tag.Name;
    switch (mode) {
        case TJavaDocMergeMode::Replace:
            Content = tag.Content;
            break;
        case TJavaDocMergeMode::Append:
            Content += tag.Content;
            break;
        case TJavaDocMergeMode::Prepend:
            Content = tag.Content + Content;
            break;
        default:
            break;
    }
}

void TJavaDocTag::TruncateContent(int position) {
    // Positions below 1 count as 1 and so empty the content. With "abcdef", position 3 keeps "ab",
    // and position 7 or more changes nothing, since resize is called only to shorten.
    if (position < 1) position = 1;
    if (static_cast<size_t>(position - 1) < Content.size()) Content.resize(static_cast<size_t>(position - 1));
}

void TJavaDocTag::Trace(IL1InternalTracepane& tracepane) const {
    tracepane.WriteLine("DocTag: " + JavaDocTagTypeName(TagType) + " Arg1: " + Name + " Content: " + Content);
}

// ---------------------------------------------------------------- TJavaDocTagGroup

TJavaDocTagGroup::~TJavaDocTagGroup() { FreeObjectsAndClearList(&tags_); }

void TJavaDocTagGroup::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    auto code = static_cast<std::uint8_t>(TagType);
    filer.HandleByte(code);
    TagType = static_cast<TJavaDocTagType>(code);
    filer.HandleMediumObjectList(&tags_, kTagClass);
}

TJavaDocTag* TJavaDocTagGroup::GetTag(int index) const {
    // An index out of range is a caller's error here, whereas GetSingleTag and GetGroup answer it
    // with null.
    QS_ASSERT(index >= 0 && index < Count(), kUnit);
    return TagAt(tags_, static_cast<size_t>(index));
}

TJavaDocTag* TJavaDocTagGroup::Add(std::unique_ptr<TJavaDocTag> tag) {
    QS_ASSERT(tag != nullptr, kUnit);
    // The last tag added decides the group's type, so tags of different types must not be mixed in
    // one group; lookups see only the group's type.
    TagType = tag->TagType;
    // The pointer is stored before the ownership is given up, so the tag is still freed if the
    // list cannot grow.
    tags_.push_back(tag.get());
    return tag.release();
}

void TJavaDocTagGroup::TakeAllFrom(TJavaDocTagGroup& group) {
    // Without this test, a group given to itself would lose its tags in the clear below.
    if (&group == this) return;
    tags_.insert(tags_.end(), group.tags_.begin(), group.tags_.end());
    // Drops the pointers without freeing the tags, which belong to this group now. The type of
    // this group is left as it was.
    group.tags_.clear();
}

// ---------------------------------------------------------------- TJavaDocTags

TJavaDocTags::~TJavaDocTags() { Clear(); }

// Makes the list when it is missing, and a list that exists sets its flag in the stored form even
// when empty. Code that only looks should use SingleTagCount and GetSingleTag instead.
TObjectList& TJavaDocTags::Singles() {
    if (!singleTags_) singleTags_ = std::make_unique<TObjectList>();
    return *singleTags_;
}

TObjectList& TJavaDocTags::Groups() {
    if (!groups_) groups_ = std::make_unique<TObjectList>();
    return *groups_;
}

void TJavaDocTags::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    // Computed from the current state for writing; reading replaces it with the stored word. A
    // list with singles and a known place but no groups gives 1 + 4 = 5.
    std::uint16_t flags = (singleTags_ ? 1 : 0) | (groups_ ? 2 : 0) | (sourcePlace_.line > 0 ? 4 : 0);
    filer.HandleWord(flags);
    // The test uses the word as the filer left it, so when reading, Singles() makes the list that
    // the stored flags announce.
    if (flags & 1) filer.HandleMediumObjectList(&Singles(), kTagClass);
    if (flags & 2) filer.HandleMediumObjectList(&Groups(), kGroupClass);
    ReadWritePlace(filer, flags);
}

void TJavaDocTags::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsPersistentObject::ReadWrite(filer);
    // The flags tell which lists exist before filtering. When the set lets nothing through, the
    // flag stays on and an empty list follows, which keeps the layout readable by ReadWrite.
    std::uint16_t flags = (singleTags_ ? 1 : 0) | (groups_ ? 2 : 0) | (sourcePlace_.line > 0 ? 4 : 0);
    filer.HandleWord(flags);
    if (flags & 1) ReadWriteFilteredList<TJavaDocTag>(filer, Singles(), kTagClass, types);
    if (flags & 2) ReadWriteFilteredList<TJavaDocTagGroup>(filer, Groups(), kGroupClass, types);
    ReadWritePlace(filer, flags);
}

void TJavaDocTags::ReadWritePlace(IqsFiler& filer, std::uint16_t flags) {
    if (!(flags & 4)) {
        // Forgets a place left from earlier use when the stored list has none.
        if (filer.IsReading()) sourcePlace_ = {};
        return;
    }
    filer.HandleString(sourcePlace_.file);
    filer.HandleInteger(sourcePlace_.line);
    filer.HandleInteger(sourcePlace_.column);
}

TJavaDocTag* TJavaDocTags::AddTag(std::unique_ptr<TJavaDocTag> tag) {
    QS_ASSERT(tag != nullptr, kUnit);
    // The test is on the tag's own type, so the type must be set before the tag is handed in.
    // Three Param tags end up as one group with a count of 3.
    if (!tag->IsMultiValued()) return AddSingle(std::move(tag));
    TJavaDocTagGroup* group = FindGroup(tag->TagType);
    if (!group) group = NewGroup(tag->TagType);
    return group->Add(std::move(tag));
}

TJavaDocTag* TJavaDocTags::AddSingle(std::unique_ptr<TJavaDocTag> tag) {
    QS_ASSERT(tag != nullptr, kUnit);
    // In this case the tag handed in is freed on return, so a caller must go on with the returned
    // pointer and not the one it kept.
    if (TJavaDocTag* existing = FindSingleTag(tag->TagType)) {
        existing->Assign(*tag);
        return existing;
    }
    Singles().push_back(tag.get());
    return tag.release();
}

TJavaDocTag* TJavaDocTags::AddNewTag(TJavaDocTagType type) { return AddTag(std::make_unique<TJavaDocTag>(type)); }

TJavaDocTagGroup* TJavaDocTags::NewGroup(TJavaDocTagType type) {
    return AddGroup(std::make_unique<TJavaDocTagGroup>(type));
}

// Does not look for a group of the same type. FindGroup returns the first match, so a second one
// would stay hidden from TagCount and GetFirstTag; AddTag therefore searches before it makes a
// group.
TJavaDocTagGroup* TJavaDocTags::AddGroup(std::unique_ptr<TJavaDocTagGroup> group) {
    QS_ASSERT(group != nullptr, kUnit);
    Groups().push_back(group.get());
    return group.release();
}

int TJavaDocTags::SingleTagCount() const { return singleTags_ ? static_cast<int>(singleTags_->size()) : 0; }

TJavaDocTag* TJavaDocTags::GetSingleTag(int index) const {
    // The count is 0 while the list does not exist, so this test also guards the dereference
    // below.
    if (index < 0 || index >= SingleTagCount()) return nullptr;
    return TagAt(*singleTags_, static_cast<size_t>(index));
}

int TJavaDocTags::GroupCount() const { return groups_ ? static_cast<int>(groups_->size()) : 0; }

TJavaDocTagGroup* TJavaDocTags::GetGroup(int index) const {
    if (index < 0 || index >= GroupCount()) return nullptr;
    return GroupAt(*groups_, static_cast<size_t>(index));
}

TJavaDocTag* TJavaDocTags::FindSingleTag(TJavaDocTagType type) const {
    for (int i = 0; i < SingleTagCount(); ++i)
        if (GetSingleTag(i)->TagType == type) return GetSingleTag(i);
    return nullptr;
}

TJavaDocTagGroup* TJavaDocTags::FindGroup(TJavaDocTagType type) const {
    for (int i = 0; i < GroupCount(); ++i)
        if (GetGroup(i)->TagType == type) return GetGroup(i);
    return nullptr;
}

bool TJavaDocTags::HasTag(TJavaDocTagType type) const { return HasSingleTag(type) || FindGroup(type) != nullptr; }

// Goes by the types of the groups and not their size: an empty group counts here, but not in
// HasAnyTags.
bool TJavaDocTags::HasAnyTagOf(TJavaDocTagTypes types) const {
    for (int i = 0; i < SingleTagCount(); ++i)
        if (types.Contains(GetSingleTag(i)->TagType)) return true;
    for (int i = 0; i < GroupCount(); ++i)
        if (types.Contains(GetGroup(i)->TagType)) return true;
    return false;
}

int TJavaDocTags::TagCount(TJavaDocTagType type) const {
    if (IsMultiValued(type)) {
        const TJavaDocTagGroup* group = FindGroup(type);
        return group ? group->Count() : 0;
    }
    return HasSingleTag(type) ? 1 : 0;
}

TJavaDocTag* TJavaDocTags::GetFirstTag(TJavaDocTagType type) const {
    if (IsMultiValued(type)) {
        const TJavaDocTagGroup* group = FindGroup(type);
        return group && group->Count() > 0 ? group->GetTag(0) : nullptr;
    }
    return FindSingleTag(type);
}

bool TJavaDocTags::HasAnyTags() const {
    if (SingleTagCount() > 0) return true;
    for (int i = 0; i < GroupCount(); ++i)
        if (GetGroup(i)->Count() > 0) return true;
    return false;
}

void TJavaDocTags::Clear() {
    FreeObjectsAndClearList(singleTags_.get());
    FreeObjectsAndClearList(groups_.get());
    // Dropping the lists themselves, and not just their items, turns their flags off in the stored
    // form.
    singleTags_.reset();
    groups_.reset();
    sourcePlace_ = {};
}

std::unique_ptr<TJavaDocTag> TJavaDocTags::RemoveSingle(TJavaDocTag* tag) {
    if (!singleTags_) return nullptr;
    // Compares pointers only, so a tag that sits in a group, or one equal in content, is not
    // found.
    auto found = std::find(singleTags_->begin(), singleTags_->end(), static_cast<TObject*>(tag));
    if (found == singleTags_->end()) return nullptr;
    // Takes out the slot without freeing the tag, which goes to the caller in the returned
    // pointer.
    singleTags_->erase(found);
    return std::unique_ptr<TJavaDocTag>(tag);
}

void TJavaDocTags::ChangeTagType(TJavaDocTag* tag, TJavaDocTagType newType, TJavaDocMergeMode mode) {
    QS_ASSERT(tag != nullptr, kUnit);
    // Taken out before the search below; otherwise, with newType equal to its present type, the
    // tag would find itself as the existing one.
    std::unique_ptr<TJavaDocTag> moved = RemoveSingle(tag);
    QS_ASSERT(moved != nullptr, kUnit);
    moved->TagType = newType;
    if (TJavaDocTag* existing = FindSingleTag(newType)) {
        // The moved tag is the receiving side. With "A" in the moved tag and "B" in the existing
        // one, Append gives "AB", Prepend "BA", Replace "B" and Keep "A".
        moved->CopyFrom(*existing, mode);
        RemoveSingle(existing);  // freed here
    }
    // No single tag of this type is left by now, so AddSingle appends this very object: the
    // caller's pointer stays valid, and the tag moves to the end of the list.
    AddSingle(std::move(moved));
}

void TJavaDocTags::MergeFrom(TJavaDocTags& source, TJavaDocMergeMode mode) {
    // Merging a list into itself would end with its own Clear. A source with nothing but empty
    // groups also stops here and keeps both groups and place.
    if (&source == this || !source.HasAnyTags()) return;
    if (sourcePlace_.line == 0) sourcePlace_ = source.sourcePlace_;
    for (int i = 0; i < source.SingleTagCount(); ++i) {
        // Ownership passes to the local pointer and the slot is set to null, so that
        // source.Clear() does not free the tag again. Slots are not erased, which keeps the
        // indexes of the loop valid.
        std::unique_ptr<TJavaDocTag> tag(source.GetSingleTag(i));
        (*source.singleTags_)[static_cast<size_t>(i)] = nullptr;
        // The tag already here is the receiving side, the reverse of ChangeTagType: "A" here and
        // "B" in the source give "AB" with Append. The source's tag is freed at the end of the
        // pass.
        if (TJavaDocTag* existing = FindSingleTag(tag->TagType))
            existing->CopyFrom(*tag, mode);
        else
            Singles().push_back(tag.release());
    }
    for (int i = 0; i < source.GroupCount(); ++i) {
        // The same handover as for the singles. When a group of the type exists, it takes the tags
        // and the emptied group is freed here.
        std::unique_ptr<TJavaDocTagGroup> group(source.GetGroup(i));
        (*source.groups_)[static_cast<size_t>(i)] = nullptr;
        if (TJavaDocTagGroup* existing = FindGroup(group->TagType))
            existing->TakeAllFrom(*group);
        else
            Groups().push_back(group.release());
    }
    source.Clear();
}

// ---------------------------------------------------------------- free routines

void ReadWriteOptionalTags(IqsFiler& filer, std::unique_ptr<TJavaDocTags>& tags) {
    std::uint16_t present = tags ? 1 : 0;
    filer.HandleWord(present);
    if (present == 0) return;
    // Needed when reading, where the word may announce a list the object does not have yet; when
    // writing, the list exists at this point.
    if (!tags) tags = std::make_unique<TJavaDocTags>();
    tags->ReadWrite(filer);
}

namespace {

// A medium list of TJavaDocTag, passed over.
void SkipTagList(IqsFiler& filer) {
    // For reading only: the zeros set here and in SkipOptionalTags are replaced by the stored
    // values. Each item must be passed over field by field, in the order TJavaDocTag::ReadWrite
    // stores them, because no total length is stored in front.
    std::uint16_t count = 0;
    filer.HandleWord(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        filer.HandleByte(type);
        filer.SkipShortString();
        filer.SkipMediumString();
    }
}

}  // namespace

void SkipOptionalTags(IqsFiler& filer) {
    // The layout ReadWriteOptionalTags and TJavaDocTags::ReadWrite store.
    std::uint16_t present = 0;
    filer.HandleWord(present);
    if (present == 0) return;
    std::uint16_t flags = 0;
    filer.HandleWord(flags);
    if (flags & 1) SkipTagList(filer);
    if (flags & 2) {
        std::uint16_t groups = 0;
        filer.HandleWord(groups);
        // A stored group is its type byte followed by a tag list of its own. A change to any
        // ReadWrite in this layout needs the same change here, or the reader loses its position
        // for what follows.
        for (std::uint16_t i = 0; i < groups; ++i) {
            std::uint8_t type = 0;
            filer.HandleByte(type);
            SkipTagList(filer);
        }
    }
    if (flags & 4) {
        filer.SkipString();
        std::int32_t place = 0;
        // Line and column, read into the same variable since neither is kept.
        filer.HandleInteger(place);
        filer.HandleInteger(place);
    }
}

std::unique_ptr<TJavaDocTags> CloneTags(const TJavaDocTags* tags) {
    if (!tags) return nullptr;
    auto copy = std::make_unique<TJavaDocTags>();
    // Lists are copied as they are, empty ones included, so that the copy
    // stores the same bytes.
    if (tags->singleTags_) {
        TObjectList& singles = copy->Singles();
        for (const TObject* tag : *tags->singleTags_)
            singles.push_back(CopyOf(*static_cast<const TJavaDocTag*>(tag)).release());
    }
    if (tags->groups_) {
        TObjectList& groups = copy->Groups();
        for (const TObject* group : *tags->groups_)
            groups.push_back(CloneGroup(*static_cast<const TJavaDocTagGroup*>(group)).release());
    }
    copy->sourcePlace_ = tags->sourcePlace_;
    return copy;
}

std::unique_ptr<TJavaDocTagGroup> CloneGroup(const TJavaDocTagGroup& group) {
    auto copy = std::make_unique<TJavaDocTagGroup>(group.TagType);
    for (int i = 0; i < group.Count(); ++i) copy->Add(CopyOf(*group.GetTag(i)));
    // Add has set the type to that of the last tag copied; this restores the group's own, should
    // the two differ.
    copy->TagType = group.TagType;
    return copy;
}

void CopyTagGroupIntoTags(const TJavaDocTagGroup* group, TJavaDocTags* tags) {
    QS_ASSERT(tags != nullptr, kUnit);
    if (!group) return;
    // Goes through AddTag, so the tag's type and not the group's decides where each copy lands,
    // and the copies join a group already there.
    for (int i = 0; i < group->Count(); ++i) tags->AddTag(CopyOf(*group->GetTag(i)));
}

void MergeMissingTags(TJavaDocTags& dest, const TJavaDocTags* source, TJavaDocTagTypes types) {
    QS_ASSERT(source != nullptr, kUnit);
    for (int i = 0; i < source->SingleTagCount(); ++i) {
        const TJavaDocTag* tag = source->GetSingleTag(i);
        // Looks at dest as it stands at this moment, copies already added included, so of two
        // singles of one type in the source only the first is taken.
        if (types.Contains(tag->TagType) && !dest.HasSingleTag(tag->TagType)) dest.AddTag(CopyOf(*tag));
    }
    for (int i = 0; i < source->GroupCount(); ++i) {
        const TJavaDocTagGroup* group = source->GetGroup(i);
        // Whole groups are filled in, not single entries: one Param tag in dest keeps out all
        // Param tags of the source. An empty source group adds nothing, not even a group.
        if (types.Contains(group->TagType) && !dest.FindGroup(group->TagType)) CopyTagGroupIntoTags(group, &dest);
    }
}

void MergeTagGroupByName(const TJavaDocTags* source, TJavaDocTags* dest, TJavaDocTagType type) {
    QS_ASSERT(source != nullptr, kUnit);
    QS_ASSERT(dest != nullptr, kUnit);
    TJavaDocTagGroup* sourceGroup = source->FindGroup(type);
    TJavaDocTagGroup* destGroup = dest->FindGroup(type);
    // A group missing in dest is not made; bringing in whole groups is the work of
    // MergeMissingTags.
    if (sourceGroup && destGroup) MergeGroupTagsByName(sourceGroup, destGroup);
}

void MergeGroupTagsByName(const TJavaDocTagGroup* sourceGroup, TJavaDocTagGroup* destGroup) {
    QS_ASSERT(sourceGroup != nullptr, kUnit);
    QS_ASSERT(destGroup != nullptr, kUnit);
    if (sourceGroup == destGroup) return;
    for (int i = 0; i < sourceGroup->Count(); ++i) {
        const TJavaDocTag* tag = sourceGroup->GetTag(i);
        bool found = false;
        // The count is read anew for each source tag, so copies just added take part in the
        // search. With "a" and "A" in the source and neither in the destination, only "a" is
        // added.
        for (int j = 0; j < destGroup->Count() && !found; ++j)
            found = AnsiSameText(destGroup->GetTag(j)->Name, tag->Name);
        if (!found) destGroup->Add(CopyOf(*tag));
    }
}

void TraceTags(const TJavaDocTags* tags, IL1InternalTracepane& tracepane) {
    QS_ASSERT(tags != nullptr, kUnit);
    for (int i = 0; i < tags->SingleTagCount(); ++i) tags->GetSingleTag(i)->Trace(tracepane);
    for (int i = 0; i < tags->GroupCount(); ++i) {
        const TJavaDocTagGroup* group = tags->GetGroup(i);
        for (int j = 0; j < group->Count(); ++j) group->GetTag(j)->Trace(tracepane);
    }
}

}  // namespace vessaro
