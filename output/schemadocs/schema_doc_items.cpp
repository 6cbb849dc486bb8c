// Schemas, tables, columns and properties of the database-schema
// documentation model, and how each merges what a file says about it.

#include "output/schemadocs/schema_doc_items.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/simple_queries.h"

namespace vessaro {

namespace {

// Bounds-checked access shared by properties, columns and tables; the list keeps ownership of the
// item returned. The last argument names the kind in the error, as in "Column index out of bounds
// (5)".
template <typename T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& items, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw EListError(std::string(what) + " index out of bounds (" + std::to_string(index) + ")");
    return items[static_cast<std::size_t>(index)].get();
}

// The first item not before the name, ignoring case.
template <typename T>
auto LowerBound(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    // The binary search relies on the list being sorted by this same comparison, which holds as
    // long as new items are inserted at the position found here.
    return std::lower_bound(items.begin(), items.end(), name, [](const std::unique_ptr<T>& item, const std::string& key) {
        return AnsiCompareText(item->GetName(), key) < 0;
    });
}

// The search stops at the match or, if there is none, at the next greater name or the end. The
// names must therefore be compared once more; null means not found.
template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    const auto at = LowerBound(items, name);
    return at != items.end() && AnsiSameText((*at)->GetName(), name) ? at->get() : nullptr;
}

// Every element of that name at most two generations below the parent, in
// document order.
template <typename Visit>
void ForEachWithinTwoLevels(const TSGML_element& parent, const std::string& name, Visit visit) {
    TSGML_SimpleQuery query;
    query.SortResults = 0;
    // The last argument is the limit of two generations. It lets the elements sit directly under
    // the parent or inside one grouping element.
    const int count = query.Execute(const_cast<TSGML_element*>(&parent), name, "", "", "", 2);
    for (int i = 0; i < count; ++i) visit(*query.GetElement(i));
}

// A missing element reads as empty text, so the getters work on items that have no documentation.
std::string ContentOf(const TSGML_element* element) {
    return element ? TrimText(element->GetSubElementXMLText()) : std::string();
}

}  // namespace

TqsDBSchemaDoc_Property* TqsDBSchemaDoc_Properties::GetProperty(int index) const {
    return ItemAt(items_, index, "Property");
}

// Appends without looking for an equal name, so properties keep their order and duplicates stay.
void TqsDBSchemaDoc_Properties::Add(std::string name, std::string value) {
    items_.push_back(std::make_unique<TqsDBSchemaDoc_Property>(std::move(name), std::move(value)));
}

// Adds to what is already there: loading from a second element extends the list and replaces
// nothing. An element without the named child changes nothing.
void TqsDBSchemaDoc_Properties::LoadFrom(const TSGML_element& element, const std::string& childName) {
    const TSGML_element* list = element.FindSubElement(childName, 1);
    if (!list) return;
    for (int i = 0; i < list->GetSubItemCount(); ++i) {
        // The kind has to be checked before the cast, since the list may also hold nodes that are
        // not elements.
        if (list->GetSubItem(i)->GetKind() != kNodeElement) continue;
        const auto* property = static_cast<const TSGML_element*>(list->GetSubItem(i));
        if (!property->IsNamed("Property")) continue;
        std::string value = TrimText(property->GetAttributeValue("Value"));
        // The attribute wins unless it is blank after trimming; then the element's content is
        // taken, and it is not trimmed here as the attribute is.
        if (value.empty()) value = property->GetSubElementXMLText();
        Add(TrimText(property->GetAttributeValue("Name")), std::move(value));
    }
}

// Keeps pointers into the parsed document, not copies, so the document must outlive the item. A
// later Doc replaces both parts together: if it has a Summary but no Desc, the earlier description
// is lost. An element without Doc leaves both as they were.
void TqsDBSchemaDoc_ItemWithDoc::TakeDoc(const TSGML_element& element) {
    const TSGML_element* doc = element.FindSubElement("Doc", 1);
    if (!doc) return;
    summary_ = doc->FindSubElement("Summary", 1);
    desc_ = doc->FindSubElement("Desc", 1);
}

