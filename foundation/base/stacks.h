#pragma once
// A stack of objects (the top is the last item) and a stack of strings.

#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TL1Stack : public TObject {
public:
    // Destroying the stack frees only the stack; DestroyWithItems frees the
    // items too.
    static void DestroyWithItems(TL1Stack* stack);

    bool IsEmpty() const { return items_.empty(); }
    int Count() const { return static_cast<int>(items_.size()); }
    // The top item; an empty stack raises a list-index error.
    TObject* Peek() const;
    void Push(TObject* item) { items_.push_back(item); }
    // Removes and returns the top item; the caller owns it.
    TObject* Pop();
    // Frees every item and empties the stack.
    void Clear();

private:
    std::vector<TObject*> items_;
};

class TL1StringStack : public TObject {
public:
    void Push(const std::string& text);
    // Removes and returns the top string; an empty stack raises a list-index error.
    std::string Pop();
    const std::string& Top() const;
    int Depth() const { return depth_; }
    // Depth 0; the strings stay and are overwritten by later pushes.
    void Clear() { depth_ = 0; }

private:
    int depth_ = 0;
    std::vector<std::string> strings_;
};

}  // namespace vessaro
