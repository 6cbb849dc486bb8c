#pragma once
// Reading the definitions of a ".PropertyDefs" resource (document element
// "QSPropertyDefs") into the program's property system: global definitions
// with their global values, project definitions, and component definitions
// with the registry components they apply to.

#include <string>

#include "foundation/base/interface_strings.h"
#include "foundation/base/string_tokenizer.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

class TSGML_element;

// The parameters of a definition's "Type" element: the file types of its
// first "Filename" child, the items of its first "Enumeration" child.
PropertyTypeParameters ReadPropertyTypeParameters(const TSGML_element& typeElement);

// Fills a definition from its element: name (else made from the title),
// title (else the name), default value, type with its parameters,
// documentation and, for enumerations, the table of values. An unknown or
// missing type is a developer warning and leaves the definition untyped.
void ReadPropertyDefinition(IQ4XPropertyClass& definition, const TSGML_element& element);

class PropertyDefsReader : public TObject {
public:
    PropertyDefsReader();

    // Reads the GlobalProperties, then the ProjectProperties, then the
    // ComponentProperties children of the element, each kind in document
    // order. Definitions are only ever added; what was read before a failure
    // stays.
    void ReadPropertyDefs(const TSGML_element& element);

private:
    void ReadGlobalProperty(const TSGML_element& element);
    void ReadProjectProperty(const TSGML_element& element);
    void ReadComponentProperties(const TSGML_element& element);
    void ReadComponentProperty(const TSGML_element& element);

    // Component name -> IQ4XComponent: the DefaultAppliesTo components of the
    // ComponentProperties element being read; empty between elements.
    IntfPtr<IqsInterfaceStrings> defaultComponents_;
    // The category of the ComponentProperties element being read.
    IntfPtr<IQ4XComponentCategory> currentCategory_;
    TqsSimpleStringTokenizer tokenizer_;
};

}  // namespace vessaro
