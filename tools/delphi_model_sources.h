#pragma once
// Fills the Delphi model from unit files named on a command line, as a build
// does: the files are parsed as the units of one project (see
// units_as_project.h), their group doc tags are built and the model is
// filled from the unit structure. The object models must be loaded.

#include <iosfwd>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {
class IQ4X_Object;
}

namespace vessaro::tool {

struct UnitArguments;

struct DelphiModelFromSources {
    IntfPtr<IQ4X_Object> delphiCode;
    // How many of the files did not parse; each is named on the stream.
    int notParsed = 0;
};

DelphiModelFromSources FillDelphiModelFromSources(const std::vector<std::string>& files,
                                                  const UnitArguments& arguments, std::ostream& messages);

}  // namespace vessaro::tool
