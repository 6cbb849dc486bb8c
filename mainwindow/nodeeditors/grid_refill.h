#pragma once
// A node editor refilling its grid: for the scope's lifetime the grid's
// controls are disabled and the editor's loading flag (when it has one) is
// set; both are put back when the scope ends, also when the refill raises.

#include "foundation/base/dataset.h"

namespace vessaro {

class TGridRefill {
public:
    explicit TGridRefill(TqsDataSet& rows, bool* loading = nullptr) : rows_(rows), loading_(loading) {
        rows_.DisableControls();
        if (loading_) *loading_ = true;
    }
    ~TGridRefill() {
        if (loading_) *loading_ = false;
        rows_.EnableControls();
    }
    TGridRefill(const TGridRefill&) = delete;
    TGridRefill& operator=(const TGridRefill&) = delete;

private:
    TqsDataSet& rows_;
    bool* loading_;
};

}  // namespace vessaro
