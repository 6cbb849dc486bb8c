#pragma once
// How the help-source converter reads elements: attribute values as given or
// with the schema's default (never logging a name the element's type lacks),
// and the character data inside an element.

#include <string>

namespace vessaro {

class TSGML_element;

// The value written on the element; empty when it is not given.
std::string GivenValue(const TSGML_element& element, const std::string& name);
// The value written on the element, else the schema's default, else empty.
std::string ValueOrDefault(const TSGML_element& element, const std::string& name);
bool IsGiven(const TSGML_element& element, const std::string& name);
// The first text or CDATA node among the children; empty when none.
std::string FirstCharacterData(const TSGML_element& element);
// Every text, CDATA section and reference below the element, in document
// order, references expanded.
std::string TextBelow(const TSGML_element& element);
// The first child element of that name (ignoring case); nil when none.
TSGML_element* FirstChildElement(const TSGML_element& element, const std::string& name);

}  // namespace vessaro
