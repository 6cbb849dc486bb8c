// The reads memo of the unit topic files: its text form, the units'
// digests, the recorder of tag looks and what may stand after a change.

#include "output/tasks/unit_topic_file_reads.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/digest128.h"
#include "foundation/base/tab_fields.h"
#include "foundation/files/file_names.h"
#include "foundation/base/work_threads.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

// Records what each topic file read of the units' doc tags and declarations, and decides after a
// change which files may stand. DigestUnits numbers the units and their declarations;
// UnitDocTagReads collects pointers while a file is written, and Of turns them into those numbers.
// The text form carries digests and reads to the next build, where UnitsChangedSince compares the
// digests and ReadsStand checks one file's reads against the result. The numbers are plain
// positions, so they hold only while both builds list the same units in the same order.
constexpr std::string_view kFormatLine = "VessaroUnitTopicFileReads 4";
// Its reads lines lack whether the file read every unit's declarations.
constexpr std::string_view kFormatLine3 = "VessaroUnitTopicFileReads 3";

bool IsUnitDocName(std::string_view path) { return SameText(ExtractFileExt(path), ".UnitDoc"); }

// "a,b,c"; an empty text has none.
std::vector<std::string_view> CommaFields(std::string_view text) {
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const size_t comma = std::min(text.find(','), text.size());
        fields.push_back(text.substr(0, comma));
        // The min keeps the last step inside the text, which has no comma after its last field. An
        // empty field between two commas is kept, while a comma at the very end adds none.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return fields;
}

// Reads as runs of consecutive units whose declarations read are the same:
// "first-last:d/d/d" ("first:d/d" for one unit), comma-separated.
std::string ReadsText(const std::vector<UnitTopicFileReads::Read>& reads) {
    // Needs the reads grouped by unit in rising order, as Of leaves them; a unit met again later
    // would start a second run.
    std::string text;
    size_t at = 0;
    // The declarations of the unit at reads[from], and where the next unit starts.
    const auto declarationsAt = [&reads](size_t from, size_t& next) {
        std::vector<int> declarations;
        next = from;
        while (next < reads.size() && reads[next].unit == reads[from].unit)
            declarations.push_back(reads[next++].declaration);
        return declarations;
    };
    while (at < reads.size()) {
        size_t next = 0;
        const std::vector<int> declarations = declarationsAt(at, next);
        const int first = reads[at].unit;
        int last = first;
        // Lengthens the run while the next unit is numbered one higher and has the same
        // declarations. Reads (3,0) (3,2) (4,0) (4,2) (5,0) give "3-4:0/2" for the first two
        // units; unit 5 has only 0, so it starts a new run and the text becomes "3-4:0/2,5:0".
        while (next < reads.size() && reads[next].unit == last + 1) {
            size_t after = 0;
            if (declarationsAt(next, after) != declarations) break;
            ++last;
            next = after;
        }
        if (!text.empty()) text += ',';
        text += std::to_string(first);
        if (last != first) text += '-' + std::to_string(last);
        text += ':';
        for (size_t i = 0; i < declarations.size(); ++i) {
            if (i > 0) text += '/';
            text += std::to_string(declarations[i]);
        }
        at = next;
    }
    return text;
}

