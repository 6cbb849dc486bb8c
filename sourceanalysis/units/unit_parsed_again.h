#pragma once
// A unit whose cache record turned out damaged after the project parse took
// it (its routine bodies do not read): parsed again from its source and its
// record replaced, so this build has its bodies and the next finds a sound
// record.

#include <memory>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4RDelphiUnitsDatabase;
class IqsDelphiParserSettings;
class TOPascal_UnitImplementation;

// The bodies of the unit parsed again with the settings (the project's, with
// messages of their own); the record is replaced when the file did not change
// while it was read. None when the source no longer parses.
std::unique_ptr<TOPascal_UnitImplementation> ImplementationParsedAgain(
    IQ4RDelphiUnitsDatabase& cache, const std::string& fileName, int delphiVersion,
    const IntfPtr<IqsDelphiParserSettings>& settings);

}  // namespace vessaro
