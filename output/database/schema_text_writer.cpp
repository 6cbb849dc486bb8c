// Writing the schema text of a database driver.

#include "output/database/schema_text_writer.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/files/writer.h"

namespace vessaro {

namespace {

// One XML document is built line by line in an indenting writer, where each Indent after an
// opening line has its Unindent before the closing one. The constructor leaves the document open
// inside DBTables; callers then repeat BeginTable, WriteColumn for each column and EndTable, and
// call Finish once. The flag tableOpen_ carries that order between the calls, and asserts check
// it.
const char* const kUnit = "QS_Q4RDBDriver";

// The text of a single SQL string literal, or false when the value is
// anything else.
bool UnquoteSqlLiteral(std::string_view value, std::string& text) {
    // A lone quote would otherwise pass as both the opening and the closing one.
    if (value.size() < 2) return false;
    const char quote = value.front();
    if ((quote != '\'' && quote != '"') || value.back() != quote) return false;
    text.clear();
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == quote) {
            // Inside the literal a quote counts only as a pair that ends before the closing quote.
            // 'a''b' gives a'b, while 'a' || 'b' is refused at its second quote, and 'a'' is
            // refused because its pair would use up the closing one.
            if (i + 2 >= value.size() || value[i + 1] != quote) return false;
            ++i;
        }
        text += value[i];
    }
    return true;
}

}  // namespace

std::string QuotePropertyValue(std::string_view value) {
    std::string literal;
    // After a refusal the literal may hold the part read so far, so the value is then written from
    // its original text.
    if (UnquoteSqlLiteral(value, literal)) return QuoteAndEscapeAttributeValue(literal);
    return QuoteAndEscapeAttributeValue(value);
}

TqsDBSchemaTextWriter::TqsDBSchemaTextWriter() : writer_(new TqsWriterWithIndentHandling) {
    writer_->SetIndentUnit("   ");
    writer_->WriteIndentedLine("<!DOCTYPE QSDatabaseSchemaDoc>");
    writer_->WriteIndentedLine("<QSDatabaseSchemaDoc>");
    writer_->Indent();
    writer_->WriteIndentedLine("<DBTables>");
    writer_->Indent();
}

TqsDBSchemaTextWriter::~TqsDBSchemaTextWriter() = default;

void TqsDBSchemaTextWriter::WriteDoc(std::string_view description) {
    const std::string text = TrimText(description);
    if (text.empty()) return;
    writer_->WriteIndentedLine("<Doc>");
    writer_->Indent();
    writer_->WriteIndentedLine("<Summary>" + EscapeCharacterData(text) + "</Summary>");
    writer_->Unindent();
    writer_->WriteIndentedLine("</Doc>");
}

void TqsDBSchemaTextWriter::BeginTable(std::string_view name, std::string_view description) {
    QS_ASSERT(!tableOpen_, kUnit);
    tableOpen_ = true;
    writer_->WriteIndentedLine("<DBTable Name=" + QuoteAndEscapeAttributeValue(name) + ">");
    writer_->Indent();
    WriteDoc(description);
    // The table's Doc stands before its DBColumns, which is why the description is needed when the
    // table opens.
    writer_->WriteIndentedLine("<DBColumns>");
    writer_->Indent();
}

void TqsDBSchemaTextWriter::WriteColumn(std::string_view name, const TqsDBColumnProperties& properties,
                                        std::string_view description) {
    QS_ASSERT(tableOpen_, kUnit);
    writer_->WriteIndentedLine("<DBColumn Name=" + QuoteAndEscapeAttributeValue(name) + ">");
    writer_->Indent();
    writer_->WriteIndentedLine("<AutoProperties>");
    writer_->Indent();
    for (const auto& [property, value] : properties) {
        // Only the test trims; a value that is written keeps its blanks. The SQL literal '' is not
        // blank, so it is written as an empty value.
        if (TrimText(value).empty()) continue;
        writer_->WriteIndentedLine("<Property Name=" + QuoteAndEscapeAttributeValue(property) +
                                   " Value=" + QuotePropertyValue(value) + "/>");
    }
    writer_->Unindent();
    writer_->WriteIndentedLine("</AutoProperties>");
    WriteDoc(description);
    writer_->Unindent();
    writer_->WriteIndentedLine("</DBColumn>");
}

void TqsDBSchemaTextWriter::EndTable() {
    QS_ASSERT(tableOpen_, kUnit);
    tableOpen_ = false;
    writer_->Unindent();
    writer_->WriteIndentedLine("</DBColumns>");
    writer_->Unindent();
    writer_->WriteIndentedLine("</DBTable>");
}

std::string TqsDBSchemaTextWriter::Finish() {
    // A caller that stopped in the middle of a table still gets a well-formed document.
    if (tableOpen_) EndTable();
    // These two steps back undo the two indents of the constructor. A second call would write the
    // closing lines again.
    writer_->Unindent();
    writer_->WriteIndentedLine("</DBTables>");
    writer_->Unindent();
    writer_->WriteIndentedLine("</QSDatabaseSchemaDoc>");
    return writer_->GetText();
}

}  // namespace vessaro
