#pragma once
// The RTF of the tables and lists of a help-source document, each on its own:
// what the table and list builders make of a Table, OL or UL element, with
// the content of cells and items written as plain text. For trying the
// builders on real files.

#include <memory>
#include <string>
#include <vector>

#include "foundation/markup/tree_processor.h"
#include "output/rtf/help_font_table.h"

namespace vessaro {

class TqsRTFWriter;
class TqsRTFTableBuilder;
class TL1RTFListBuilder;

struct TqsRTFBlock {
    std::string ElementName;  // "Table", "OL" or "UL"
    std::string RTF;
};

class TqsRTFBlockWriter : public TqsSGMLProcessor {
public:
    TqsRTFBlockWriter();
    ~TqsRTFBlockWriter() override;

    // Every outermost Table, OL and UL of the document, in document order.
    std::vector<TqsRTFBlock> WriteBlocks(TSGML_element* root);

    void RegisterElementProcessors() override;
    void ProcessText(TSGML_Data* node) override;
    void ProcessCDataSection(TSGML_CDataSection* node) override;
    void ProcessEntityReference(TSGML_EntityReference* node) override;

private:
    void EP_Table(TSGML_element* element);
    void EP_OL(TSGML_element* element);
    void EP_UL(TSGML_element* element);
    void EP_LI(TSGML_element* element);
    // Runs the element's block; the outermost one starts a fresh writer and
    // font table and is kept when done.
    template <class Body>
    void InBlock(TSGML_element* element, Body body);

    IntfPtr<TqsRTFWriter> writer_;
    TqsHelp_FontTable fontTable_;
    IntfPtr<TqsRTFTableBuilder> tableBuilder_;
    std::unique_ptr<TL1RTFListBuilder> listBuilder_;
    int blockDepth_ = 0;
    std::vector<TqsRTFBlock> blocks_;
};

}  // namespace vessaro
