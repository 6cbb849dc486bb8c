// The database-schema documentation entries of a project, and their
// "DBSchemaDocs" element of the project file.

#include "project/database/db_schema_docs.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/property_system.h"
#include "framework/properties/typed_properties.h"
#include "project/file/project_properties_xml.h"
#include "project/file/reference_expansion.h"

namespace vessaro {

namespace {
// Keeps a project's database-schema entries in a list and moves them to and from the project file.
// The list owns its entries and stores each beside a copy of its name, which serves as the sort
// key and has to follow every rename. Setters on an entry report a change to the list, which
// passes it to the onChange_ callback. ReadElement builds an entry from XML in a set order: plain
// attributes, then the driver's property set, then the property values; WriteXML writes the same
// parts back.
const char* const kUnit = "L1Vessaro_DBSchemaDoc";

std::int32_t NextSchemaDocID() {
    // Numbers start at 1 and run on across all lists in the process. WriteXML does not save them,
    // so an ID is good only while the program runs.
    static std::int32_t last = 0;
    return ++last;
}
}  // namespace

// Writes text as a Pascal literal: printable runs go in quotes, a quote inside is doubled and
// control characters become #n between the runs. A, line feed, B gives 'A'#10'B', and it's gives
// 'it''s'. Empty text gives a pair of quotes.
std::string PascalStringLiteral(const std::string& text) {
    std::string literal;
    bool quoted = false;
    for (const char c : text) {
        // Without the cast, bytes from 128 up could be negative where char is signed and would be
        // taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32) {
            if (quoted) literal += '\'';
            quoted = false;
            literal += '#' + std::to_string(byte);
            continue;
        }
        if (!quoted) literal += '\'';
        quoted = true;
        literal += c;
        if (c == '\'') literal += '\'';
    }
    if (quoted) literal += '\'';
    return literal.empty() ? "''" : literal;
}

TQ4R_DBSchemaDoc::TQ4R_DBSchemaDoc(TQ4R_DBSchemaDocs* owner) : owner_(owner), id_(NextSchemaDocID()) {
    // Must precede the use of owner below. The entry keeps this pointer for every later change
    // report, so it must not outlive its list.
    if (!owner) RaiseInternalError("A schema-doc entry needs its list.", "TQ4R_DBSchemaDoc.Create");
    // A plain set to start with, so GetProperties has something to return; ReadElement replaces it
    // when the driver is known.
    properties_ = IntfPtr<IQ4XTypedProperties>(new TqsTypedProperties);
    docFile_ = owner->Factory().CreateFilename("");
}

void TQ4R_DBSchemaDoc::Changed() { owner_->Changed(); }

void TQ4R_DBSchemaDoc::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    // The list's copy of the name is the sort key and must match name_. Only the key changes here;
    // the entry keeps its position until the next Add sorts.
    const int index = owner_->IndexOf(this);
    if (index >= 0)
        owner_->entries_[static_cast<size_t>(index)].first = name;
    else
        Logger().LogBug("Unable to find SchemaDoc: " + name + " in parent list.", "TQ4R_DBSchemaDoc.SetName");
    Changed();
}

void TQ4R_DBSchemaDoc::SetSchemaName(const std::string& name) {
    if (name == schemaName_) return;
    schemaName_ = name;
    Changed();
}

void TQ4R_DBSchemaDoc::SetSchemaIdentifier(const std::string& identifier) {
    if (identifier == schemaIdentifier_) return;
    schemaIdentifier_ = identifier;
    Changed();
}

void TQ4R_DBSchemaDoc::SetDriverName(const std::string& name) {
    // Trimmed before the comparison, so a name differing only in outer blanks is no change.
    // ReadElement builds a component path from the result.
    const std::string trimmed = TrimText(name);
    if (trimmed == driverName_) return;
    driverName_ = trimmed;
    Changed();
}

