#pragma once
// Turning a parsed schema document (meta-schema "QSSchema") into a prepared
// schema.

#include <memory>
#include <string>

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_DTD;

// The root's attribute Name names the schema; ExplicitSchemaName ("no",
// "false" or "0" in any case) clears the schema's flag, any other value or
// none sets it. The element sets are those of TqsSchemaElementSets, the
// element types the first "ElementTypes" within three levels below the root;
// without one the schema has no element types.
// Nil with the reason in problem when the document repeats an element-type
// name or names a schema that already exists (its names are interned, so a
// second one could not be prepared). A document without a root element
// raises "No Main Element in Schema file."; sets nested too deep raise too.
std::unique_ptr<TSGML_DTD> ReadSchemaFromDocument(IqsQ4RMLDocument& document, std::string& problem);

}  // namespace vessaro