std::string TqsDBSchemaDoc_ItemWithDoc::GetSummary() const { return ContentOf(summary_); }
std::string TqsDBSchemaDoc_ItemWithDoc::GetDescription() const { return ContentOf(desc_); }

std::string TqsDBSchemaDoc_Column::GetIDName() const { return StripControlAndReplaceSpacePercentDot(name_); }

// The two parts merge differently: a later Doc replaces the earlier one, while properties pile up.
void TqsDBSchemaDoc_Column::Merge(const TSGML_element& element) {
    TakeDoc(element);
    properties_.LoadFrom(element, "AutoProperties");
}

TqsDBSchemaDoc_Table::~TqsDBSchemaDoc_Table() = default;

std::string TqsDBSchemaDoc_Table::GetIDName() const { return StripControlAndReplaceSpacePercentDot(name_); }

TqsDBSchemaDoc_Column* TqsDBSchemaDoc_Table::GetColumn(int index) const { return ItemAt(columns_, index, "Column"); }

TqsDBSchemaDoc_Column* TqsDBSchemaDoc_Table::FindColumn(const std::string& name) const {
    return FindByName(columns_, name);
}

TqsDBSchemaDoc_Column* TqsDBSchemaDoc_Table::FindOrAddColumn(const std::string& name) {
    if (TqsDBSchemaDoc_Column* column = FindColumn(name)) return column;
    // Inserting at the lower bound keeps the list sorted, which FindColumn depends on. The first
    // spelling stays: after "ID", asking for "Id" returns the "ID" column. Columns are held by
    // pointer, so those handed out earlier stay valid when the list grows.
    return columns_.insert(LowerBound(columns_, name), std::make_unique<TqsDBSchemaDoc_Column>(this, name))->get();
}

// Can be called repeatedly for the same table. Columns are matched by name ignoring case, so a
// column described in two files ends up as one item with the properties of both.
void TqsDBSchemaDoc_Table::Merge(const TSGML_element& element) {
    ForEachWithinTwoLevels(element, "DBColumn", [this](const TSGML_element& column) {
        FindOrAddColumn(column.GetAttributeValue("Name"))->Merge(column);
    });
    TakeDoc(element);
    properties_.LoadFrom(element, "AutoProperties");
}

TqsDBSchemaDoc_Schema::~TqsDBSchemaDoc_Schema() = default;

TqsDBSchemaDoc_Table* TqsDBSchemaDoc_Schema::GetTable(int index) const { return ItemAt(tables_, index, "Table"); }

TqsDBSchemaDoc_Table* TqsDBSchemaDoc_Schema::FindTable(const std::string& name) const {
    return FindByName(tables_, name);
}

// Works as FindOrAddColumn does, with the same need to keep the list sorted by name.
TqsDBSchemaDoc_Table* TqsDBSchemaDoc_Schema::FindOrAddTable(const std::string& name) {
    if (TqsDBSchemaDoc_Table* table = FindTable(name)) return table;
    return tables_.insert(LowerBound(tables_, name), std::make_unique<TqsDBSchemaDoc_Table>(this, name))->get();
}

// Called with the root of each file that describes the schema; tables of the same name are merged
// into one across the calls.
void TqsDBSchemaDoc_Schema::Merge(const TSGML_element& root) {
    ForEachWithinTwoLevels(root, "DBTable", [this](const TSGML_element& table) {
        FindOrAddTable(table.GetAttributeValue("Name"))->Merge(table);
    });
    // Here the first documentation wins: once the schema has its elements, the Doc of a later root
    // is ignored. Tables and columns do the opposite and take the latest, so the order of merging
    // files matters.
    if (!HasDocElements()) TakeDoc(root);
}

}  // namespace vessaro