void TQ4R_DBSchemaDoc::SetDocFilename(const std::string& name) {
    if (name == docFile_->GetName()) return;
    docFile_->SetName(name);
    Changed();
}

std::string TQ4R_DBSchemaDoc::GetDocFilename() const { return docFile_->GetName(); }

std::string TQ4R_DBSchemaDoc::GetSchemaIdentifier() const {
    // A blank identifier falls back to the schema name as a Pascal literal: schema name Main gives
    // 'Main' with its quotes. WriteXML uses GetStoredSchemaIdentifier instead, so this fallback
    // does not get into the project file.
    const std::string identifier = TrimText(schemaIdentifier_);
    return identifier.empty() ? PascalStringLiteral(TrimText(schemaName_)) : identifier;
}

TQ4R_DBSchemaDocs::TQ4R_DBSchemaDocs(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory) : factory_(std::move(factory)) {
    if (!factory_) RaiseInternalError("The schema-doc entries need a file-name factory.", "TQ4R_DBSchemaDocs.Create");
}

TQ4R_DBSchemaDocs::~TQ4R_DBSchemaDocs() = default;

void TQ4R_DBSchemaDocs::Sort() {
    // Ignores letter case. Names may occur twice, and the stable sort keeps such entries in their
    // earlier order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
}

// The list keeps ownership; the returned pointer stays valid through later sorting, which moves
// only the owning pointers, and ends with Remove or the list. Positions do shift, so an index
// taken before Add may no longer fit.
TQ4R_DBSchemaDoc* TQ4R_DBSchemaDocs::Add(const std::string& name) {
    auto entry = std::make_unique<TQ4R_DBSchemaDoc>(this);
    TQ4R_DBSchemaDoc* added = entry.get();
    // Not listed yet: the entry takes its name without a rename in the list.
    added->name_ = name;
    entries_.emplace_back(name, std::move(entry));
    Sort();
    // An entry without a name is not reported as a change; giving it one through SetName is.
    if (!name.empty()) Changed();
    return added;
}

int TQ4R_DBSchemaDocs::IndexOf(const TQ4R_DBSchemaDoc* entry) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].second.get() == entry) return static_cast<int>(i);
    return -1;
}

// Destroys the entry, so the caller's pointer is dead after a true result. Null or an entry of
// another list gives false and reports no change.
bool TQ4R_DBSchemaDocs::Remove(TQ4R_DBSchemaDoc* entry) {
    const int index = entry ? IndexOf(entry) : -1;
    if (index < 0) return false;
    entries_.erase(entries_.begin() + index);
    Changed();
    return true;
}

