/*
 * Checks the tag lists of doc comments: their stored bytes, the questions they answer, and the
 * ways to combine, copy and trace them. Write and Read run a handler over an in-memory stream, and
 * since ReadWrite serves both directions, one lambda shape covers storing and loading. Describe
 * turns a list into text, so most tests of combining build small lists with Tag, call one
 * operation and compare the whole result, order included. Tests of storing compare hex bytes
 * instead, which also show whether a list is absent or merely empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/filer.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "foundation/tests/hex_bytes.h"

using namespace vessaro;

namespace {

using T = TJavaDocTagType;
using Mode = TJavaDocMergeMode;

using test::Bytes;
using test::Hex;

// Runs handle against a writer over a fresh memory stream and returns what was written. The stream
// is declared before the writer, so it is still there when the writer goes away.
std::string Write(const std::function<void(IqsFiler&)>& handle) {
    MemoryStream stream;
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    handle(*writer);
    // The bytes are taken while the writer still exists, so a writer that held data back until its
    // destruction would fail the byte comparisons.
    return stream.Bytes();
}

// The counterpart of Write: runs handle against a reader over the given bytes.
void Read(std::string_view bytes, const std::function<void(IqsFiler&)>& handle) {
    MemoryStream stream(bytes);
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    handle(*reader);
    // Reading must use up the input exactly. This matters most for filtered reads, which have to
    // step over the tags they drop instead of stopping early.
    EXPECT_EQ(stream.BytesLeft(), 0);
}

// Builds a tag ready to be handed over: the tag lists take ownership through the unique_ptr.
std::unique_ptr<TJavaDocTag> Tag(T type, std::string name, std::string content) {
    return std::make_unique<TJavaDocTag>(type, std::move(name), std::move(content));
}

// One line per tag: "type name=content", single tags first, then groups.
std::string Describe(const TJavaDocTags& tags) {
    // The order of tags within the lists is part of the text, so comparing two descriptions also
    // compares order. The place of the comment is not in it; the test of places checks that
    // separately.
    std::string result;
    auto line = [&](const TJavaDocTag& tag) {
        result += JavaDocTagTypeName(tag.TagType) + " " + tag.Name + "=" + tag.Content + "\n";
    };
    for (int i = 0; i < tags.SingleTagCount(); ++i) line(*tags.GetSingleTag(i));
    for (int i = 0; i < tags.GroupCount(); ++i) {
        // A group gets its own heading line, so an empty group still shows up in the text.
        result += "[" + JavaDocTagTypeName(tags.GetGroup(i)->TagType) + "]\n";
        for (int j = 0; j < tags.GetGroup(i)->Count(); ++j) line(*tags.GetGroup(i)->GetTag(j));
    }
    return result;
}

// One tag of each storage kind: Summary is kept as a single tag, Param goes into a group. The
// stored form therefore has both lists, with one entry in each.
void FillSample(TJavaDocTags& tags) {
    tags.AddTag(Tag(T::Summary, "", "s"));
    tags.AddTag(Tag(T::Param, "x", "a"));
}

// ---------------------------------------------------------------- stored form

TEST(JavaDocTags, StoredFormsAreByteExact) {
    // Numbers are stored low byte first. A tag is a type byte, a name with a one-byte length and a
    // content with a two-byte length: 03, 01 78, 02 00 68 69 is Param, "x", "hi". A list starts
    // with a word of flags, 1 for single tags and 2 for groups, and each list present follows with
    // its own two-byte count.
    const std::vector<std::tuple<const char*, std::function<void(IqsFiler&)>, const char*>> cases = {
        {"tag", [](IqsFiler& f) { TJavaDocTag(T::Param, "x", "hi").ReadWrite(f); }, "03 01 78 02 00 68 69"},
        {"group",
         [](IqsFiler& f) {
             TJavaDocTagGroup group;
             // The group is never given a type directly, yet 0A, the code of Bug, is stored before
             // the count 01 00 and again in the tag itself.
             group.Add(Tag(T::Bug, "", "b"));
             group.ReadWrite(f);
         },
         "0A 01 00 0A 00 01 00 62"},
        {"new list", [](IqsFiler& f) { TJavaDocTags().ReadWrite(f); }, "00 00"},
        {"list",
         [](IqsFiler& f) {
             // Reads as flags 03 00, one single tag (02 00 01 00 73), one group (03 01 00) and the
             // group's tag (03 01 78 01 00 61).
             TJavaDocTags tags;
             FillSample(tags);
             tags.ReadWrite(f);
         },
         "03 00 01 00 02 00 01 00 73 01 00 03 01 00 03 01 78 01 00 61"},
        {"existing empty lists",
         [](IqsFiler& f) {
             // Lists that were created and then emptied differ from lists never created: the flags
             // stay 03 00, followed by zero single tags and one group of type 03 with count 00 00.
             // A new list stores only 00 00.
             TJavaDocTags tags;
             tags.AddSingle(Tag(T::Desc, "", ""));
             tags.NewGroup(T::Param);
             tags.RemoveSingle(tags.GetSingleTag(0));
             // Taking all tags from itself must leave the group in place and usable; here it is
             // empty before and after.
             tags.GetGroup(0)->TakeAllFrom(*tags.GetGroup(0));
             tags.ReadWrite(f);
         },
         "03 00 00 00 01 00 03 00 00"},
        {"filtered out", [](IqsFiler& f) {
             // The single list exists but its only tag is not in the set, so flag 1 stays and the
             // count is zero. No group was made, so flag 2 is absent.
             TJavaDocTags tags;
             tags.AddTag(Tag(T::Desc, "", "d"));
             tags.ReadWriteFiltered(f, {T::Summary, T::Param});
         },
         "01 00 00 00"},
        {"filtered",
         [](IqsFiler& f) {
             // The result equals the bytes of the plain sample: Desc is missing from the single
             // count, and the Bug group is left out as a whole, not stored as an empty group.
             TJavaDocTags tags;
             FillSample(tags);
             tags.AddTag(Tag(T::Desc, "", "d"));
             tags.AddTag(Tag(T::Bug, "", "b"));
             tags.ReadWriteFiltered(f, {T::Summary, T::Param});
         },
         "03 00 01 00 02 00 01 00 73 01 00 03 01 00 03 01 78 01 00 61"},
        {"no optional list",
         [](IqsFiler& f) {
             // ReadWriteOptionalTags puts a word in front that tells whether a list follows. For a
             // null pointer that word, 00 00, is everything.
             std::unique_ptr<TJavaDocTags> none;
             ReadWriteOptionalTags(f, none);
         },
         "00 00"},
        {"optional list",
         [](IqsFiler& f) {
             // The first 01 00 says a list follows, the second is the flags word with single tags
             // only, then come the count 01 00 and the Hide tag 18 with empty name and content.
             auto tags = std::make_unique<TJavaDocTags>();
             tags->AddTag(Tag(T::Hide, "", ""));
             ReadWriteOptionalTags(f, tags);
         },
         "01 00 01 00 01 00 18 00 00 00"},
    };
    for (const auto& [name, handle, bytes] : cases) EXPECT_EQ(Hex(Write(handle)), bytes) << name;
}

// Stores a list, loads it into another and stores that again. Equal bytes show that nothing is
// lost, and equal descriptions guard against an error that writing and reading share.
TEST(JavaDocTags, WriteReadWriteGivesIdenticalBytes) {
    const std::vector<std::function<void(TJavaDocTags&)>> fills = {
        [](TJavaDocTags&) {},
        FillSample,
        [](TJavaDocTags& t) { t.NewGroup(T::Exception); },
        [](TJavaDocTags& t) {
            // 65535 characters is the most a two-byte content length can express, and the 255 of
            // the next name the most for a one-byte length.
            t.AddTag(Tag(T::UntaggedText, "", std::string(65535, 'u')));
            t.AddTag(Tag(T::Exception, std::string(255, 'E'), "<p>raised</p>"));
            t.AddTag(Tag(T::Exception, "EOther", ""));
            t.AddTag(Tag(T::SeeAlso, "", "\xC3\xA9"));
            // A type code without a name of its own must survive the round trip unchanged.
            t.AddTag(Tag(static_cast<T>(200), "odd", "kept"));
        },
    };
    for (size_t i = 0; i < fills.size(); ++i) {
        TJavaDocTags original;
        fills[i](original);
        const std::string first = Write([&](IqsFiler& f) { original.ReadWrite(f); });
        TJavaDocTags copy;
        Read(first, [&](IqsFiler& f) { copy.ReadWrite(f); });
        EXPECT_EQ(Write([&](IqsFiler& f) { copy.ReadWrite(f); }), first) << i;
        EXPECT_EQ(Describe(copy), Describe(original)) << i;

        std::unique_ptr<TJavaDocTags> optional;
        // The word 01 00 in front turns the plain stored list into the optional form, so the
        // reader has to create the list itself.
        Read(Bytes("01 00") + first, [&](IqsFiler& f) { ReadWriteOptionalTags(f, optional); });
        EXPECT_EQ(Write([&](IqsFiler& f) { optional->ReadWrite(f); }), first) << i;
    }
}

// The place of the comment the tags were read from is stored after the
// lists, copied with them, and taken by a merge into tags without one.
TEST(JavaDocTags, TheCommentsPlaceIsStoredCopiedAndMerged) {
    TJavaDocTags tags;
    FillSample(tags);
    tags.SetSourcePlace({"a.inc", 12, 3});
    const std::string stored = Write([&](IqsFiler& f) { tags.ReadWrite(f); });
    // Flag 4 joins 1 and 2 when a place is set: 1 + 2 + 4 = 7. The five characters of hex cover
    // the two bytes of the flags word.
    EXPECT_EQ(Hex(stored).substr(0, 5), "07 00");
    auto placeOf = [](const TJavaDocTags& t) {
        return t.SourcePlace().file + ":" + std::to_string(t.SourcePlace().line) + ":" +
               std::to_string(t.SourcePlace().column);
    };
    TJavaDocTags read;
    // An earlier place shows that reading overwrites it and does not just fill a blank one.
    read.SetSourcePlace({"old.pas", 1, 1});
    Read(stored, [&](IqsFiler& f) { read.ReadWrite(f); });
    EXPECT_EQ(placeOf(read), "a.inc:12:3");
    TJavaDocTags filtered;
    // The filter concerns tag types only; the place is read in any case.
    Read(stored, [&](IqsFiler& f) { filtered.ReadWriteFiltered(f, {T::Summary}); });
    EXPECT_EQ(placeOf(filtered), "a.inc:12:3");
    // Stored without a place, a list read over one forgets it.
    TJavaDocTags unplaced;
    FillSample(unplaced);
    Read(Write([&](IqsFiler& f) { unplaced.ReadWrite(f); }), [&](IqsFiler& f) { read.ReadWrite(f); });
    EXPECT_EQ(read.SourcePlace().line, 0);
    // The clone has to come before the merge below, because MergeFrom empties its source.
    EXPECT_EQ(placeOf(*CloneTags(&tags)), "a.inc:12:3");
    read.MergeFrom(tags, Mode::Append);
    EXPECT_EQ(placeOf(read), "a.inc:12:3");
    TJavaDocTags other;
    other.AddTag(Tag(T::Desc, "", "d"));
    // The destination already has a place by now, so the one of the merged tags is ignored.
    other.SetSourcePlace({"", 40, 1});
    read.MergeFrom(other, Mode::Append);
    EXPECT_EQ(placeOf(read), "a.inc:12:3");
    read.Clear();
    EXPECT_EQ(read.SourcePlace().line, 0);
}

// The stored bytes hold two single tags and two groups. Summary and the Param group are read past
// and dropped, leaving no empty Param group behind.
TEST(JavaDocTags, FilteredReadingKeepsOnlyTheTypesInTheSet) {
    TJavaDocTags original;
    FillSample(original);
    original.AddTag(Tag(T::Desc, "", "d"));
    original.AddTag(Tag(T::Bug, "", "b"));
    const std::string stored = Write([&](IqsFiler& f) { original.ReadWrite(f); });
    TJavaDocTags filtered;
    Read(stored, [&](IqsFiler& f) { filtered.ReadWriteFiltered(f, {T::Desc, T::Bug}); });
    EXPECT_EQ(Describe(filtered), "ttDesc =d\n[ttBug]\nttBug =b\n");
}

// Feeds damaged input to both ways of reading. The only exception that may come out is
// E_QSPersistentObjects; a failed allocation or a range error from a bad count would be reported
// as a failure.
TEST(JavaDocTags, TruncatedAndCorruptedStreamsRaiseOnlyTheFilersError) {
    TJavaDocTags original;
    FillSample(original);
    original.AddTag(Tag(T::Exception, "E", "e"));
    original.AddTag(Tag(T::Exception, "F", ""));
    std::unique_ptr<TJavaDocTags> holder = CloneTags(&original);
    const std::string stored = Write([&](IqsFiler& f) { ReadWriteOptionalTags(f, holder); });
    const std::vector<std::function<void(IqsFiler&)>> readers = {
        [](IqsFiler& f) {
            std::unique_ptr<TJavaDocTags> tags;
            ReadWriteOptionalTags(f, tags);
        },
        [](IqsFiler& f) {
            // Takes the leading word by hand, since ReadWriteFiltered starts at the flags. This
            // way both readers work on the same bytes.
            std::uint16_t present = 0;
            f.HandleWord(present);
            TJavaDocTags().ReadWriteFiltered(f, {T::Param});
        },
    };
    for (const auto& reader : readers) {
        // Every proper prefix, the empty one included, must be refused: the last tag ends with its
        // content length 00 00, so even one byte less cuts into a value.
        for (size_t length = 0; length < stored.size(); ++length) {
            MemoryStream stream(stored.substr(0, length));
            IntfPtr<IqsFiler> filer(new TqsDelphiStreamReader(stream));
            EXPECT_THROW(reader(*filer), E_QSPersistentObjects) << length;
        }
        for (size_t position = 0; position < stored.size(); ++position) {
            // The values lie at the ends of the byte range and around its sign bit, so lengths,
            // counts, flags and type codes in turn become zero, small or very large.
            for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
                std::string damaged = stored;
                damaged[position] = value;
                MemoryStream stream(damaged);
                IntfPtr<IqsFiler> filer(new TqsDelphiStreamReader(stream));
                // Damage need not be noticed: a changed letter in a name still gives a valid list.
                // So a normal return passes, and bytes left over are not checked, which is why
                // Read is not used here.
                try {
                    reader(*filer);
                } catch (const E_QSPersistentObjects&) {
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "byte " << position << " = " << int(value) << ": " << e.what();
                }
            }
        }
    }
}

// ---------------------------------------------------------------- adding and asking

TEST(JavaDocTags, ASecondSingleTagReplacesTheFirstsValuesAndAMultiTagJoinsItsGroup) {
    // AddTag returns the tag that now holds the values. For a second Summary that is the first
    // object with name and content replaced, so pointers callers already have stay valid.
    TJavaDocTags tags;
    TJavaDocTag* first = tags.AddTag(Tag(T::Summary, "a", "one"));
    EXPECT_EQ(tags.AddTag(Tag(T::Summary, "b", "two")), first);
    tags.AddTag(Tag(T::Param, "x", "1"));
    tags.AddTag(Tag(T::Param, "y", "2"));
    EXPECT_EQ(Describe(tags), "ttSummary b=two\n[ttParam]\nttParam x=1\nttParam y=2\n");
    EXPECT_EQ(tags.TagCount(T::Param), 2);
    EXPECT_TRUE(tags.HasSeveralTags(T::Param));
    EXPECT_EQ(tags.TagCount(T::Summary), 1);
    EXPECT_FALSE(tags.HasSeveralTags(T::Summary));
    EXPECT_EQ(tags.GetFirstTag(T::Param)->Name, "x");
    EXPECT_EQ(tags.GetFirstTag(T::Summary), first);
    EXPECT_EQ(tags.GetFirstTag(T::Desc), nullptr);
}

// HasTag and HasParams look for the group itself, while HasAnyTags, TagCount and GetFirstTag look
// for tags within it. Asking an empty list for index 0 gives null.
TEST(JavaDocTags, AnEmptyGroupCountsForHasTagButNotForHasAnyTags) {
    TJavaDocTags tags;
    EXPECT_EQ(tags.SingleTagCount() + tags.GroupCount(), 0);
    EXPECT_EQ(tags.GetSingleTag(0), nullptr);
    EXPECT_EQ(tags.GetGroup(0), nullptr);
    tags.NewGroup(T::Param);
    EXPECT_TRUE(tags.HasTag(T::Param));
    EXPECT_TRUE(tags.HasParams());
    EXPECT_FALSE(tags.HasAnyTags());
    EXPECT_EQ(tags.TagCount(T::Param), 0);
    EXPECT_EQ(tags.GetFirstTag(T::Param), nullptr);
    tags.AddNewTag(T::Desc);
    EXPECT_TRUE(tags.HasAnyTags());
}

// The set has 32 bits, for codes 0 to 31. Codes 32 and 40 must not match even when all bits are
// set; a shift that wrapped around would take them for 0 and 8. An empty group is enough for a
// match.
TEST(JavaDocTags, HasAnyTagOfMatchesOnlyCodesInTheSet) {
    TJavaDocTags tags;
    tags.AddTag(Tag(static_cast<T>(40), "", ""));
    tags.AddTag(Tag(static_cast<T>(32), "", ""));
    EXPECT_FALSE(tags.HasAnyTagOf(TJavaDocTagTypes::FromBits(0xFFFFFFFF)));
    tags.NewGroup(T::Bug);
    EXPECT_TRUE(tags.HasAnyTagOf({T::Bug}));
    EXPECT_FALSE(tags.HasAnyTagOf({T::Todo, T::Summary}));
}

TEST(JavaDocTags, ShortcutsAskForTheirType) {
    const std::vector<std::pair<T, std::function<bool(const TJavaDocTags&)>>> cases = {
        {T::Param, &TJavaDocTags::HasParams},         {T::Exception, &TJavaDocTags::HasExceptions},
        {T::Deprecated, &TJavaDocTags::IsDeprecated}, {T::Result, &TJavaDocTags::HasResult},
        {T::CustomID, &TJavaDocTags::HasCustomID},    {T::Bug, &TJavaDocTags::HasBugs},
        {T::Enum, &TJavaDocTags::HasEnums},           {T::ReqProps, &TJavaDocTags::HasReqProps},
        {T::ReqEvents, &TJavaDocTags::HasReqEvents},  {T::CPP, &TJavaDocTags::HasCPP},
        {T::Hide, &TJavaDocTags::HasHideTag},
    };
    // Each list first gets a tag of another type, so a shortcut that answered true for just any
    // tag would fail. Param needs Bug for this, as it is the filler for the others.
    for (const auto& [type, ask] : cases) {
        TJavaDocTags tags;
        tags.AddNewTag(type == T::Param ? T::Bug : T::Param);
        EXPECT_FALSE(ask(tags)) << JavaDocTagTypeName(type);
        tags.AddNewTag(type);
        EXPECT_TRUE(ask(tags)) << JavaDocTagTypeName(type);
    }
}

// Clearing must drop the lists themselves: emptied lists that still existed would store their
// flags and zero counts.
TEST(JavaDocTags, ClearLeavesTheListAsNew) {
    TJavaDocTags tags;
    FillSample(tags);
    tags.Clear();
    EXPECT_EQ(Hex(Write([&](IqsFiler& f) { tags.ReadWrite(f); })), "00 00");
}

// ---------------------------------------------------------------- combining

TEST(JavaDocTags, CopyFromCombinesContentByMode) {
    // The modes are given as numbers to include 9, which is no valid mode. Mode 0 replaces, 1 puts
    // the other content behind, 2 in front, and 3 or an unknown value keeps the own content. Type
    // and name are taken over in each case.
    const std::vector<std::pair<int, const char*>> cases = {{0, "other"}, {1, "ownother"}, {2, "otherown"},
                                                            {3, "own"},   {9, "own"}};
    for (const auto& [mode, content] : cases) {
        TJavaDocTag own(T::UntaggedText, "n1", "own");
        own.CopyFrom(TJavaDocTag(T::Summary, "n2", "other"), static_cast<Mode>(mode));
        EXPECT_EQ(own.TagType, T::Summary) << mode;
        EXPECT_EQ(own.Name, "n2") << mode;
        EXPECT_EQ(own.Content, content) << mode;
    }
}

TEST(JavaDocTags, TruncateContentKeepsTheCharactersBeforeThePosition) {
    // Positions count from 1, and the character at the position goes too: 3 leaves "ab". Position
    // 0 empties the content, and 7 or more leaves all six characters.
    const std::vector<std::pair<int, const char*>> cases = {{3, "ab"}, {1, ""}, {0, ""}, {7, "abcdef"}, {99, "abcdef"}};
    for (const auto& [position, content] : cases) {
        TJavaDocTag tag(T::Desc, "", "abcdef");
        tag.TruncateContent(position);
        EXPECT_EQ(tag.Content, content) << position;
    }
}

// Two tags become one: the content of the changed tag comes first, followed by that of the
// existing Summary, whose name "old" stays. The result stands at the end of the single tags.
TEST(JavaDocTags, ChangeTagTypeMergesIntoAnExistingTagOfTheNewType) {
    TJavaDocTags tags;
    TJavaDocTag* untagged = tags.AddTag(Tag(T::UntaggedText, "", "untagged "));
    tags.AddTag(Tag(T::Summary, "old", "summary"));
    tags.AddTag(Tag(T::Desc, "", "d"));
    tags.ChangeTagType(untagged, T::Summary, Mode::Append);
    EXPECT_EQ(Describe(tags), "ttDesc =d\nttSummary old=untagged summary\n");

    // No Deprecated tag exists yet, so there is nothing to combine with: the content "d" stays
    // even with Replace, and the tag moves to the end.
    tags.ChangeTagType(tags.FindSingleTag(T::Desc), T::Deprecated, Mode::Replace);
    EXPECT_EQ(Describe(tags), "ttSummary old=untagged summary\nttDeprecated =d\n");
    EXPECT_THROW(tags.ChangeTagType(nullptr, T::Desc, Mode::Append), EAssertionFailed);
}

// Types on both sides are combined, with the destination's content or group members first; types
// only the source has are added behind. The source then has neither tags nor groups.
TEST(JavaDocTags, MergeFromMovesOrCombinesEverythingAndEmptiesTheSource) {
    TJavaDocTags dest, source;
    dest.AddTag(Tag(T::Summary, "", "mine"));
    dest.AddTag(Tag(T::Param, "a", "1"));
    source.AddTag(Tag(T::Summary, "", " theirs"));
    source.AddTag(Tag(T::Desc, "", "desc"));
    source.AddTag(Tag(T::Param, "b", "2"));
    source.AddTag(Tag(T::Bug, "", "bug"));
    dest.MergeFrom(source, Mode::Append);
    EXPECT_EQ(Describe(dest),
              "ttSummary =mine theirs\nttDesc =desc\n[ttParam]\nttParam a=1\nttParam b=2\n[ttBug]\nttBug =bug\n");
    EXPECT_FALSE(source.HasAnyTags());
    EXPECT_EQ(source.GroupCount(), 0);
}

// A source with just an empty group counts as having no tags, so the merge moves nothing and the
// group stays where it was.
TEST(JavaDocTags, MergeFromASourceWithoutTagsLeavesItAlone) {
    TJavaDocTags dest, source;
    source.NewGroup(T::Param);
    dest.MergeFrom(source, Mode::Replace);
    EXPECT_EQ(dest.GroupCount(), 0);
    EXPECT_EQ(source.GroupCount(), 1);
}

TEST(JavaDocTags, TakeAllFromAppendsAndEmptiesTheOtherGroup) {
    TJavaDocTagGroup a, b;
    a.Add(Tag(T::Todo, "", "1"));
    b.Add(Tag(T::Todo, "", "2"));
    b.Add(Tag(T::Todo, "", "3"));
    a.TakeAllFrom(b);
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.GetTag(2)->Content, "3");
    EXPECT_EQ(b.Count(), 0);
}

// The empty Bug group is there to show that the clone keeps it too. Changing and adding tags in
// the clone must leave the bytes of the original as they were.
TEST(JavaDocTags, CloneTagsCopiesDeeply) {
    TJavaDocTags original;
    FillSample(original);
    original.NewGroup(T::Bug);
    std::unique_ptr<TJavaDocTags> copy = CloneTags(&original);
    const std::string stored = Write([&](IqsFiler& f) { original.ReadWrite(f); });
    EXPECT_EQ(Write([&](IqsFiler& f) { copy->ReadWrite(f); }), stored);
    copy->GetFirstTag(T::Param)->Content = "changed";
    copy->AddTag(Tag(T::Param, "z", ""));
    EXPECT_EQ(Write([&](IqsFiler& f) { original.ReadWrite(f); }), stored);
    EXPECT_EQ(CloneTags(nullptr), nullptr);
}

TEST(JavaDocTags, CopyTagGroupIntoTagsAddsCopies) {
    TJavaDocTagGroup group;
    group.Add(Tag(T::Param, "x", "1"));
    group.Add(Tag(T::Param, "y", "2"));
    TJavaDocTags tags;
    tags.AddTag(Tag(T::Param, "w", "0"));
    CopyTagGroupIntoTags(&group, &tags);
    EXPECT_EQ(Describe(tags), "[ttParam]\nttParam w=0\nttParam x=1\nttParam y=2\n");
    EXPECT_EQ(group.Count(), 2);
    EXPECT_THROW(CopyTagGroupIntoTags(&group, nullptr), EAssertionFailed);
}

// The decision is made by type, not by name: Param "b" is not copied although the destination has
// no such parameter, because it already has a Param group. The source keeps its tags.
TEST(JavaDocTags, MergeMissingTagsCopiesOnlyTypesTheDestinationLacks) {
    TJavaDocTags dest, source;
    dest.AddTag(Tag(T::Param, "a", "mine"));
    dest.AddTag(Tag(T::Desc, "", "mine"));
    source.AddTag(Tag(T::Param, "a", "theirs"));
    source.AddTag(Tag(T::Param, "b", "theirs"));
    source.AddTag(Tag(T::Desc, "", "theirs"));
    source.AddTag(Tag(T::Summary, "", "theirs"));
    source.AddTag(Tag(T::Exception, "E", "theirs"));
    source.AddTag(Tag(T::Bug, "", "not in set"));
    source.AddTag(Tag(T::CPP, "", "not in set"));
    MergeMissingTags(dest, &source, {T::Param, T::Desc, T::Summary, T::Exception});
    EXPECT_EQ(Describe(dest),
              "ttDesc =mine\nttSummary =theirs\n[ttParam]\nttParam a=mine\n[ttException]\nttException E=theirs\n");
    EXPECT_EQ(source.TagCount(T::Param), 2);
    EXPECT_THROW(MergeMissingTags(dest, nullptr, {}), EAssertionFailed);
}

// Names are compared without regard to case, so VALUE counts as present and the text "mine" stays.
// The Exception tag is not copied, as the destination has no group of that type to merge into.
TEST(JavaDocTags, MergeGroupTagsByNameAddsOnlyNamesTheDestinationLacks) {
    TJavaDocTags dest, source;
    dest.AddTag(Tag(T::Param, "Value", "mine"));
    source.AddTag(Tag(T::Param, "VALUE", "theirs"));
    source.AddTag(Tag(T::Param, "Index", "theirs"));
    source.AddTag(Tag(T::Exception, "E", "theirs"));
    MergeTagGroupByName(&source, &dest, T::Param);
    MergeTagGroupByName(&source, &dest, T::Exception);
    EXPECT_EQ(Describe(dest), "[ttParam]\nttParam Value=mine\nttParam Index=theirs\n");
    EXPECT_THROW(MergeTagGroupByName(nullptr, &dest, T::Param), EAssertionFailed);
    EXPECT_THROW(MergeGroupTagsByName(source.FindGroup(T::Param), nullptr), EAssertionFailed);
}

// ---------------------------------------------------------------- tracing

class RecordingServer : public ITracepaneServer {
public:
    // Only plain lines are recorded; the other operations do nothing, so text sent through them
    // would be missing from the comparison.
    void WriteLine(const std::string& text) override { lines.push_back(text); }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string&) override {}
    void WriteInContext(const std::string&) override {}
    // Reports the very version the tracepane requires.
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string&) override {}
    void LeaveSection(const std::string&) override {}
    std::vector<std::string> lines;
};

TEST(JavaDocTags, TraceTagsWritesSingleTagsThenGroupedTags) {
    auto server = std::make_shared<RecordingServer>();
    IntfPtr<IL1InternalTracepane> tracepane(new TL1Tracepane(server));
    // Leaves only what TraceTags writes, whatever was sent while the tracepane was set up.
    server->lines.clear();
    TJavaDocTags tags;
    // Param is added first but must come second in the trace, since single tags are written before
    // groups.
    tags.AddTag(Tag(T::Param, "x", "the x"));
    tags.AddTag(Tag(T::Summary, "", "sum"));
    TraceTags(&tags, *tracepane);
    EXPECT_EQ(server->lines, (std::vector<std::string>{"DocTag: ttSummary Arg1:  Content: sum",
                                                       "DocTag: ttParam Arg1: x Content: the x"}));
    EXPECT_THROW(TraceTags(nullptr, *tracepane), EAssertionFailed);
}

}  // namespace
