#pragma once
// A look at a Hunspell affix file (.aff) before Hunspell reads it: Hunspell
// sets aside room for as many entries as a table's first line announces, so
// an absurd count ("REP 1000000000") would end in a bare allocation failure
// instead of an error naming the file.

#include <string>
#include <string_view>

namespace vessaro {

// Raises an Exception naming the file and the line when a table of the
// affix text (REP, MAP, BREAK, COMPOUNDRULE, CHECKCOMPOUNDPATTERN, PFX, SFX)
// announces more entries than lines follow it. fileName is only for the
// message.
void CheckAffixTableCounts(std::string_view text, const std::string& fileName);

}  // namespace vessaro
