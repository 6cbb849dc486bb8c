#pragma once
// @-tags: the documentation of a documented object as a summary, a
// description, one tag per parameter, exception, cross-reference and so on.
// Tag text is unit-doc markup (the content of a "Desc" element) held as a
// string. A tag list keeps at most one tag of each single-valued type, and
// the tags of each multi-valued type in one group.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/owned_lists.h"
#include "foundation/logging/trace.h"
#include "foundation/persistence/filer.h"
#include "foundation/persistence/persistent_object.h"

namespace vessaro {

// The codes are part of the stored form: never renumber.
enum class TJavaDocTagType : std::uint8_t {
    UntaggedText = 0,
    Desc = 1,
    Summary = 2,
    Param = 3,
    Author = 4,
    Deprecated = 5,
    Result = 6,
    Exception = 7,
    Enum = 8,
    Component = 9,
    Bug = 10,
    Todo = 11,
    Event = 12,
    Example = 13,
    SeeAlso = 14,
    Precondition = 15,
    Postcondition = 16,
    Modifies = 17,
    ReqProps = 18,
    ReqEvents = 19,
    CPP = 20,
    Invariant = 21,
    Category = 22,
    CustomID = 23,
    Hide = 24,
};

inline constexpr int kJavaDocTagTypeCount = 25;

// True for the types whose tags are collected in groups; codes beyond the
// table count as single.
bool IsMultiValued(TJavaDocTagType type);
// The enumeration name shown in traces ("ttParam").
std::string JavaDocTagTypeName(TJavaDocTagType type);

// A set of tag types as 32 bits, one per code; codes above 31 are never in it.
class TJavaDocTagTypes {
public:
    constexpr TJavaDocTagTypes() = default;
    constexpr TJavaDocTagTypes(std::initializer_list<TJavaDocTagType> types) {
        for (TJavaDocTagType type : types)
            if (static_cast<unsigned>(type) < 32) bits_ |= 1u << static_cast<unsigned>(type);
    }
    static constexpr TJavaDocTagTypes FromBits(std::uint32_t bits) {
        TJavaDocTagTypes set;
        set.bits_ = bits;
        return set;
    }
    constexpr bool Contains(TJavaDocTagType type) const {
        return static_cast<unsigned>(type) < 32 && (bits_ >> static_cast<unsigned>(type)) & 1u;
    }
    constexpr std::uint32_t Bits() const { return bits_; }

private:
    std::uint32_t bits_ = 0;
};

// How a tag's content is combined with another's; any other value keeps the
// content as it is.
enum class TJavaDocMergeMode : std::uint8_t { Replace = 0, Append = 1, Prepend = 2, Keep = 3 };

class TJavaDocTag : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TJavaDocTag";

    TJavaDocTag() = default;
    explicit TJavaDocTag(TJavaDocTagType type, std::string name = {}, std::string content = {})
        : TagType(type), Name(std::move(name)), Content(std::move(content)) {}

    std::string_view ClassName() const override { return kClassName; }
    // Byte type, short-string name, medium-string content.
    void ReadWrite(IqsFiler& filer) override;

    void Assign(const TJavaDocTag& tag);
    // Takes the other's type and name; the content by the mode (Append: own
    // content then the other's; Prepend: the other's then own).
    void CopyFrom(const TJavaDocTag& tag, TJavaDocMergeMode mode);
    // Keeps the characters before the 1-based position.
    void TruncateContent(int position);
    bool IsMultiValued() const { return vessaro::IsMultiValued(TagType); }
    // "DocTag: <type name> Arg1: <name> Content: <content>"
    void Trace(IL1InternalTracepane& tracepane = TracepaneClient()) const;

    TJavaDocTagType TagType = TJavaDocTagType::UntaggedText;
    // The first argument of two-argument types (the parameter or exception
    // name); empty otherwise.
    std::string Name;
    std::string Content;
};

class TJavaDocTagGroup : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TJavaDocTagGroup";

    TJavaDocTagGroup() = default;
    explicit TJavaDocTagGroup(TJavaDocTagType type) : TagType(type) {}
    ~TJavaDocTagGroup() override;

    std::string_view ClassName() const override { return kClassName; }
    // Byte type, then a medium list of the tags.
    void ReadWrite(IqsFiler& filer) override;

    int Count() const { return static_cast<int>(tags_.size()); }
    TJavaDocTag* GetTag(int index) const;
    // Takes the tag and sets the group's type to the tag's.
    TJavaDocTag* Add(std::unique_ptr<TJavaDocTag> tag);
    // Appends the other group's tags and leaves it empty.
    void TakeAllFrom(TJavaDocTagGroup& group);

    TJavaDocTagType TagType = TJavaDocTagType::UntaggedText;

private:
    TObjectList tags_;
};

// Where the doc comment a tag list was read from starts: its file when it
// is not the unit's own (an include file), its line and column from 1.
// Line 0: not known (tags of a unit-doc file, or made by the program).
struct TJavaDocSourcePlace {
    std::string file;
    std::int32_t line = 0;
    std::int32_t column = 0;
};

