// The queries of "DatabaseSchema": its name, summary and topic.

#include "output/helpsource/objects/db_schema_object.h"

#include "foundation/documents/markup_escaping.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Answers template queries from the schema set last. Its symbol name is filled in SetSchema and
// translated to a topic id or link when asked.
TQ4R_TemplatoObject_DBSchema::TQ4R_TemplatoObject_DBSchema() : symbolName_(std::make_unique<TqsSymbolName>()) {
    // The schema's name is plain text.
    RegisterTextQuery("Name", [this] {
        if (schema_) Output(EscapeMarkupText(schema_->GetSchemaName()));
    });
    RegisterTextQuery("Summary", [this] {
        // Goes out as it stands, without the escaping that the name gets.
        if (schema_) Output(schema_->GetSummary());
    });
    // Does not look at schema_, so after SetSchema with null this and "TopicURL" still answer for
    // the previous schema.
    RegisterTextQuery("TopicID",
                      [this] { Output(HelpSourceEngine().GetSymbolLinkTranslator().SymbolToTopicID(*symbolName_)); });
    RegisterTextQuery(
        "TopicURL", [this] { Output(HelpSourceEngine().GetCombinedLinkTranslator().SymbolToHyperLink(*symbolName_)); });
    RegisterBooleanQuery("HasSummary", [this] { return schema_ && schema_->HasSummary(); });
    SortMembers();
}

// Needs the complete TqsSymbolName, which the header only declares.
TQ4R_TemplatoObject_DBSchema::~TQ4R_TemplatoObject_DBSchema() = default;

void TQ4R_TemplatoObject_DBSchema::SetSchema(TqsDBSchemaDoc_Schema* schema) {
    schema_ = schema;
    if (schema) symbolName_->SetAsDBSchema(schema->GetSchemaIdentifier());
}

}  // namespace vessaro
