#pragma once
// Typed property values in XML: one element per property, named as the
// caller says (the project uses "Property"), with the attribute "Name"
// holding the property's name and the content holding its value.

#include <string>

namespace vessaro {

class IQ4XTypedProperties;
class TSGML_element;
class TqsManualXMLWriter;

// Every child element named elementName (ASCII case ignored) sets the value
// of its named property in the set, entity references expanded; a name the
// set does not hold becomes a new property without definition. Element and
// set must be given (asserted).
void ReadTypedPropertiesFromXML(const TSGML_element* element, const std::string& elementName,
                                IQ4XTypedProperties* properties);

// One line per property: the start tag with the Name attribute on a new
// indented line, the escaped value, the end tag. Without includeEmpty a
// property whose value (default included) is empty is left out. Set and
// writer must be given, and the writer must escape text (asserted).
void WriteTypedPropertiesAsXML(IQ4XTypedProperties* properties, const std::string& elementName,
                               TqsManualXMLWriter* writer, bool includeEmpty);

}  // namespace vessaro
