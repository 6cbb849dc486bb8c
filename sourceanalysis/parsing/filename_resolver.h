#pragma once
// Turns a unit or include name into the full name of an existing file.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class DirectoryListingCache;

class IqsFilenameResolver : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1E401491-3AB9-11D3-9628-0080ADC83DCD}");
    // Looks beside contextDirectory and along the resolver's search path;
    // empty when no file is found.
    virtual std::string ResolveUnitFileName(const std::string& name, const std::string& contextDirectory) = 0;
    // The directory listings the resolver looks names up in, for the other
    // look-ups of the same task (include files beside a unit); null when it
    // looks at the disk each time.
    virtual DirectoryListingCache* Listings() { return nullptr; }
};

}  // namespace vessaro
