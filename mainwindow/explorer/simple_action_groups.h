#pragma once
// The simple-action groups of the explorer's group bar: one per
// sub-category of "SimpleActions", each listing its actions; a click runs
// the action by its component's sequence number.

#include <string>
#include <vector>

namespace vessaro {

struct SimpleActionItem {
    std::string caption;
    int sequenceNumber = 0;
};

struct SimpleActionGroup {
    std::string caption;
    std::string hint;
    std::vector<SimpleActionItem> items;
};

// In the registry's order; none without the category "SimpleActions".
std::vector<SimpleActionGroup> SimpleActionGroups();

// Runs the simple action of that component; "Unable to find action
// component" when none has the number.
void RunSimpleAction(int sequenceNumber);

}  // namespace vessaro
