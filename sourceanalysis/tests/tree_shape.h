#pragma once
// A tree written as one line, for tests: "Name(child child(...))" in child order.

#include <string>

#include "sourceanalysis/diagram/tree_node.h"

namespace vessaro::testing_support {

inline std::string Shape(const TqsTreeNode& node) {
    std::string text = node.GetName();
    if (node.ChildCount() == 0) return text;
    text += "(";
    for (int i = 0; i < node.ChildCount(); ++i) text += (i ? " " : "") + Shape(*node.GetChild(i));
    return text + ")";
}

}  // namespace vessaro::testing_support