class TJavaDocTags : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TJavaDocTags";

    TJavaDocTags() = default;
    ~TJavaDocTags() override;

    std::string_view ClassName() const override { return kClassName; }
    // A word of flags (bit 0: the single tags exist, bit 1: the groups
    // exist, bit 2: the source place is known), then a medium list of each
    // list that exists, then the place (file, line, column) when known.
    void ReadWrite(IqsFiler& filer) override;
    // The same layout with only the single tags and groups of the types in
    // the set; reading drops the others.
    void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types);

    // Takes the tag: a multi-valued one into the group of its type (made when
    // missing), a single one through AddSingle. Returns the tag that now
    // holds the values.
    TJavaDocTag* AddTag(std::unique_ptr<TJavaDocTag> tag);
    // A single tag of the same type takes the new one's values and the new
    // one is freed; otherwise the tag is appended.
    TJavaDocTag* AddSingle(std::unique_ptr<TJavaDocTag> tag);
    TJavaDocTag* AddNewTag(TJavaDocTagType type);
    TJavaDocTagGroup* NewGroup(TJavaDocTagType type);
    TJavaDocTagGroup* AddGroup(std::unique_ptr<TJavaDocTagGroup> group);

    int SingleTagCount() const;
    TJavaDocTag* GetSingleTag(int index) const;
    int GroupCount() const;
    TJavaDocTagGroup* GetGroup(int index) const;

    TJavaDocTag* FindSingleTag(TJavaDocTagType type) const;
    bool HasSingleTag(TJavaDocTagType type) const { return FindSingleTag(type) != nullptr; }
    TJavaDocTagGroup* FindGroup(TJavaDocTagType type) const;
    // A single tag or a group of the type, an empty group included.
    bool HasTag(TJavaDocTagType type) const;
    bool HasAnyTagOf(TJavaDocTagTypes types) const;
    // The group's size for a multi-valued type, 1 or 0 for a single one.
    int TagCount(TJavaDocTagType type) const;
    bool HasSeveralTags(TJavaDocTagType type) const { return TagCount(type) > 1; }
    // The group's first tag or the single tag; null when there is none.
    TJavaDocTag* GetFirstTag(TJavaDocTagType type) const;
    // A single tag, or a group that is not empty.
    bool HasAnyTags() const;

    bool HasParams() const { return HasTag(TJavaDocTagType::Param); }
    bool HasExceptions() const { return HasTag(TJavaDocTagType::Exception); }
    bool IsDeprecated() const { return HasTag(TJavaDocTagType::Deprecated); }
    bool HasResult() const { return HasTag(TJavaDocTagType::Result); }
    bool HasCustomID() const { return HasTag(TJavaDocTagType::CustomID); }
    bool HasBugs() const { return HasTag(TJavaDocTagType::Bug); }
    bool HasEnums() const { return HasTag(TJavaDocTagType::Enum); }
    bool HasReqProps() const { return HasTag(TJavaDocTagType::ReqProps); }
    bool HasReqEvents() const { return HasTag(TJavaDocTagType::ReqEvents); }
    bool HasCPP() const { return HasTag(TJavaDocTagType::CPP); }
    bool HasHideTag() const { return HasSingleTag(TJavaDocTagType::Hide); }

    const TJavaDocSourcePlace& SourcePlace() const { return sourcePlace_; }
    void SetSourcePlace(TJavaDocSourcePlace place) { sourcePlace_ = std::move(place); }

    // Frees all tags and groups and forgets the place; the list is as new.
    void Clear();
    // Takes the tag out of the single tags; the caller owns it. Null when it
    // is not one of them.
    std::unique_ptr<TJavaDocTag> RemoveSingle(TJavaDocTag* tag);
    // Gives one of the single tags a new type. When a single tag of that type
    // exists, the moved tag takes its name, combines its content with it by
    // the mode (as CopyFrom) and replaces it.
    void ChangeTagType(TJavaDocTag* tag, TJavaDocTagType newType, TJavaDocMergeMode mode);
    // Moves the source's tags here: a single tag whose type is here combines
    // into that tag by the mode; a group whose type is here gives it its tags.
    // The source is left empty. A source without tags is left alone. The
    // list keeps its place; without one it takes the source's.
    void MergeFrom(TJavaDocTags& source, TJavaDocMergeMode mode);

private:
    friend std::unique_ptr<TJavaDocTags> CloneTags(const TJavaDocTags* tags);

    TObjectList& Singles();
    TObjectList& Groups();
    void ReadWritePlace(IqsFiler& filer, std::uint16_t flags);

    std::unique_ptr<TObjectList> singleTags_;
    std::unique_ptr<TObjectList> groups_;
    TJavaDocSourcePlace sourcePlace_;
};

// The optional tag list of a documented object: a word (1 when a list
// follows, 0 when there is none), then the list. Reading makes the list when
// one follows.
void ReadWriteOptionalTags(IqsFiler& filer, std::unique_ptr<TJavaDocTags>& tags);
// Reading, passes over such a list (a reader that SkipsDocTags).
void SkipOptionalTags(IqsFiler& filer);

// A deep copy: the same lists, with copies of every tag and group. Null for null.
std::unique_ptr<TJavaDocTags> CloneTags(const TJavaDocTags* tags);
std::unique_ptr<TJavaDocTagGroup> CloneGroup(const TJavaDocTagGroup& group);
// Adds a copy of every tag of the group with AddTag; a null group adds nothing.
void CopyTagGroupIntoTags(const TJavaDocTagGroup* group, TJavaDocTags* tags);
// Copies, for the types in the set, the source's single tags and groups of
// the types dest has none of; types dest already has are left as they are.
void MergeMissingTags(TJavaDocTags& dest, const TJavaDocTags* source, TJavaDocTagTypes types);
// When both lists have a group of the type, MergeGroupTagsByName of them.
void MergeTagGroupByName(const TJavaDocTags* source, TJavaDocTags* dest, TJavaDocTagType type);
// Adds copies of the source's tags whose names (ignoring case) no tag of the
// destination has.
void MergeGroupTagsByName(const TJavaDocTagGroup* sourceGroup, TJavaDocTagGroup* destGroup);
// Trace of every single tag, then of every tag of every group.
void TraceTags(const TJavaDocTags* tags, IL1InternalTracepane& tracepane = TracepaneClient());

}  // namespace vessaro
