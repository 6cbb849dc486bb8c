/*
 * Turns a table element into RTF rows. BuildTable writes the opening words and walks the child
 * elements through handlers chosen by element name: Col elements are collected, a TR writes its
 * cells and the row end, and TD and TH leave their content to the callback. The first TR writes
 * the cell boundaries, counted from the Col elements met so far or, without them, from the largest
 * row. The callback may enter BuildTable again for a table inside a cell, so the members describe
 * the innermost table being built.
 */
#include "output/rtf/rtf_table_builder.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/element_processors.h"
#include "foundation/logging/trace.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QS_RTFTableBuilder_Imp";

// The largest number of child nodes of any TR element below the element.
int LargestRowBelow(const TSGML_element& element) {
    int largest = 0;
    // An explicit stack replaces recursion; the order of the visits does not matter for a maximum.
    // Rows of tables nested in cells are reached too.
    std::vector<const TSGML_element*> pending{&element};
    while (!pending.empty()) {
        const TSGML_element* current = pending.back();
        pending.pop_back();
        for (int i = 0; i < current->GetSubItemCount(); ++i) {
            const TSGML_Item* node = current->GetSubItem(i);
            // The cast below is valid only for element nodes.
            if (node->GetKind() != kNodeElement) continue;
            const auto* child = static_cast<const TSGML_element*>(node);
            if (child->IsNamed("TR")) largest = std::max(largest, child->GetSubItemCount());
            pending.push_back(child);
        }
    }
    return largest;
}

}  // namespace

TqsRTFTableBuilder::TqsRTFTableBuilder(IL1InternalTracepane* tracepane)
    : elementProcessors_(new TqsElementProcessors), tracepane_(tracepane) {}

TqsRTFTableBuilder::~TqsRTFTableBuilder() = default;

void TqsRTFTableBuilder::BuildTable(TSGML_element* table, IqsRTFWriter* writer,
                                    const TqsRTFChildrenCallback& callback) {
    QS_ASSERT(table, kUnit);
    QS_ASSERT(writer, kUnit);
    QS_ASSERT(callback, kUnit);
    QS_ASSERT(table->GetDTDElement(), kUnit);
    TSGML_DTD* schema = table->GetDTD();
    QS_ASSERT(schema, kUnit);
    // The handlers stay registered for further tables of the same schema and are set up again when
    // another one comes.
    if (schema != schema_) {
        schema_ = schema;
        elementProcessors_->SetSchema(schema);
        elementProcessors_->AddProcessor("TR", [this](TSGML_element* e) { EP_TR(e); });
        elementProcessors_->AddProcessor("Col", [this](TSGML_element* e) { EP_Col(e); });
        elementProcessors_->AddProcessor("TD", [this](TSGML_element* e) { EP_TD(e); });
        elementProcessors_->AddProcessor("TH", [this](TSGML_element* e) { EP_TH(e); });
        elementProcessors_->Sort();
    }

    // A cell may hold a table of its own: the callback then builds it with
    // this builder, so the state of the outer table is kept and restored.
    struct TRestore {
        TqsRTFTableBuilder& builder;
        TSGML_element* table;
        IqsRTFWriter* writer;
        TqsRTFChildrenCallback callback;
        bool firstRowPending;
        std::vector<TSGML_element*> columns;
        // Runs on every way out of BuildTable, an exception from the callback included, so the
        // outer table goes on with its own writer and columns.
        ~TRestore() {
            builder.table_ = table;
            builder.writer_ = writer;
            builder.callback_ = std::move(callback);
            builder.firstRowPending_ = firstRowPending;
            builder.columns_ = std::move(columns);
        }
    } restore{*this, table_, writer_, callback_, firstRowPending_, columns_};
    table_ = table;
    writer_ = writer;
    callback_ = callback;

    writer->BeginGroup();
    writer->WriteControlWord("par");
    writer->WriteControlWord("pard");
    writer->WriteControlWord("trowd");
    writer->WriteControlWord("trqc");
    writer->WriteControlWord("trgaph0");
    // A missing or blank value and "0" mean no border; any other value, such as "1", draws the
    // box.
    const std::string border = TrimText(table->GetAttributeValue("Border"));
    if (!border.empty() && border != "0") writer->WriteControlWord("box");
    // Set before the walk, so that a nested table writes its own boundaries and does not count the
    // outer table's columns.
    firstRowPending_ = true;
    columns_.clear();
    ProcessChildElements(table);
    writer->WriteControlWord("trowd");
    writer->WriteControlWord("pard");
    writer->EndGroup();
}

void TqsRTFTableBuilder::ProcessChildElements(TSGML_element* element) {
    for (int i = 0; i < element->GetSubItemCount(); ++i) {
        TSGML_Item* node = element->GetSubItem(i);
        if (node->GetKind() == kNodeElement) ProcessElement(static_cast<TSGML_element*>(node));
    }
}

void TqsRTFTableBuilder::ProcessElement(TSGML_element* element) {
    if (const ElementHandler* handler = elementProcessors_->GetProcessorFor(element)) {
        (*handler)(element);
        return;
    }
    // An element without a handler is only reported; its children are not visited.
    IL1InternalTracepane& trace = tracepane_ ? *tracepane_ : TracepaneClient();
    trace.WriteInContext("No method for: " + element->GetName(), ClassName() + ".ProcessElement");
}

void TqsRTFTableBuilder::WriteCellBoundaries() {
    int count = static_cast<int>(columns_.size());
    if (count == 0) {
        count = GuessColumnCount();
        IL1InternalTracepane& trace = tracepane_ ? *tracepane_ : TracepaneClient();
        trace.WriteLine("Guessed colcount: " + std::to_string(count));
    }
    // \cellx gives the right edge of a cell, measured from the left of the table and not as a
    // width: three columns give 3000, 6000 and 9000.
    for (int k = 1; k <= count; ++k) writer_->WriteControlWordNumber("cellx", kColumnWidth * k);
}

int TqsRTFTableBuilder::GuessColumnCount() const { return LargestRowBelow(*table_); }

void TqsRTFTableBuilder::EP_TR(TSGML_element* element) {
    // Boundaries wait for the first row because the Col elements before it must have been
    // collected; later rows write none.
    if (firstRowPending_) {
        firstRowPending_ = false;
        WriteCellBoundaries();
    }
    writer_->WriteControlWord("intbl");
    ProcessChildElements(element);
    writer_->WriteControlWord("row");
}

void TqsRTFTableBuilder::EP_Col(TSGML_element* element) { columns_.push_back(element); }

void TqsRTFTableBuilder::EP_TD(TSGML_element* element) {
    callback_(element);
    // \cell ends the cell, so it has to follow the content.
    writer_->WriteControlWord("cell");
}

void TqsRTFTableBuilder::EP_TH(TSGML_element* element) {
    // The group keeps the bold inside the header cell, and \cell comes after it has closed.
    writer_->BeginGroup();
    writer_->WriteControlWord("b");
    callback_(element);
    writer_->EndGroup();
    writer_->WriteControlWord("cell");
}

}  // namespace vessaro
