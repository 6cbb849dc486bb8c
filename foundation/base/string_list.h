#pragma once
// A list of 8-bit strings, each with an optional object and an optional
// counted interface, optionally kept sorted. Sorting and searching ignore case by the Windows-1252 tables unless
// CaseSensitive is set. The list does not own its objects: the routines of
// owned_lists.h free them where a caller owns them.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

enum class TDuplicates { Ignore, Accept, Error };

class TStringList : public TObject {
public:
    struct Item {
        std::string text;
        TObject* object = nullptr;
        IntfPtr<IInterface> intf;
    };

    TStringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return Get(index).text; }
    const std::string& Strings(int index) const { return Get(index).text; }
    void SetString(int index, std::string text);
    TObject* Objects(int index) const { return Get(index).object; }
    void SetObject(int index, TObject* object) { GetMutable(index).object = object; }
    IInterface* Interfaces(int index) const { return Get(index).intf.get(); }
    void SetInterface(int index, IntfPtr<IInterface> intf) { GetMutable(index).intf = std::move(intf); }

    // Appends, or inserts at the sorted place of a sorted list. In a sorted
    // list a duplicate is handled by Duplicates: ignored (returns the index of
    // the string already there), accepted, or an EListError.
    int Add(std::string text, TObject* object = nullptr);
    void Insert(int index, std::string text, TObject* object = nullptr);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Assign(const TStringList& source);

    // Binary search of a sorted list: true and the index when found, else
    // false and the index where the string would be inserted.
    bool Find(std::string_view text, int& index) const;
    // Position of the string, -1 when absent (binary search when sorted).
    int IndexOf(std::string_view text) const;
    int IndexOfObject(const TObject* object) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    void Sort();
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);

    // Every string followed by CR LF.
    std::string Text() const;
    // Replaces the list by the lines of the text (CR LF, CR or LF end a line).
    void SetText(std::string_view text);

    // The strings in order, for range loops: for (const std::string& s : list).
    class ConstIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        ConstIterator() = default;
        explicit ConstIterator(std::vector<Item>::const_iterator at) : at_(at) {}
        reference operator*() const { return at_->text; }
        pointer operator->() const { return &at_->text; }
        ConstIterator& operator++() {
            ++at_;
            return *this;
        }
        ConstIterator operator++(int) {
            ConstIterator old = *this;
            ++at_;
            return old;
        }
        friend bool operator==(const ConstIterator&, const ConstIterator&) = default;

    private:
        std::vector<Item>::const_iterator at_;
    };
    ConstIterator begin() const { return ConstIterator(items_.begin()); }
    ConstIterator end() const { return ConstIterator(items_.end()); }

    std::vector<Item>& Items() { return items_; }
    const std::vector<Item>& Items() const { return items_; }

    int Compare(std::string_view a, std::string_view b) const;

private:
    const Item& Get(int index) const;
    Item& GetMutable(int index);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::Ignore;
};

}  // namespace vessaro
