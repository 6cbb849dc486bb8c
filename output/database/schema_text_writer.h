#pragma once
// The schema text every database driver answers: tables with their columns,
// each column's properties as AutoProperties, and the descriptions the
// database stores as Doc summaries. Lines are indented by three blanks a
// level. Names, values and descriptions are escaped, so the text parses
// whatever the database holds; a reader takes names and values with their
// references expanded.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IqsWriterWithIndentHandling;

// Name and value of one column property, in the order they are written.
using TqsDBColumnProperties = std::vector<std::pair<std::string, std::string>>;

class TqsDBSchemaTextWriter {
public:
    // Starts the document: the document-type line, the root and DBTables.
    TqsDBSchemaTextWriter();
    ~TqsDBSchemaTextWriter();
    TqsDBSchemaTextWriter(const TqsDBSchemaTextWriter&) = delete;
    TqsDBSchemaTextWriter& operator=(const TqsDBSchemaTextWriter&) = delete;

    // Opens a table: its DBTable element, its Doc when the description is
    // not blank, and its DBColumns.
    void BeginTable(std::string_view name, std::string_view description);
    // One whole column; a property whose value is blank is left out.
    void WriteColumn(std::string_view name, const TqsDBColumnProperties& properties, std::string_view description);
    // Closes the open table, with whatever columns it got.
    void EndTable();
    // Closes a table still open and the document, and answers the text.
    std::string Finish();

private:
    void WriteDoc(std::string_view description);

    IntfPtr<IqsWriterWithIndentHandling> writer_;
    bool tableOpen_ = false;
};

// A property value as an attribute value in quotes: a value that is one SQL
// string literal ('abc', "abc", with its quote doubled inside) stands for the
// text inside it, so it reads back as abc.
std::string QuotePropertyValue(std::string_view value);

}  // namespace vessaro
