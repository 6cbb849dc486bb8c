/*
 * Stores element handlers by name and finds the one for an element, preferably by its type's
 * position in the schema. AddProcessor puts a handler in the owning name list and, if the schema
 * knows the name, points a table slot at the same object. GetProcessorFor reads the slot first and
 * falls back to the names. SetSchema must come first, because it drops earlier handlers and sizes
 * the table.
 */
#include "foundation/documents/element_processors.h"

#include "foundation/base/errors.h"
#include "foundation/base/owned_lists.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_SGMLProcessor_Imp";
}  // namespace

TqsElementProcessors::~TqsElementProcessors() { ClearNames(); }

void TqsElementProcessors::ClearNames() { FreeObjectsAndClearStrings(&names_); }

void TqsElementProcessors::SetSchema(TSGML_DTD* schema) {
    QS_ASSERT(schema, kUnit);
    schema_ = schema;
    ClearNames();
    // The slots point at objects that ClearNames has just freed, so they must be emptied in the
    // same call.
    fastTable_.assign(static_cast<std::size_t>(schema->GetElementTypeCount()), nullptr);
    hasFastTable_ = true;
}

void TqsElementProcessors::AddProcessor(const std::string& elementName, ElementHandler handler) {
    QS_ASSERT(handler, kUnit);
    auto* object = new TqsProcessorObject(std::move(handler));
    names_.Add(elementName, object);
    const TSGML_DTD_Element* type = schema_ ? schema_->FindElementType(elementName) : nullptr;
    if (!type) return;
    // The table was sized in SetSchema; a type added to the schema later would lie past its end.
    QS_ASSERT(type->Index >= 0 && static_cast<std::size_t>(type->Index) < fastTable_.size(), kUnit);
    fastTable_[static_cast<std::size_t>(type->Index)] = object;
}

const ElementHandler* TqsElementProcessors::GetProcessorFor(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    QS_ASSERT(hasFastTable_, kUnit);
    const TSGML_DTD_Element* type = element->GetDTDElement();
    // An Index has meaning within its own schema alone; in another one the same number may belong
    // to a different element.
    if (type && type->DTD == schema_)
        if (const TqsProcessorObject* object = fastTable_[static_cast<std::size_t>(type->Index)])
            return &object->Handler;
    int index = 0;
    if (!names_.Find(element->GetName(), index)) return nullptr;
    if (type)
        Logger().LogBug("Found ElementProcessor using Slow method, not using fast method.",
                        "TqsElementProcessors.GetProcessorFor");
    return &static_cast<TqsProcessorObject*>(names_.Objects(index))->Handler;
}

}  // namespace vessaro
