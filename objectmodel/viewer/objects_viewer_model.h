#pragma once
// The contents of the objects viewer, a developer's window: the total number
// of instances in the object models, one row per namespace with its count
// and under it one row per object type with its own count (subtypes not
// included). The counts are taken once, when the model is filled; the
// window draws them as a tree of two columns.

#include <string>
#include <vector>

namespace vessaro {

class IQ4X_ObjectModels;

struct TObjectsViewerRow {
    std::string name;            // column "Name": a namespace, or a type's own name
    std::string instanceCount;   // column "Instance Count", in decimal
    std::vector<TObjectsViewerRow> children;
};

class TQ4XObjectsViewerModel {
public:
    static constexpr const char* kCaption = "Q4XObjectsViewer";
    static constexpr const char* kTotalLabel = "Total number of instances";
    static constexpr const char* kNameColumn = "Name";
    static constexpr const char* kCountColumn = "Instance Count";

    // The service must be given (assertion); namespaces and types in the
    // service's order.
    void Initialize(IQ4X_ObjectModels* models);
    const std::string& GetTotalInstanceCount() const { return total_; }
    const std::vector<TObjectsViewerRow>& GetRows() const { return rows_; }

private:
    std::string total_ = "0";
    std::vector<TObjectsViewerRow> rows_;
};

}  // namespace vessaro
