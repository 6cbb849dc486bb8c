/*
 * Turns the tables and lists of a document into separate pieces of RTF, one for each outermost
 * table or list. WriteBlocks walks the tree, the registered element processors open blocks through
 * InBlock, and the text handlers write into the shared writer while a block is open. Text outside
 * a block is dropped, and what is nested goes into the piece around it.
 */
#include "output/rtf/rtf_block_writer.h"

#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/entities.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/rtf/rtf_list_builder.h"
#include "output/rtf/rtf_table_builder.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

TqsRTFBlockWriter::TqsRTFBlockWriter()
    : TqsSGMLProcessor(&TheHelpSourceDTD()),
      writer_(new TqsRTFWriter),
      tableBuilder_(new TqsRTFTableBuilder_WinHelp),
      listBuilder_(std::make_unique<TL1RTFListBuilder>(fontTable_)) {}

TqsRTFBlockWriter::~TqsRTFBlockWriter() = default;

std::vector<TqsRTFBlock> TqsRTFBlockWriter::WriteBlocks(TSGML_element* root) {
    // Drops blocks left over from a run that ended in an exception.
    blocks_.clear();
    blockDepth_ = 0;
    ProcessDocument(root, nullptr);
    return std::move(blocks_);
}

void TqsRTFBlockWriter::RegisterElementProcessors() {
    RegisterElementProcessor("Table", &TqsRTFBlockWriter::EP_Table);
    RegisterElementProcessor("OL", &TqsRTFBlockWriter::EP_OL);
    RegisterElementProcessor("UL", &TqsRTFBlockWriter::EP_UL);
    RegisterElementProcessor("LI", &TqsRTFBlockWriter::EP_LI);
}

// Only the outermost call resets the shared writer, fonts and lists, and only it stores a block. A
// UL inside an OL takes the depth from 0 to 1, 2, 1 and 0 and gives one block, named after the OL.
// If the body throws, the depth is restored and nothing is stored.
template <class Body>
void TqsRTFBlockWriter::InBlock(TSGML_element* element, Body body) {
    if (blockDepth_ == 0) {
        writer_->Reset();
        fontTable_.Clear();
        listBuilder_->Reset();
    }
    ++blockDepth_;
    try {
        body();
    } catch (...) {
        --blockDepth_;
        throw;
    }
    if (--blockDepth_ == 0) blocks_.push_back({element->GetName(), writer_->GetText()});
}

void TqsRTFBlockWriter::EP_Table(TSGML_element* element) {
    InBlock(element, [&] {
        tableBuilder_->BuildTable(element, writer_.get(), [this](TSGML_element* cell) { ProcessSubItems(cell); });
    });
}

void TqsRTFBlockWriter::EP_OL(TSGML_element* element) {
    InBlock(element, [&] {
        int start = 1;
        // A SeqNum that is missing or not a number starts the list at 1, whatever the failed
        // conversion left in start.
        if (!TryStrToInt(element->GetAttributeValue("SeqNum"), start)) start = 1;
        listBuilder_->BeginNumberedList(start, writer_.get());
        ProcessSubItems(element);
        listBuilder_->EndList();
    });
}

void TqsRTFBlockWriter::EP_UL(TSGML_element* element) {
    InBlock(element, [&] {
        listBuilder_->BeginBulletList(element->GetAttributeValue("Dingbat"), writer_.get());
        ProcessSubItems(element);
        listBuilder_->EndList();
    });
}

void TqsRTFBlockWriter::EP_LI(TSGML_element* element) {
    // The list builder is reset when a block opens, so its depth counts only inside one. An LI
    // without a list still has its content processed.
    if (blockDepth_ > 0 && listBuilder_->Depth() > 0) listBuilder_->ListItem();
    ProcessSubItems(element);
}

void TqsRTFBlockWriter::ProcessText(TSGML_Data* node) {
    if (blockDepth_ > 0) writer_->WriteEntityText(node->Text);
}

void TqsRTFBlockWriter::ProcessCDataSection(TSGML_CDataSection* node) {
    if (blockDepth_ > 0) writer_->WriteNormalizedText(node->Text);
}

void TqsRTFBlockWriter::ProcessEntityReference(TSGML_EntityReference* node) {
    if (blockDepth_ == 0) return;
    // The reference itself, such as "&name;", is the fallback written if Lookup leaves text
    // unchanged.
    std::string text = "&" + node->Text + ";";
    GlobalEntityRegister().Lookup(node->Text, text);
    writer_->WriteRawSpaced(text);
}

}  // namespace vessaro