// The inverse of ReadsText. An empty text is a valid answer, a file that read nothing, while one
// bad run refuses the whole text.
std::optional<std::vector<UnitTopicFileReads::Read>> ReadsOf(std::string_view text) {
    std::vector<UnitTopicFileReads::Read> reads;
    for (const std::string_view run : CommaFields(text)) {
        const size_t colon = run.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view units = run.substr(0, colon);
        const size_t dash = units.find('-');
        int first = 0, last = 0;
        if (!ReadWholeNumber(units.substr(0, dash), first) || first < 0) return std::nullopt;
        last = first;
        // Without a dash the run is one unit and last stays equal to first; a run that goes
        // backwards, such as "4-3", is refused.
        if (dash != std::string_view::npos && (!ReadWholeNumber(units.substr(dash + 1), last) || last < first))
            return std::nullopt;
        std::vector<int> declarations;
        std::string_view rest = run.substr(colon + 1);
        while (!rest.empty()) {
            const size_t slash = std::min(rest.find('/'), rest.size());
            int declaration = 0;
            // kAllTags is the lowest value a declaration may have, so the special values pass and
            // anything below them is refused.
            if (!ReadWholeNumber(rest.substr(0, slash), declaration) || declaration < UnitTopicFileReads::kAllTags)
                return std::nullopt;
            declarations.push_back(declaration);
            rest.remove_prefix(std::min(slash + 1, rest.size()));
        }
        if (declarations.empty()) return std::nullopt;
        // Unit outside and declaration inside restores the order the writer saw: "3-4:0/2" becomes
        // (3,0) (3,2) (4,0) (4,2).
        for (int unit = first; unit <= last; ++unit)
            for (const int declaration : declarations) reads.push_back({unit, declaration});
    }
    return reads;
}

}  // namespace

std::string UnitTopicFileReadsText(const UnitTopicFileReads& reads) {
    std::string text(kFormatLine);
    text += '\n';
    // Left out when empty, because the parser refuses a library line with nothing in it.
    if (!reads.library.empty()) text += "library\t" + reads.library + '\n';
    for (const UnitTopicFileReads::Unit& unit : reads.units) {
        // A unit left out would move the places of those after it: none is.
        if (!FitsOneField(unit.file)) return std::string(kFormatLine) + '\n';
        text += "unit\t" + unit.digests.declarations + '\t' + unit.digests.docTags + '\t';
        for (size_t i = 0; i < unit.digests.declarationDocTags.size(); ++i) {
            if (i > 0) text += ',';
            text += unit.digests.declarationDocTags[i];
        }
        text += '\t' + unit.file + '\n';
    }
    for (const auto& [file, reads] : reads.files) {
        // Unlike a unit, a file can be left out: no other entry depends on its position, and a
        // file without recorded reads is simply written again.
        if (!FitsOneField(file)) continue;
        text += "reads\t";
        // Inside the loop reads is the one file's entry and hides the parameter. Text from an
        // earlier memo goes out as it came, so the reads of a kept file need not be encoded again;
        // "*" stands for reads that could not be tied to units.
        text += !reads.text.empty() ? reads.text : reads.unknown ? "*" : ReadsText(reads.read);
        text += !reads.declarationsKnown ? "\t?" : reads.allDeclarations ? "\t1" : "\t0";
        text += '\t' + file + '\n';
    }
    return text;
}

