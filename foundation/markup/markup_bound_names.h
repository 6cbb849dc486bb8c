#pragma once
// What the parser looked up for a name as written, kept for the rest of the
// parse: a start tag's name in its namespace bound to its interned name, and
// an attribute name on a schema type bound to the type's definition (or to
// none). A document repeats a few names thousands of times; each is bound
// once instead of being upper-cased, hashed and counted at every tag.
// Interned names and a schema's definitions stay put while a parse runs;
// the parser clears the memo when a parse starts.
//
// The memo is two small tables of its own, made with the first binding: a
// look-up compares a few bytes in place. A name longer than kMaxName, or
// one more than a table takes, is simply not kept.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vessaro {

class IXMLNameSpace;
class IXMLNamespaceElement;
class TSGML_DTD_Element;
class TSGML_DTD_ElementAttribute;

class TqsBoundNames {
public:
    static constexpr std::size_t kMaxName = 23;
    static constexpr std::size_t kSlots = 256;

    TqsBoundNames();
    ~TqsBoundNames();
    TqsBoundNames(const TqsBoundNames&) = delete;
    TqsBoundNames& operator=(const TqsBoundNames&) = delete;

    // False when the name was not bound in that namespace yet.
    bool FindElement(const IXMLNameSpace* nameSpace, std::string_view written, IXMLNamespaceElement*& bound) const;
    void AddElement(const IXMLNameSpace* nameSpace, std::string_view written, IXMLNamespaceElement* bound);
    // False when the name was not looked up on that type yet; definition is
    // nil for a name the type does not define.
    bool FindAttribute(const TSGML_DTD_Element* type, std::string_view written,
                       const TSGML_DTD_ElementAttribute*& definition) const;
    void AddAttribute(const TSGML_DTD_Element* type, std::string_view written,
                      const TSGML_DTD_ElementAttribute* definition);
    // Forgets every binding.
    void Clear();

private:
    struct Slot {
        const void* owner;
        const void* value;
        // The slot holds a binding when it is the memo's generation.
        std::uint32_t generation = 0;
        std::uint8_t length;
        char name[kMaxName];
    };
    struct Table {
        std::array<Slot, kSlots> slotTable{};
        std::size_t used = 0;

        const Slot* Find(const void* owner, std::string_view name, std::uint32_t generation) const;
        void Add(const void* owner, std::string_view name, const void* value, std::uint32_t generation);
    };
    struct Tables {
        Table elements;
        Table attributes;
    };

    Tables& Made();

    std::unique_ptr<Tables> tables_;
    std::uint32_t generation_ = 1;
};

}  // namespace vessaro
