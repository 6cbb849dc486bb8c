#pragma once
// Lists of OCL values, expressions and names, and the wrapper that makes a
// value usable as an expression.

#include <string>
#include <vector>

#include "framework/components/list_base.h"
#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

// A list of fixed length whose items start nil.
class TOCLValueList final : public TQ4XListBase, public virtual IOCLValueList {
public:
    explicit TOCLValueList(int count);
    IntfPtr<IOCLValue> GetItem(int index) override;
    int GetCount() override { return TQ4XListBase::GetCount(); }
    void SetItem(int index, IntfPtr<IOCLValue> value) override;
    // Sets every item to nil; the count stays.
    void Clear() override;
};

class TOclExpressionList : public TQ4XListBase, public virtual IOCLExpressionList {
public:
    int GetCount() override { return TQ4XListBase::GetCount(); }
    IntfPtr<IOCLExpression> GetItem(int index) override;
    void Add(IntfPtr<IOCLExpression> expression) override;
    void InsertFirst(IntfPtr<IOCLExpression> expression) override;
};

// One character offset per expression.
class TOclExpressionListWithOffsets final : public TOclExpressionList, public virtual IOclExpressionListWithOffsets {
public:
    int GetOffset(int index) override;
    // Grows the offsets to index + 1 when needed.
    void SetOffset(int index, int offset) override;

private:
    std::vector<int> offsets_;
};

class TOclNameListEntry final : public TInterfacedObject, public virtual IOclNameListEntry {
public:
    TOclNameListEntry(std::string name, int offset) : name_(std::move(name)), offset_(offset) {}
    std::string GetName() override { return name_; }
    int GetOffset() override { return offset_; }

private:
    std::string name_;
    int offset_;
};

class TOclNameList final : public TQ4XListBase, public virtual IOclNameList {
public:
    int GetCount() override { return TQ4XListBase::GetCount(); }
    std::string GetName(int index) override { return GetEntry(index)->GetName(); }
    int GetOffset(int index) override { return GetEntry(index)->GetOffset(); }
    IntfPtr<IOclNameListEntry> GetEntry(int index) override;
    void Add(const std::string& name, int offset) override;
    // Empty for an empty list.
    std::string Join(const std::string& separator) override;
};

// Evaluates to its value whatever the environment.
class TOCLValueExpressionWrapper final : public TInterfacedObject, public virtual IOCLExpression {
public:
    explicit TOCLValueExpressionWrapper(IntfPtr<IOCLValue> value);
    IntfPtr<IOCLType> GetType() override { return value_->GetType(); }
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment*) override { return value_; }
    void AfterParse() override {}

private:
    IntfPtr<IOCLValue> value_;
};

}  // namespace vessaro
