// The reads memo of the unit topic files: its text form, and which files
// may stand after a change.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "output/tasks/unit_topic_file_reads.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;

namespace {

using Read = UnitTopicFileReads::Read;

UnitTopicFileReads::Unit Unit(const std::string& file, const std::string& declarations,
                              std::vector<std::string> declarationTags) {
    return {file, {declarations, "own-" + file, std::move(declarationTags)}};
}

TEST(UnitTopicFileReads, TextReadsBackAsTheMemo) {
    UnitTopicFileReads reads;
    reads.library = "names";
    reads.units = {Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {}),
                   Unit("/p/C.pas", "dc", {"c0", "c1"}), Unit("/p/D.pas", "dd", {"d0", "d1"})};
    // Runs: units 0, 2 and 3 in declarations 0 and 1 (2-3 one run), unit 1
    // whole.
    reads.files["/p/out/A.topics"].read = {{0, 0}, {0, 1}, {1, UnitTopicFileReads::kAllTags}, {2, 0}, {2, 1}, {3, 0},
                                           {3, 1}};
    reads.files["/p/out/B.topics"].read = {{1, UnitTopicFileReads::kOwnTags}};
    reads.files["/p/out/B.topics"].allDeclarations = true;
    reads.files["/p/out/C.topics"].unknown = true;
    reads.files["/p/out/D.topics"].declarationsKnown = false;
    const std::string text = UnitTopicFileReadsText(reads);
    EXPECT_NE(text.find("\t0:0/1,1:-2,2-3:0/1\t0\t/p/out/A.topics\n"), std::string::npos) << text;
    const std::optional<UnitTopicFileReads> back = ParseUnitTopicFileReads(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->library, "names");
    ASSERT_EQ(back->units.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(back->units[i], reads.units[i]);
    ASSERT_EQ(back->files.size(), 4u);
    for (const auto& [file, read] : reads.files) {
        EXPECT_EQ(back->files.at(file).unknown, read.unknown) << file;
        EXPECT_EQ(back->files.at(file).read, read.read) << file;
        EXPECT_EQ(back->files.at(file).allDeclarations, read.allDeclarations) << file;
        EXPECT_EQ(back->files.at(file).declarationsKnown, read.declarationsKnown) << file;
    }
    // A memo of the form before, whose files' reads of other units'
    // declarations are not known.
    const std::optional<UnitTopicFileReads> form3 =
        ParseUnitTopicFileReads("VessaroUnitTopicFileReads 3\nunit\td\to\t\t/p/A.pas\nreads\t0:0\t/p/out/A.topics\n");
    ASSERT_TRUE(form3);
    EXPECT_TRUE(form3->library.empty());
    EXPECT_FALSE(form3->files.at("/p/out/A.topics").declarationsKnown);
    EXPECT_EQ(form3->files.at("/p/out/A.topics").read, (std::vector<Read>{{0, 0}}));
}

TEST(UnitTopicFileReads, ATextThatIsNoMemoReadsAsNone) {
    const std::string head = "VessaroUnitTopicFileReads 4\n";
    for (const std::string text :
         {std::string(), std::string("VessaroUnitTopicFileReads 2\n"), head + "unit\td\to\t\n",
          head + "reads\t0:0\t0\t/p/A.topics",  // cut short
          head + "reads\t3-1:0\t0\t/p/A.topics\n", head + "reads\t0:\t0\t/p/A.topics\n",
          head + "reads\t0:-3\t0\t/p/A.topics\n", head + "reads\tx:0\t0\t/p/A.topics\n",
          head + "reads\t0:0\t0\t/p/A.topics\nreads\t1:0\t0\t/p/A.topics\n",
          head + "reads\t0:0\t/p/A.topics\n",  // without whether it read all
          head + "reads\t0:0\t2\t/p/A.topics\n", head + "library\ta\nlibrary\tb\n", head + "library\t\n",
          head + "other\t1\n"})
        EXPECT_FALSE(ParseUnitTopicFileReads(text)) << text;
    EXPECT_TRUE(ParseUnitTopicFileReads(head));
}

// A file stands after a change when every unit's declarations stand, its
// own unit's source did not change and none of the doc tags it read did.
TEST(UnitTopicFileReads, WhatMayStandAfterAChange) {
    UnitTopicFileReads last;
    last.library = "names";
    last.units = {Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"b0"})};
    const std::vector<std::string> sources = {"/p/A.pas", "/p/B.pas"};
    const auto changes = [&](std::vector<UnitTopicFileReads::Unit> now, std::vector<std::string> changed) {
        return UnitsChangedSince(last, now, "names", sources, changed);
    };
    // A's source changed, and with it its second declaration's tags.
    const std::optional<UnitChanges> a1 =
        changes({Unit("/p/A.pas", "da", {"a0", "A1"}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.pas"});
    ASSERT_TRUE(a1);
    const struct {
        const char* what;
        std::vector<Read> read;
        int ownUnit;
        bool stands;
    } cases[] = {
        {"the changed unit's own file", {{0, 0}}, 0, false},
        {"a file that read another declaration of it", {{0, 0}, {1, 0}}, 1, true},
        {"a file that read the changed declaration", {{0, 1}, {1, 0}}, 1, false},
        {"a file that read all of the changed unit's tags", {{0, UnitTopicFileReads::kAllTags}}, 1, false},
        {"a file that read the changed unit's own tags", {{0, UnitTopicFileReads::kOwnTags}}, 1, true},
        {"a file whose unit is not known", {{1, 0}}, -1, false},
        {"a read beyond the units", {{2, 0}}, 1, false},
    };
    for (const auto& c : cases) {
        UnitTopicFileReads::Reads reads;
        reads.read = c.read;
        EXPECT_EQ(ReadsStand(reads, c.ownUnit, *a1), c.stands) << c.what;
    }
    UnitTopicFileReads::Reads unknown;
    unknown.unknown = true;
    EXPECT_FALSE(ReadsStand(unknown, 1, *a1));
    // A unit-doc file's change is in the tags' digests.
    const std::optional<UnitChanges> unitDoc =
        changes({Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"B0"})}, {"/p/doc/B.UnitDoc"});
    ASSERT_TRUE(unitDoc);
    EXPECT_FALSE(unitDoc->source[1]);
    EXPECT_TRUE(unitDoc->declarations[1][0]);
    // What the reads cannot tell: every file is written.
    EXPECT_FALSE(changes({Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.inc"}))
        << "an include file changed";
    EXPECT_FALSE(changes({Unit("/p/A.pas", "da", {"a0", "a1"})}, {"/p/A.pas"})) << "a unit went";
    EXPECT_FALSE(changes({Unit("/p/A.pas", "", {}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.pas"}))
        << "a unit that could not be digested";
}

// After a unit's declarations changed (a method added to a class, say), a
// file stands only when it read nothing of that unit, did not read every
// unit, and the library's names and clashes stand.
TEST(UnitTopicFileReads, WhatMayStandAfterADeclarationChanged) {
    UnitTopicFileReads last;
    last.library = "names";
    last.units = {Unit("/p/Base.pas", "d0", {"b0", "b1"}), Unit("/p/Derived.pas", "d1", {"x0"}),
                  Unit("/p/Other.pas", "d2", {"o0"})};
    const std::vector<std::string> sources = {"/p/Base.pas", "/p/Derived.pas", "/p/Other.pas"};
    // Base declares one more: its declarations' places moved.
    const std::vector<UnitTopicFileReads::Unit> now = {Unit("/p/Base.pas", "D0", {"b0", "new", "b1"}),
                                                       Unit("/p/Derived.pas", "d1", {"x0"}),
                                                       Unit("/p/Other.pas", "d2", {"o0"})};
    const std::optional<UnitChanges> added = UnitsChangedSince(last, now, "names", sources, {"/p/Base.pas"});
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->anyDeclared);
    const struct {
        const char* what;
        std::vector<Read> read;
        int ownUnit;
        bool all = false;
        bool known = true;
        bool stands;
    } cases[] = {
        {"the changed unit's own file", {{0, 0}}, 0, false, true, false},
        {"a derived unit's file, which read the ancestor", {{0, 1}, {1, 0}}, 1, false, true, false},
        {"one that read only the unit's own tags", {{0, UnitTopicFileReads::kOwnTags}, {2, 0}}, 2, false, true, false},
        {"a file that read nothing of it", {{1, 0}, {2, 0}}, 2, false, true, true},
        {"one that read every unit's declarations", {{2, 0}}, 2, true, true, false},
        {"one whose reads of declarations are not known", {{2, 0}}, 2, false, false, false},
    };
    for (const auto& c : cases) {
        UnitTopicFileReads::Reads reads;
        reads.read = c.read;
        reads.allDeclarations = c.all;
        reads.declarationsKnown = c.known;
        EXPECT_EQ(ReadsStand(reads, c.ownUnit, *added), c.stands) << c.what;
    }
    // Not knowing the declarations it read matters only when some changed.
    const std::optional<UnitChanges> body =
        UnitsChangedSince(last, last.units, "names", sources, {"/p/Derived.pas"});
    ASSERT_TRUE(body);
    UnitTopicFileReads::Reads form3;
    form3.read = {{2, 0}};
    form3.declarationsKnown = false;
    EXPECT_TRUE(ReadsStand(form3, 2, *body));
    // A unit-level name or a clash changed: a name may resolve elsewhere.
    EXPECT_FALSE(UnitsChangedSince(last, now, "other names", sources, {"/p/Base.pas"}));
    EXPECT_FALSE(UnitsChangedSince(last, now, "", sources, {"/p/Base.pas"}));
}

// The record a file's writing leaves: a derived unit's file notes the unit
// of its class's ancestor, so a method added there writes it again, while
// the file of a unit that reads nothing of it stands.
TEST(UnitTopicFileReads, ADerivedUnitsFileReadsItsAncestorsUnit) {
    const auto unit = [](const std::string& name, const std::string& type, const std::string& ancestor) {
        auto made = std::make_unique<TOPascal_Unit>();
        made->Name = name;
        made->FileName = "/p/" + name + ".pas";
        auto declared = std::make_unique<TOPascal_Class>();
        declared->Name = type;
        declared->AncestorName = ancestor;
        made->AddClass(type, std::move(declared));
        return made;
    };
    const auto structureOf = [&](bool methodAdded) {
        IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
        auto base = unit("UBase", "TBase", "TObject");
        if (methodAdded) base->GetClass(0)->AddMethod("Extra", model_testing::Method(TOPascal_Visibility::Public));
        structure->AddUnit(std::move(base));
        structure->AddUnit(unit("UDerived", "TDerived", "TBase"));
        structure->AddUnit(unit("UOther", "TOther", "TObject"));
        structure->Link();
        return structure;
    };
    const IntfPtr<TQ4RUnitStructure> before = structureOf(false);
    UnitTopicFileReads last;
    DeclarationPlaces places;
    last.units = DigestUnits(*before, places);
    last.library = LibraryNamesDigest(*before, "");
    std::unordered_map<const TOPascal_Unit*, int> units;
    for (int i = 0; i < before->UnitCount(); ++i) units.emplace(before->GetUnit(i), i);
    // What writing each unit's file reads beyond its own unit's tags.
    const auto readsOf = [&](int place) {
        UnitDocTagReads reads;
        reads.Read(*before->GetUnit(place));
        ReadAncestorsOf(*before->GetUnit(place), reads);
        return reads.Of(units, places);
    };
    const UnitTopicFileReads::Reads derived = readsOf(1);
    const UnitTopicFileReads::Reads other = readsOf(2);

    const IntfPtr<TQ4RUnitStructure> after = structureOf(true);
    DeclarationPlaces placesAfter;
    const std::optional<UnitChanges> changes =
        UnitsChangedSince(last, DigestUnits(*after, placesAfter), LibraryNamesDigest(*after, ""),
                          {"/p/UBase.pas", "/p/UDerived.pas", "/p/UOther.pas"}, {"/p/UBase.pas"});
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->declared[0]);
    EXPECT_FALSE(ReadsStand(derived, 1, *changes)) << "the derived unit's file lists the ancestor's members";
    EXPECT_TRUE(ReadsStand(other, 2, *changes)) << "a file that reads nothing of the changed unit";
}

}  // namespace