TQ4R_DBSchemaDoc* TQ4R_DBSchemaDocs::GetItem(int index) const {
    if (index < 0 || index >= GetCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return entries_[static_cast<size_t>(index)].second.get();
}

// Returns null for an unknown ID, where GetItem throws for a bad index.
TQ4R_DBSchemaDoc* TQ4R_DBSchemaDocs::FindByID(std::int32_t id) const {
    for (const auto& entry : entries_)
        if (entry.second->GetID() == id) return entry.second.get();
    return nullptr;
}

// Adds the stored identifiers the list does not hold yet, ignoring letter case, and returns how
// many were added. Main, MAIN and Test into an empty list give 2; if the list already holds main,
// the result is 1. A blank identifier counts like any other value.
int TQ4R_DBSchemaDocs::CollectSchemaIdentifiers(TStringList* list) const {
    if (!list) RaiseInternalError("No list to collect into.", "TQ4R_DBSchemaDocs.CollectSchemaIdentifiers");
    int added = 0;
    for (const auto& entry : entries_) {
        const std::string& identifier = entry.second->GetStoredSchemaIdentifier();
        const bool listed = std::any_of(list->Items().begin(), list->Items().end(),
                                        [&](const auto& item) { return AnsiCompareText(item.text, identifier) == 0; });
        if (listed) continue;
        list->Add(identifier);
        list->Sort();
        ++added;
    }
    return added;
}

// Counts distinct identifiers by collecting into a temporary empty list, so it can be lower than
// GetCount.
int TQ4R_DBSchemaDocs::GetSchemaIdentifierCount() const {
    TStringList identifiers;
    return CollectSchemaIdentifiers(&identifiers);
}

int TQ4R_DBSchemaDocs::CollectDocFiles(TStringList* list) const {
    if (!list) RaiseInternalError("No list to collect into.", "TQ4R_DBSchemaDocs.CollectDocFiles");
    // One Add for each entry, without the check for repeats made for identifiers; entries without
    // a file pass an empty name.
    for (const auto& entry : entries_) list->Add(entry.second->GetDocFilename());
    return GetCount();
}

void TQ4R_DBSchemaDocs::Changed() {
    if (onChange_) onChange_(nullptr);
}

void TQ4R_DBSchemaDocs::WriteXML(TqsManualXMLWriter* writer, TSealedSecrets& secrets) const {
    if (!writer) RaiseInternalError("No writer given.", "TQ4R_DBSchemaDocs.WriteXML");
    // Written even when there are no entries, which leaves an empty element.
    writer->WriteStartTag("DBSchemaDocs", true, true);
    for (const auto& [key, entry] : entries_) {
        writer->WriteStartTagWithAttributes(
            "DBSchemaDoc",
            {"Name", entry->GetName(), "SchemaName", entry->GetSchemaName(), "SchemaIdentifier",
             entry->GetStoredSchemaIdentifier(), "DocFilename", entry->GetDocFilename(), "DriverName",
             entry->GetDriverName()},
            true, true);
        // An empty "Properties" element would read back as no properties.
        if (HasValuesToWrite(*entry->GetProperties())) {
            writer->WriteStartTag("Properties", true, true);
            WriteProjectProperties(*entry->GetProperties(), *writer, secrets);
            writer->WriteEndTag("Properties", true, true);
        }
        writer->WriteEndTag("DBSchemaDoc", true, true);
    }
    writer->WriteEndTag("DBSchemaDocs", true, true);
}

TQ4R_DBSchemaDoc* TQ4R_DBSchemaDocs::ReadElement(const TSGML_element& element, TSealedSecrets& secrets) {
    // The entry is listed before its values are known, so Add and the setters report changes
    // during loading as they do for edits.
    TQ4R_DBSchemaDoc* entry = Add(ExpandedAttribute(element, "Name"));
    entry->SetSchemaName(ExpandedAttribute(element, "SchemaName"));
    entry->SetSchemaIdentifier(ExpandedAttribute(element, "SchemaIdentifier"));
    entry->GetDocFile()->SetName(ExpandedAttribute(element, "DocFilename"));
    entry->SetDriverName(ExpandedAttribute(element, "DriverName"));
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    // The driver name becomes part of a component path, so one with a slash or backslash is not
    // looked up and cannot lead to another branch of the registry. Without a driver the entry
    // keeps its plain property set.
    const IntfPtr<IQ4XComponent> driver =
        registry && !entry->GetDriverName().empty() && entry->GetDriverName().find_first_of("/\\") == std::string::npos
            ? registry->FindComponentByPath("Database/Drivers/" + entry->GetDriverName(), false)
            : nullptr;
    if (driver) {
        const IntfPtr<IQ4XPropertySystem> system = ThePropertySystem();
        QS_ASSERT(system, kUnit);
        // Has to happen before the values are read below; replacing the set afterwards would lose
        // them.
        entry->SetProperties(system->GetComponentPropertyClasses()->CreateTypedProperties(driver.get()));
    }
    if (const TSGML_element* properties = element.FindSubElement("Properties", 1))
        ReadProjectProperties(*properties, *entry->GetProperties(), secrets,
                              "the database-schema entry \"" + entry->GetName() + "\"");
    return entry;
}

}  // namespace vessaro
