// The schema-doc template engine: its objects, binding to an output's
// translators and template file, and the topic file of one schema.

#include "output/schemadoctopics/schema_doc_templato_engine.h"

#include <utility>

#include "foundation/base/errors.h"
#include "foundation/files/files.h"
#include "foundation/files/writer.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "framework/properties/global_settings.h"
#include "output/schemadoctopics/schema_doc_templato_items.h"
#include "output/schemadoctopics/schema_doc_templato_object.h"
#include "output/templato/template_parts.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// Turns one documented database schema at a time into topic text. Prepare must come first: it
// binds the link translators and loads the templates. BuildFile and BuildText then go through
// WriteSchema, where the executing template queries the registered objects and OutputText gathers
// the result in one writer. The writer and the objects' current items outlive a run, so each build
// first clears what an earlier one may have left.
constexpr const char* kUnit = "L1Vessaro_TemplatoModel_DBSchemaDoc";

}  // namespace

// Table and column properties get two instances of one class, so that each keeps a current item of
// its own.
TQ4R_DBSchemaDoc_TemplatoEngine::TQ4R_DBSchemaDoc_TemplatoEngine()
    : baseObject_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_BaseWrapper>()),
      schema_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_DBSchema>()),
      table_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_DBTable>()),
      column_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_DBColumn>()),
      columnProperty_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty>()),
      tableProperty_(std::make_unique<TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty>()),
      writer_(new TqsWriter),
      symbolName_(std::make_unique<TqsSymbolName>()) {
    const std::pair<const char*, TqsTemplatoLanguage_Object*> objects[] = {
        {"BaseObject", baseObject_.get()},         {"Schema", schema_.get()},
        {"Table", table_.get()},                   {"Column", column_.get()},
        {"ColumnProperty", columnProperty_.get()}, {"TableProperty", tableProperty_.get()},
    };
    // The registry gets plain pointers; the unique_ptr members stay the owners.
    for (const auto& [name, object] : objects) RegisterObjectInstance(name, object);
}

// The members are destroyed before the base class destructor runs, so leaving the templates to the
// base would be too late.
TQ4R_DBSchemaDoc_TemplatoEngine::~TQ4R_DBSchemaDoc_TemplatoEngine() {
    // The compiled templates refer to the objects: they go first.
    ClearTemplates();
}

void TQ4R_DBSchemaDoc_TemplatoEngine::OutputText(const std::string& text) { writer_->WriteString(text); }

// EnumerateItems calls this after each item; an exception from here unwinds through the scopes
// that restore "BaseObject".
void TQ4R_DBSchemaDoc_TemplatoEngine::AfterEnumerationStep() { ProcessMessagesAndCheckBreak(); }

void TQ4R_DBSchemaDoc_TemplatoEngine::ResetCurrentItems() {
    baseObject_->SetCurrent(nullptr);
    schema_->SetCurrent(nullptr);
    table_->SetCurrent(nullptr);
    column_->SetCurrent(nullptr);
    columnProperty_->SetCurrent(nullptr);
    tableProperty_->SetCurrent(nullptr);
}

bool TQ4R_DBSchemaDoc_TemplatoEngine::Prepare(const std::string& templateFile,
                                              IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator,
                                              IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator) {
    // The symbol translator is not checked here: GetSymbolLinkTranslator asserts it when a topic
    // id is built, so templates without topic ids can do without it.
    QS_ASSERT(combinedLinkTranslator, kUnit);
    combinedLinkTranslator_ = std::move(combinedLinkTranslator);
    symbolLinkTranslator_ = std::move(symbolLinkTranslator);
    ResetCurrentItems();
    SetRunLimit(TTemplateRunLimit::OfMegabytes(VessaroSettings().GetTemplateRunLimitMB()));
    return LoadTemplateFile(templateFile);
}

void TQ4R_DBSchemaDoc_TemplatoEngine::WriteSchema(TqsDBSchemaDoc_Schema* schema) {
    QS_ASSERT(schema != nullptr, kUnit);
    // Drops partial text that a run ended by an exception left behind.
    writer_->Reset();
    schema_->SetCurrent(schema);
    const TSchemaDocBaseObjectScope current(*baseObject_, schema_.get());
    // The template is looked up at each build, so its absence shows here and not in Prepare.
    RequireTemplate("DBSchemaDoc").Execute();
}

void TQ4R_DBSchemaDoc_TemplatoEngine::BuildFile(TqsDBSchemaDoc_Schema* schema, const std::string& fileName) {
    // The scope in WriteSchema saves and restores this null, so "BaseObject" is empty after a
    // build, failed or not.
    baseObject_->SetCurrent(nullptr);
    TLogTask task("Building file: " + fileName);
    // The whole text is made in memory before the disk is touched.
    WriteSchema(schema);
    CreateDirectoryForFile(fileName, false,
                           "This directory is specified as the output/work directory, needed to hold f.i. the file: " +
                               fileName + ".");
    writer_->SaveToFile(fileName);
    writer_->Reset();
    // Comes last, so that an exception from any step above leaves the task failed.
    task.Succeeded();
}

std::string TQ4R_DBSchemaDoc_TemplatoEngine::BuildText(TqsDBSchemaDoc_Schema* schema) {
    baseObject_->SetCurrent(nullptr);
    WriteSchema(schema);
    // Taken before the reset empties the writer.
    std::string text = writer_->GetText();
    writer_->Reset();
    return text;
}

IVessaro_SymbolLinkTranslator& TQ4R_DBSchemaDoc_TemplatoEngine::GetSymbolLinkTranslator() const {
    QS_ASSERT(symbolLinkTranslator_, kUnit);
    return *symbolLinkTranslator_;
}

IVessaro_CombinedLinkTranslator& TQ4R_DBSchemaDoc_TemplatoEngine::GetCombinedLinkTranslator() const {
    QS_ASSERT(combinedLinkTranslator_, kUnit);
    return *combinedLinkTranslator_;
}

TQ4R_DBSchemaDoc_TemplatoEngine& TheDBSchemaDocTemplatoEngine() {
    // All callers share this writer and these current items, so builds must not overlap.
    static TQ4R_DBSchemaDoc_TemplatoEngine engine;
    return engine;
}

}  // namespace vessaro
