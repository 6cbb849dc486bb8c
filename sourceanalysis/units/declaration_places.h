#pragma once
// Where a unit or a type is declared in its source file, found again from
// the file's tokens when a message wants to point there (the parsed model
// keeps no positions). Comments, strings and inactive text are read as
// tokens like the rest; include files are not followed. The answer is
// "file:line:column" of the name, or the file name alone when the
// declaration is not found or the file cannot be read.

#include <string>
#include <vector>

namespace vessaro {

// The name after "unit".
std::string UnitDeclarationPlace(const std::string& fileName);

// The name of "Name = class ...", "= object", "= interface" or
// "= dispinterface" (with generic parameters, "packed"); a class reference
// ("class of") or a forward declaration ("class;") is passed over.
std::string TypeDeclarationPlace(const std::string& fileName, const std::string& typeName);
// The places of several types of one file, in the order asked, from one
// reading of the file.
std::vector<std::string> TypeDeclarationPlaces(const std::string& fileName, const std::vector<std::string>& typeNames);

}  // namespace vessaro
