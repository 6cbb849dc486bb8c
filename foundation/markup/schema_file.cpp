/*
 * Builds a schema object from the root element of a parsed document. The name and the element
 * types are checked first, so a refused document returns nil and a reason before any schema object
 * exists. The element sets are resolved next, and the element types are then loaded with their
 * help.
 */
#include "foundation/markup/schema_file.h"

#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/namespaces.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_element_sets.h"

namespace vessaro {

namespace {

// The first element-type name given twice (ignoring case); empty when none.
std::string RepeatedTypeName(const TSGML_element& elementTypes) {
    std::set<std::string> seen;
    for (int i = 0; i < elementTypes.GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(elementTypes.GetSubItem(i));
        if (!child) continue;
        const std::string name = child->GetAttributeValue("Name");
        // Names are compared in upper case, so "Topic" and "TOPIC" clash; the later spelling is
        // the one returned for the message.
        if (!seen.insert(AnsiUpperCase(name)).second) return name;
    }
    return {};
}

// A name counts as in use once its namespace holds elements; a namespace without elements leaves
// the name free.
bool SchemaNameInUse(const std::string& name) {
    return GetXMLNamespaces().FindOrAddNamespace(name, true)->GetElementCount() > 0;
}

}  // namespace

std::unique_ptr<TSGML_DTD> ReadSchemaFromDocument(IqsQ4RMLDocument& document, std::string& problem) {
    // Cleared first, so a reason left from an earlier call can't be taken for this one's.
    problem.clear();
    const TSGML_element* root = document.GetRootElement();
    if (!root) throw Exception("No Main Element in Schema file.");
    const std::string name = root->GetAttributeValue("Name");
    if (SchemaNameInUse(name)) {
        problem = "a schema named " + name + " already exists.";
        return nullptr;
    }
    const TSGML_element* elementTypes = root->FindSubElement("ElementTypes", 3);
    if (elementTypes) {
        const std::string repeated = RepeatedTypeName(*elementTypes);
        if (!repeated.empty()) {
            problem = "the element type " + repeated + " is defined more than once.";
            return nullptr;
        }
    }

    // The sets are resolved before the schema is made: a chain of sets too
    // deep raises and leaves no half-made schema behind.
    IntfPtr<TqsSchemaElementSets> elementSets(new TqsSchemaElementSets(root));
    auto schema = std::make_unique<TSGML_DTD>(name);
    // True is the default for text that is no boolean, so a missing attribute sets the flag.
    schema->ExplicitSchemaName = StrToBooleanDef(root->GetAttributeValue("ExplicitSchemaName"), true) ? 1 : 0;
    // A schema without element types still has to be prepared, which this branch does by a direct
    // call.
    if (elementTypes)
        schema->LoadElementTypes(*elementTypes, *elementSets);
    else
        schema->Prepare();
    return schema;
}

}  // namespace vessaro
