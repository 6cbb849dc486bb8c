#pragma once
// Whose doc tags each unit topic file read (which declarations of which
// units), with every unit's digests, kept between builds beside the unit
// topic file memo. After a change to the units (doc comments, unit-doc
// files), a file stands when every unit's declarations stand, its own
// unit's source stands, and so do the doc tags it read.
//
// Text form (one item a line, fields separated by tabs, the name last):
//   VessaroUnitTopicFileReads 3
//   unit <tab> <declarations> <tab> <own doc tags> <tab> <each declaration's doc tags, comma-separated> <tab> <unit's file>
//                                                         (the unit structure's order)
//   reads <tab> <runs, comma-separated, or *> <tab> <topic file>
// A run is "first-last:d/d/d": consecutive units (or "first:" one unit)
// each read in the same declarations, by their places; -1 stands for the
// unit's own tags, -2 for all of the unit's.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/unit_digests.h"

namespace vessaro {

class TOPascal_Unit;
class TQ4RUnitStructure;

struct UnitTopicFileReads {
    struct Unit {
        std::string file;
        UnitDigests digests;
        bool operator==(const Unit&) const = default;
    };
    // Whose tags a file read: units by their place in units, each with a
    // declaration's place (or kOwnTags, kAllTags); unknown when it read
    // tags of something outside every unit.
    static constexpr int kOwnTags = -1;
    static constexpr int kAllTags = -2;
    struct Read {
        int unit;
        int declaration;
        auto operator<=>(const Read&) const = default;
    };
    struct Reads {
        bool unknown = false;
        std::vector<Read> read;
        // The text form it was read from, written again as it is.
        std::string text;
    };
    std::vector<Unit> units;
    std::unordered_map<std::string, Reads> files;  // by the topic file's full name
};

// A unit or topic file whose name holds a tab or a line break is left out
// (every file is then written again next time).
std::string UnitTopicFileReadsText(const UnitTopicFileReads& reads);
// Nothing when the text is not one.
std::optional<UnitTopicFileReads> ParseUnitTopicFileReads(std::string_view text);

// The units of a structure with their digests, on the work threads; with
// places, each unit's declarations by their place in its digests.
using DeclarationPlaces = std::vector<std::unordered_map<const TqsPersistentObject*, int>>;
std::vector<UnitTopicFileReads::Unit> DigestUnits(const TQ4RUnitStructure& structure, DeclarationPlaces& places);

// The objects whose tags are looked at while it is installed, as the
// object at the top of their owners (a unit, mostly) and the one just below
// it (a declaration of the unit; nil for the unit itself).
class UnitDocTagReads final : public DocTagReads {
public:
    void Read(const TqsDocumentedPersistentObject& object) override;
    // By the units' places (units gives them) and their declarations' (all
    // of a unit's tags when declarations lacks it); a
    // unit outside the structure (one the project only uses) is left out: a
    // change to it changes the record's inputs beyond the project's units.
    UnitTopicFileReads::Reads Of(const std::unordered_map<const TOPascal_Unit*, int>& units,
                                 const DeclarationPlaces& declarations) const;

private:
    using Top = std::pair<const TqsDocumentedPersistentObject*, const TqsDocumentedPersistentObject*>;
    // The objects looked at lately, by a hash of their address: templates
    // ask the same declarations again and again (an ancestor's members for
    // each descendant), and each look must cost next to nothing.
    static constexpr size_t kRecent = 1024;
    std::array<const TqsDocumentedPersistentObject*, kRecent> recent_{};
    // The declarations (or units) already kept, by a hash of their address:
    // a file reads thousands of objects of a few hundred declarations.
    static constexpr size_t kKept = 2048;
    std::array<const TqsDocumentedPersistentObject*, kKept> kept_{};
    // In the order looked at, mostly once each.
    std::vector<Top> tops_;
};

// What changed in the units since the last build, by unit place.
struct UnitChanges {
    std::vector<bool> source;                     // its source file
    std::vector<bool> ownTags;                    // the unit's own doc tags
    std::vector<std::vector<bool>> declarations;  // each declaration's doc tags
};

// Which units changed in what their topic files may show, when the last
// build's reads can tell: every unit's declarations stand and every file
// that changed is a unit's own source (recordedSources: each unit's file
// as the record names it, in the structure's order) or a unit-doc file.
// Nothing when the reads cannot tell (every file is written).
std::optional<UnitChanges> UnitsChangedInDocTagsOnly(const UnitTopicFileReads& last,
                                                     const std::vector<UnitTopicFileReads::Unit>& now,
                                                     const std::vector<std::string>& recordedSources,
                                                     const std::vector<std::string>& changedFiles);

// Whether a file the last build read as reads may stand, its own unit's
// place given (-1 when unknown), the units changed as above.
bool ReadsStand(const UnitTopicFileReads::Reads& reads, int ownUnit, const UnitChanges& changes);

}  // namespace vessaro
