#pragma once
// The RTF of a help-source table: a centred table with one boundary every
// 3000 twips per column, header cells in bold; the content of every cell is
// left to the converter through a callback.

#include <functional>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsElementProcessors;
class IqsRTFWriter;
class IL1InternalTracepane;
class TSGML_DTD;
class TSGML_element;

// Processes the children of a cell in place.
using TqsRTFChildrenCallback = std::function<void(TSGML_element* element)>;

class IqsRTFTableBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3242E961-E4B7-11D3-9754-0080ADC83DCD}");
    virtual void BuildTable(TSGML_element* table, IqsRTFWriter* writer, const TqsRTFChildrenCallback& callback) = 0;
};

class TqsRTFTableBuilder : public TInterfacedObject, public virtual IqsRTFTableBuilder {
public:
    static constexpr int kColumnWidth = 3000;  // twips

    // Trace lines go to the tracepane given, else to the program's.
    explicit TqsRTFTableBuilder(IL1InternalTracepane* tracepane = nullptr);
    ~TqsRTFTableBuilder() override;

    // Table, writer and callback are required, and the table must have a
    // type of a schema (assertions).
    void BuildTable(TSGML_element* table, IqsRTFWriter* writer, const TqsRTFChildrenCallback& callback) override;

    virtual std::string ClassName() const { return "TqsRTFTableBuilder"; }

private:
    void ProcessElement(TSGML_element* element);
    void ProcessChildElements(TSGML_element* element);
    void EP_TR(TSGML_element* element);
    void EP_Col(TSGML_element* element);
    void EP_TD(TSGML_element* element);
    void EP_TH(TSGML_element* element);
    void WriteCellBoundaries();
    int GuessColumnCount() const;

    TqsRTFChildrenCallback callback_;
    TSGML_element* table_ = nullptr;
    IntfPtr<IqsElementProcessors> elementProcessors_;
    TSGML_DTD* schema_ = nullptr;
    IqsRTFWriter* writer_ = nullptr;
    bool firstRowPending_ = false;
    std::vector<TSGML_element*> columns_;
    IL1InternalTracepane* tracepane_;
};

// The builder the WinHelp converter uses.
class TqsRTFTableBuilder_WinHelp : public TqsRTFTableBuilder {
public:
    using TqsRTFTableBuilder::TqsRTFTableBuilder;
    std::string ClassName() const override { return "TqsRTFTableBuilder_WinHelp"; }
};

}  // namespace vessaro
