#pragma once
// A registry component looked up once and kept for later calls. The kept
// component goes stale when its registry is released (the registry's deep
// release detaches it), and the next call looks it up in the current one.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;

class TKeptComponent {
public:
    explicit TKeptComponent(std::string path);
    ~TKeptComponent();
    // The active instance of the component at the path; the registry must
    // exist (assertion), a missing component raises the registry's must-find
    // error naming the path.
    IntfPtr<IInterface> ActiveInstance();
    void Clear();

private:
    std::string path_;
    IntfPtr<IQ4XComponent> component_;
};

}  // namespace vessaro
