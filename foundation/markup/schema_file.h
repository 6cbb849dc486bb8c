#pragma once
// Turning a parsed schema document (meta-schema "QSSchema") into a prepared
// schema.

#include <memory>
#include <string>

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_DTD;

// Nil with the reason in problem when the document repeats an element-type
// name or names a schema that already exists (its names are interned, so a
// second one could not be prepared). A document without a root element
// raises "No Main Element in Schema file.".
std::unique_ptr<TSGML_DTD> ReadSchemaFromDocument(IqsQ4RMLDocument& document, std::string& problem);

}  // namespace vessaro
