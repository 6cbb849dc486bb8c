#pragma once
// The preview generators as add-ins of the category "HTML PreviewGenerators",
// one per document type and named after it, and the look-up the XML editor
// uses to find the generator of a document type.

#include <string>

#include "editors/previews/preview_interfaces.h"

namespace vessaro {

class IqsQ4XApplication;

// Registers (finds or creates) the category "HTML PreviewGenerators".
void RegisterPreviewGeneratorCategory(IqsQ4XApplication* application);
// A new generator from the add-in named after the document type (any case);
// nil when the running application has no such category, add-in or
// implementation.
IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> FindHTMLPreviewGenerator(const std::string& docType);

// Queues the five add-ins for registration with the application, not
// installed, each after making sure the category exists. Once per process.
void QueueHTMLPreviewGenerators();

}  // namespace vessaro
