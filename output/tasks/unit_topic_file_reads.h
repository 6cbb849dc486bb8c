#pragma once
// Whose doc tags each unit topic file read (which declarations of which
// units), and so whose declarations it took anything from, with every
// unit's digests and the library's names and topic-id clashes, kept between
// builds beside the unit topic file memo. After a change to the units, a
// file stands when its own unit's source and declarations stand, so do the
// declarations of every unit it read and the doc tags it read, and the
// library declares the same unit-level names with the same clashes (a name
// looked up resolves as it did).
//
// Text form (one item a line, fields separated by tabs, the name last):
//   VessaroUnitTopicFileReads 4
//   library <tab> <names and clashes digest>
//   unit <tab> <declarations> <tab> <own doc tags> <tab> <each declaration's doc tags, comma-separated> <tab> <unit's file>
//                                                         (the unit structure's order)
//   reads <tab> <runs, comma-separated, or *> <tab> <all declarations: 1, 0 or ?> <tab> <topic file>
// A run is "first-last:d/d/d": consecutive units (or "first:" one unit)
// each read in the same declarations, by their places; -1 stands for the
// unit's own tags, -2 for all of the unit's. The units read are those whose
// declarations it read; "1" says it read every unit's, "?" that it is not
// known (a memo of form 3, whose reads lines lack the field, reads so).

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
        // It read every unit's declarations; not known.
        bool allDeclarations = false;
        bool declarationsKnown = true;
        // The text form of read it was read from, written again as it is.
        std::string text;
    };
    // The library's unit-level names and topic-id clashes
    // (LibraryNamesDigest); empty when not known.
    std::string library;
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

// A digest of what names resolve to across the units: each unit's name with
// the names and kinds of its unit-level declarations, in the structure's
// order, and the text the build's topic-id clashes give (clashes).
std::string LibraryNamesDigest(const TQ4RUnitStructure& structure, const std::string& clashes);

// The objects whose tags are looked at while it is installed, as the
// object at the top of their owners (a unit, mostly) and the one just below
// it (a declaration of the unit; nil for the unit itself).
class UnitDocTagReads final : public DocTagReads {
public:
    void Read(const TqsDocumentedPersistentObject& object) override;
    void ReadAllDeclarations() override { allDeclarations_ = true; }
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
    bool allDeclarations_ = false;
};

// Tells reads of the ancestors of the unit's classes and interfaces (and of
// the interfaces its classes implement), each chain as far as it goes.
void ReadAncestorsOf(const TOPascal_Unit& unit, DocTagReads& reads);

// What changed in the units since the last build, by unit place.
struct UnitChanges {
    std::vector<bool> source;                     // its source file
    std::vector<bool> declared;                   // its declarations digest (then all its tags count as changed)
    bool anyDeclared = false;
    std::vector<bool> ownTags;                    // the unit's own doc tags
    std::vector<std::vector<bool>> declarations;  // each declaration's doc tags
};

// Which units changed in what their topic files may show, when the last
// build's reads can tell: the same units, each digested, every file that
// changed a unit's own source (recordedSources: each unit's file as the
// record names it, in the structure's order) or a unit-doc file, and, when
// a unit's declarations changed, the library's names and clashes as they
// were (library: LibraryNamesDigest now). Nothing when the reads cannot
// tell (every file is written).
std::optional<UnitChanges> UnitsChangedSince(const UnitTopicFileReads& last,
                                             const std::vector<UnitTopicFileReads::Unit>& now,
                                             const std::string& library,
                                             const std::vector<std::string>& recordedSources,
                                             const std::vector<std::string>& changedFiles);

// Whether a file the last build read as reads may stand, its own unit's
// place given (-1 when unknown), the units changed as above.
bool ReadsStand(const UnitTopicFileReads::Reads& reads, int ownUnit, const UnitChanges& changes);

}  // namespace vessaro
