#pragma once
// The compact member lists of a class or interface topic: a section for the
// type itself and one for each ancestor with members to show, each a header
// and one entry per member the include calculator accepts, written through
// the fragment templates. An ancestor's member whose name a nearer type has
// listed (overridden or redeclared there) is left out, and an ancestor left
// with no entry gets no section. An entry without a summary of its own shows
// that of the nearest ancestor's member of its name.

namespace vessaro {

class TOPascal_ClassOrInterface;
class TqsPMEFragments;
class TqsVessaro_TemplatoEngine;

enum class TPMEListKind { Properties, Methods, Events };

// Climbs the linked ancestors; a cycle in bad source ends the climb with the
// ancestor walk's warning. The fragments are looked up first if needed.
void WriteMemberList(TqsVessaro_TemplatoEngine& engine, const TOPascal_ClassOrInterface& documented,
                     TqsPMEFragments& fragments, TPMEListKind kind);

}  // namespace vessaro