std::optional<UnitTopicFileReads> ParseUnitTopicFileReads(std::string_view text) {
    std::optional<std::vector<std::string_view>> lines = LinesAfterFormatLine(text, kFormatLine);
    // The older form is tried only when the current format line does not match. It yields no
    // library digest and no knowledge of declarations read, so its files stand only while no
    // unit's declarations changed.
    const bool form3 = !lines;
    if (form3) lines = LinesAfterFormatLine(text, kFormatLine3);
    if (!lines) return std::nullopt;
    UnitTopicFileReads reads;
    for (const std::string_view line : *lines) {
        const std::string_view tag = line.substr(0, line.find('\t'));
        if (tag == "library" && !form3) {
            const std::vector<std::string_view> fields = TabFields(line, 2);
            if (fields.size() != 2 || fields[1].empty() || !reads.library.empty()) return std::nullopt;
            reads.library = fields[1];
        } else if (tag == "unit") {
            const std::vector<std::string_view> fields = TabFields(line, 5);
            if (fields.size() != 5 || fields[4].empty()) return std::nullopt;
            UnitTopicFileReads::Unit unit{std::string(fields[4]), {std::string(fields[1]), std::string(fields[2]), {}}};
            for (const std::string_view digest : CommaFields(fields[3]))
                unit.digests.declarationDocTags.emplace_back(digest);
            reads.units.push_back(std::move(unit));
        } else if (tag == "reads") {
            // The current form has the declarations mark between the reads and the file name; the
            // older one goes straight to the name.
            const size_t count = form3 ? 3 : 4;
            const std::vector<std::string_view> fields = TabFields(line, count);
            if (fields.size() != count || fields[count - 1].empty()) return std::nullopt;
            UnitTopicFileReads::Reads fileReads;
            // form3 is tested first because in that form field 2 is the file name, not a mark.
            if (form3 || fields[2] == "?") {
                fileReads.declarationsKnown = false;
            } else if (fields[2] == "1" || fields[2] == "0") {
                fileReads.allDeclarations = fields[2] == "1";
            } else {
                return std::nullopt;
            }
            if (fields[1] == "*") {
                fileReads.unknown = true;
            } else {
                std::optional<std::vector<UnitTopicFileReads::Read>> read = ReadsOf(fields[1]);
                if (!read) return std::nullopt;
                fileReads.read = std::move(*read);
            }
            // Kept beside the decoded reads so that the next save can write the same field back.
            fileReads.text = fields[1];
            // A file named twice makes the memo unreadable, as it would be unclear which reads
            // apply.
            if (!reads.files.emplace(std::string(fields[count - 1]), std::move(fileReads)).second) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return reads;
}

std::vector<UnitTopicFileReads::Unit> DigestUnits(const TQ4RUnitStructure& structure, DeclarationPlaces& places) {
    const auto count = static_cast<size_t>(structure.UnitCount());
    std::vector<UnitTopicFileReads::Unit> units(count);
    // Both vectors get their full size before the loop, so the call for one unit fills only the
    // slots of its own index. Old places are dropped here.
    places.assign(count, {});
    ForEachInChunks(structure.UnitCount(), [&](int i) {
        TOPascal_Unit& unit = *structure.GetUnit(i);
        std::vector<const TqsPersistentObject*> declarations;
        units[static_cast<size_t>(i)] = {unit.FileName, DigestUnit(unit, &declarations)};
        auto& placesOfUnit = places[static_cast<size_t>(i)];
        // The position stored here is later used as an index into the unit's declarationDocTags,
        // so the list DigestUnit fills must run in the same order as those digests.
        for (size_t d = 0; d < declarations.size(); ++d) placesOfUnit.emplace(declarations[d], static_cast<int>(d));
    });
    return units;
}

// Digests names and clashes only, so an edit that keeps all names in their order leaves it
// unchanged. UnitsChangedSince uses it to tell whether a changed declaration could also have
// changed what a name refers to.
std::string LibraryNamesDigest(const TQ4RUnitStructure& structure, const std::string& clashes) {
    Digest128 digest;
    digest.Add("LibraryNames 1");
    digest.Add(clashes);
    digest.Add(static_cast<std::int64_t>(structure.UnitCount()));
    for (int u = 0; u < structure.UnitCount(); ++u) {
        const TOPascal_Unit& unit = *structure.GetUnit(u);
        digest.Add(unit.Name);
        // Each kind's names, its count first so that no two lists run together.
        const auto names = [&digest](int count, auto get) {
            digest.Add(static_cast<std::int64_t>(count));
            for (int i = 0; i < count; ++i) digest.Add(get(i)->Name);
        };
        // Kinds with no entries still add their zero count. A name moved from the classes to the
        // interfaces therefore changes the digest: 1, name, 0 becomes 0, 1, name. The order of
        // these calls is part of the digest too.
        names(unit.ClassCount(), [&](int i) { return unit.GetClass(i); });
        names(unit.InterfaceCount(), [&](int i) { return unit.GetInterface(i); });
        names(unit.EventTypeCount(), [&](int i) { return unit.GetEventType(i); });
        names(unit.OtherTypeCount(), [&](int i) { return unit.GetOtherType(i); });
        names(unit.RoutineGroupCount(), [&](int i) { return unit.GetRoutineGroup(i); });
        names(unit.VariableCount(), [&](int i) { return unit.GetVariable(i); });
        names(unit.ConstantCount(), [&](int i) { return unit.GetConstant(i); });
        names(unit.ResourceStringCount(), [&](int i) { return unit.GetResourceString(i); });
    }
    return digest.Text();
}

void ReadAncestorsOf(const TOPascal_Unit& unit, DocTagReads& reads) {
    // Linked ancestors may run in a circle.
    std::unordered_set<const TOPascal_ClassOrInterface*> seen;
    const auto chain = [&](const TOPascal_ClassOrInterface* type) {
        // Stopping at a type already seen loses nothing, as the earlier walk went on from it to
        // its ancestors. The set is shared by all chains of the unit, so a common base is read
        // once.
        for (; type && seen.insert(type).second; type = type->GetAncestor()) reads.Read(*type);
    };
    for (int i = 0; i < unit.ClassCount(); ++i) {
        const TOPascal_Class& type = *unit.GetClass(i);
        chain(type.Ancestor);
        for (int k = 0; k < type.ImplementedInterfaceCount(); ++k) chain(type.GetImplementedInterface(k));
    }
    for (int i = 0; i < unit.InterfaceCount(); ++i) chain(unit.GetInterface(i)->GetAncestor());
}

void UnitDocTagReads::Read(const TqsDocumentedPersistentObject& object) {
    // A small table indexed by address, whose low four bits are dropped because they vary little
    // between aligned objects. Two objects sharing a slot only push each other out; the repeats
    // this causes are removed in Of.
    const TqsDocumentedPersistentObject*& recent =
        recent_[(reinterpret_cast<std::uintptr_t>(&object) >> 4) % kRecent];
    if (recent == &object) return;
    recent = &object;
    const TqsDocumentedPersistentObject* below = nullptr;
    const TqsDocumentedPersistentObject* top = &object;
    // Climbs to the outermost owner and remembers the step just before it. For a member owned by a
    // class owned by a unit, top ends at the unit and below at the class; for the unit itself
    // below stays null.
    while (const TqsDocumentedPersistentObject* owner = top->GetOwner()) {
        below = top;
        top = owner;
    }
    // below alone identifies the pair, since its owner is top. Many members of one class thus
    // share a key and add one entry between them.
    const TqsDocumentedPersistentObject* key = below ? below : top;
    const TqsDocumentedPersistentObject*& kept = kept_[(reinterpret_cast<std::uintptr_t>(key) >> 4) % kKept];
    if (kept == key) return;
    kept = key;
    // Only pointers are stored, and Of looks into top later, so the objects must outlive the
    // recording.
    tops_.emplace_back(top, below);
}

UnitTopicFileReads::Reads UnitDocTagReads::Of(const std::unordered_map<const TOPascal_Unit*, int>& units,
                                              const DeclarationPlaces& declarations) const {
    UnitTopicFileReads::Reads reads;
    reads.allDeclarations = allDeclarations_;
    std::vector<Top> tops = tops_;
    std::sort(tops.begin(), tops.end());
    // Removes repeats before the lookups. The order here follows addresses and differs between
    // runs; the sort by number further down makes the result steady.
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    for (const auto& [top, below] : tops) {
        const auto* unit = dynamic_cast<const TOPascal_Unit*>(top);
        // An outermost owner that is no unit has no number. The partial list is dropped and the
        // file marked unknown, which ReadsStand always refuses.
        if (!unit) {
            reads.unknown = true;
            reads.read.clear();
            return reads;
        }
        const auto found = units.find(unit);
        if (found == units.end()) continue;
        int declaration = UnitTopicFileReads::kOwnTags;
        if (below) {
            // Without its declarations' places (not digested this build):
            // all of the unit's tags.
            declaration = UnitTopicFileReads::kAllTags;
            if (static_cast<size_t>(found->second) < declarations.size()) {
                const auto& places = declarations[static_cast<size_t>(found->second)];
                if (const auto place = places.find(below); place != places.end()) declaration = place->second;
            }
        }
        reads.read.push_back({found->second, declaration});
    }
    std::sort(reads.read.begin(), reads.read.end());
    // Needed a second time, because different declarations without a known place all become
    // kAllTags of their unit.
    reads.read.erase(std::unique(reads.read.begin(), reads.read.end()), reads.read.end());
    return reads;
}

// Returns nothing when the two builds cannot be compared, which leaves the caller no file to keep.
// Otherwise the result holds flags by unit position, and for each unit by declaration position.
std::optional<UnitChanges> UnitsChangedSince(const UnitTopicFileReads& last,
                                             const std::vector<UnitTopicFileReads::Unit>& now,
                                             const std::string& library,
                                             const std::vector<std::string>& recordedSources,
                                             const std::vector<std::string>& changedFiles) {
    if (last.units.size() != now.size() || recordedSources.size() != now.size()) return std::nullopt;
    UnitChanges changes;
    changes.source.assign(now.size(), false);
    changes.declared.assign(now.size(), false);
    changes.ownTags.assign(now.size(), false);
    changes.declarations.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        const UnitDigests& before = last.units[i].digests;
        const UnitDigests& after = now[i].digests;
        // Reads name units by position, so the same file must stand at the same position in both
        // builds. A unit with an empty declarations digest cannot be compared.
        if (last.units[i].file != now[i].file || after.declarations.empty()) return std::nullopt;
        changes.ownTags[i] = before.docTags != after.docTags;
        changes.declarations[i].resize(after.declarationDocTags.size());
        if (before.declarations != after.declarations ||
            before.declarationDocTags.size() != after.declarationDocTags.size()) {
            // Its declarations' places may have moved: every one counts as changed.
            changes.declared[i] = changes.anyDeclared = true;
            changes.declarations[i].assign(after.declarationDocTags.size(), true);
            continue;
        }
        // Reached only when the declarations are unchanged, so equal positions mean the same
        // declaration. Digests a, b, c before and a, x, c now flag position 1 alone.
        for (size_t d = 0; d < after.declarationDocTags.size(); ++d)
            changes.declarations[i][d] = before.declarationDocTags[d] != after.declarationDocTags[d];
    }
    // A name may resolve elsewhere now: what a file read cannot tell.
    if (changes.anyDeclared && (library.empty() || last.library != library)) return std::nullopt;
    for (const std::string& file : changedFiles) {
        // What a unit-doc file says is in the doc tags' digests.
        if (IsUnitDocName(file)) continue;
        const auto source = std::find(recordedSources.begin(), recordedSources.end(), file);
        if (source == recordedSources.end()) return std::nullopt;  // an include file, a unit outside the project
        changes.source[static_cast<size_t>(source - recordedSources.begin())] = true;
    }
    return changes;
}

bool ReadsStand(const UnitTopicFileReads::Reads& reads, int ownUnit, const UnitChanges& changes) {
    const size_t units = changes.source.size();
    // A file's own unit is held to a stricter rule than the others: any change in its source
    // refuses the file, whereas for other units only declarations and doc tags count. ownUnit is
    // -1 when the file has no unit in the structure.
    if (reads.unknown || ownUnit < 0 || static_cast<size_t>(ownUnit) >= units || changes.source[ownUnit] ||
        changes.declared[ownUnit])
        return false;
    // The recorded list covers only particular units. A file that read every unit's declarations,
    // or may have, is refused as soon as any unit's declarations changed.
    if (changes.anyDeclared && (!reads.declarationsKnown || reads.allDeclarations)) return false;
    for (const UnitTopicFileReads::Read& read : reads.read) {
        // Positions come from a memo on disk, so the range is tested before any of the flags is
        // indexed.
        if (read.unit < 0 || static_cast<size_t>(read.unit) >= units || changes.declared[read.unit]) return false;
        const std::vector<bool>& declarations = changes.declarations[read.unit];
        // The two special values are handled before the plain positions, as neither is an index.
        // kAllTags covers the unit's own tags as well as those of each declaration.
        if (read.declaration == UnitTopicFileReads::kOwnTags) {
            if (changes.ownTags[read.unit]) return false;
        } else if (read.declaration == UnitTopicFileReads::kAllTags) {
            if (changes.ownTags[read.unit]) return false;
            for (const bool changed : declarations)
                if (changed) return false;
        } else if (static_cast<size_t>(read.declaration) >= declarations.size() || declarations[read.declaration]) {
            return false;
        }
    }
    // A file with no recorded reads gets here too, and stands on the strength of its own unit
    // alone.
    return true;
}

}  // namespace vessaro
