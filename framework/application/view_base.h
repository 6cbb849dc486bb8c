#pragma once
// The base of the document views and view containers: it holds the view
// number the views list hands out and gives the object itself as the
// implementor.

#include "framework/application/document_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

class TqsViewBase : public TqsQ4XObject, public virtual IqsView {
public:
    // 0 until the views list numbers the view.
    int GetID() override { return id_; }
    void SetID(int id) override { id_ = id; }

private:
    int id_ = 0;
};

}  // namespace vessaro
