#pragma once
// Whether a project's units changed since the parsed-unit cache stored them
// only where no page looks: parsed again, with the answers their stored
// parse got from other units, they give the stored units byte for byte,
// having read the same settings, symbols and include files, and reported
// nothing. What differs then lies in routine bodies, comments other than
// doc comments and spacing; of these a page can show only bodies, which the
// caller judges. Whatever a build makes of the units then stays as the last
// build made it.

#include <functional>
#include <string>
#include <vector>

#include "sourceanalysis/cache/cache_dates.h"

namespace vessaro {

class IQ4RDelphiUnitsDatabase;
class IVessaroProject;
class TOPascal_Unit;

struct ChangedUnitSource {
    std::string fileName;
    SourceStamp lastStamp;  // the file as the last build read it
};

// Whether what the outputs showed of the file's unit stands: given the unit
// as the cache would give it now, with its new bodies attached.
using BodiesStillShown = std::function<bool(const std::string& fileName, const TOPascal_Unit& withBodies)>;

// True when each file (a unit file of the project, by the name the build
// gives it) has a cached record stored without warnings or errors from the
// file as it was at lastStamp, now parses to the same stored unit without
// warnings or errors, and has new bodies bodiesStillShown accepts. Each new parse
// found so is stored in the cache in place of the old one, so the next
// build takes it from there. False at the first file that is not so, or
// that cannot be told (no record, a file that cannot be read, a question of
// other units the stored parse did not ask).
bool ChangedOnlyWhereNoPageLooks(IVessaroProject& project, IQ4RDelphiUnitsDatabase& cache,
                                 const std::vector<ChangedUnitSource>& changed,
                                 const BodiesStillShown& bodiesStillShown);

}  // namespace vessaro
