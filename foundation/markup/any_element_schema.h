#pragma once
// The stand-in for a schema nobody registered: its documents may hold any
// element anywhere, and none of their elements gets a type, so their markup is
// still checked while nothing is assumed about their content or layout.

#include <memory>
#include <string>

namespace vessaro {

class TSGML_DTD;

// Prepared; explicitName says whether its documents write a document-type line.
std::unique_ptr<TSGML_DTD> MakeAnyElementSchema(const std::string& name, bool explicitName);

}  // namespace vessaro
