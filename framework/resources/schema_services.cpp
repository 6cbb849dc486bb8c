/*
 * Builds schemas from schema files and finds registered schemas by name. The loader parses a text
 * against the meta-schema, passes the document to ReadSchemaFromDocument and reports a refusal.
 * The provider looks the name up in the component registry, where asking for the active instance
 * can cause the file to be parsed, and adds documentation the first time it hands a schema out.
 * RegisterSchemaServices connects the provider to lookups by name; the registry must exist when
 * such a lookup runs.
 */
#include "framework/resources/schema_services.h"

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/schema_file.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "framework/components/auto_registration.h"
#include "framework/components/component_registry.h"
#include "framework/messages/message_viewer_lookup.h"

namespace vessaro {

namespace {

const char* const kMetaSchemaName = "QSSchema";

// Without an application or a viewer nothing is shown; Report has by then already put the problem
// in the message list and the log.
void ShowInMessageViewer(IntfPtr<IqsProcessingMessages> messages) {
    if (!TheApp()) return;
    if (const IntfPtr<IqsMessageViewer> viewer = FindMessageViewer()) viewer->ShowMessages(std::move(messages));
}

}  // namespace

TqsSchemaLoader::TqsSchemaLoader(TSGML_DTD* metaSchema) : metaSchema_(metaSchema) {
    SetNextProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    ResetMessages();
}

std::unique_ptr<TSGML_DTD> TqsSchemaLoader::LoadSchemaFromFile(const std::string& path) {
    return Load(path, ReadFileBytes(path), true);
}

std::unique_ptr<TSGML_DTD> TqsSchemaLoader::LoadSchemaFromMemory(const std::string& name, const char* text, int length) {
    // An empty text (an empty schema file in a package) is read like any
    // other and refused with its parse error.
    QS_ASSERT(text && length >= 0, "QS_SchemaLoader");
    return Load(name, std::string_view(text, static_cast<std::size_t>(length)), false);
}

std::unique_ptr<TSGML_DTD> TqsSchemaLoader::Load(const std::string& sourceName, std::string_view text, bool fileBased) {
    // Looked up here and not in the constructor, because RegisterSchemaServices creates the loader
    // before it installs the provider lookup.
    TSGML_DTD* metaSchema = metaSchema_ ? metaSchema_ : GetDTDByName(kMetaSchemaName);
    const IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText(sourceName, text, metaSchema);
    // The parser has shown its own errors, so Report is kept for documents that parse but are
    // refused by ReadSchemaFromDocument.
    if (!document) return nullptr;
    std::string problem;
    std::unique_ptr<TSGML_DTD> schema = ReadSchemaFromDocument(*document, problem);
    if (!schema) Report(sourceName, fileBased, problem);
    return schema;
}

void TqsSchemaLoader::Report(const std::string& sourceName, bool fileBased, const std::string& problem) {
    const std::string text = "The schema file " + sourceName + " is skipped: " + problem;
    // Line and column are 0 because the problem text comes without a position.
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(text, 0, 0);
    message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(sourceName, fileBased, kMetaSchemaName, true)));
    AddMessage(message);
    Logger().LogUserWarning(text);
    ShowInMessageViewer(GetProcessingMessages());
}

TSGML_DTD* TqsDTDProvider::FindDTD(const std::string& name) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, "QS_DTDProvider");
    const IntfPtr<IQ4XComponent> component = registry->FindComponent(kSchemasCategory, name);
    if (!component) return nullptr;
    // A schema file that gave no schema leaves its component without instance.
    const IntfPtr<IqsDTDHolder> holder = Supports<IqsDTDHolder>(component->GetActiveInstance().get());
    // The pointer is only lent: the holder in the component keeps the schema.
    TSGML_DTD* schema = holder ? holder->GetDTD() : nullptr;
    // The insertion fails for a schema already handed out, so a second lookup returns here. The
    // mark is set before the documentation is loaded: documentation for "QSSchema" itself needs
    // that schema to be parsed, and the nested lookup then returns at once instead of starting
    // over.
    if (!schema || !handedOut_.insert(schema).second) return schema;
    if (const IntfPtr<IQ4XComponent> doc = registry->FindComponent(kSchemaDocsCategory, name))
        if (const IntfPtr<IqsQ4RMLDocument> document = Supports<IqsQ4RMLDocument>(doc->GetActiveInstance().get()))
            schema->LoadDocumentation(document.get());
    return schema;
}

void RegisterSchemaServices(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo("Services", "SchemaLoader", IntfPtr<IInterface>(new TqsSchemaLoader),
                                     "Q4R XML (internal) Schema Loader, load schemas (DTDs) from file", "", nullptr);
    factory.RegisterInstanceWithInfo("Services", "Q4RSchemaProvider", IntfPtr<IInterface>(new TqsDTDProvider), "",
                                     "Handles finding Q4R Schemas/DTDs internally", nullptr);
    // The registry and the provider are found when the function runs, so it can be installed
    // before the registry is ready, and it uses whichever instance is active at that moment.
    SetDTDProviderLookup([] {
        QS_ASSERT(TheComponentRegistry(), "QS_DTDProvider");
        const IntfPtr<IQ4XComponent> component =
            TheComponentRegistry()->MustFindComponent("Services", "Q4RSchemaProvider");
        IntfPtr<IqsDTDProvider> provider = Supports<IqsDTDProvider>(component->GetActiveInstance().get());
        QS_ASSERT(provider, "QS_DTDProvider");
        return provider;
    });
}

}  // namespace vessaro
