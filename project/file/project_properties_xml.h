#pragma once
// The "Property" elements of a project file (project, outputs, schema-doc
// entries). A property named "Password" (any case) never stands in clear in
// the file: it is written sealed, and a sealed value read is remembered, so
// an unchanged one is written back exactly as it was read.

#include <map>
#include <string>

namespace vessaro {

class IQ4XTypedProperties;
class TSGML_element;
class TqsManualXMLWriter;

// "Password", ignoring ASCII case.
bool IsSecretPropertyName(const std::string& name);

// The sealed forms of the secrets one project read or wrote, by clear value.
class TSealedSecrets {
public:
    // The clear value of a stored one: a sealed value that does not open is
    // empty, with a user warning naming the owner; any other value is a
    // clear one from an older file.
    std::string Read(const std::string& stored, const std::string& owner);
    // What the file holds for a clear value: the sealed form read or written
    // before, else a new one.
    std::string Write(const std::string& clear);
    void Clear() { sealed_.clear(); }

private:
    std::map<std::string, std::string> sealed_;
};

// Every "Property" child (ASCII case ignored) sets its named property,
// making one that is missing; the name and value are read with references
// expanded. owner names the list in warnings ("the output \"HTML\"").
void ReadProjectProperties(const TSGML_element& element, IQ4XTypedProperties& properties, TSealedSecrets& secrets,
                           const std::string& owner);

// True when some property has a value, so that WriteProjectProperties writes it.
bool HasValuesToWrite(IQ4XTypedProperties& properties);

// One line per property whose value is not empty.
void WriteProjectProperties(IQ4XTypedProperties& properties, TqsManualXMLWriter& writer, TSealedSecrets& secrets);

}  // namespace vessaro
