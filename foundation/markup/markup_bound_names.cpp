// The parser's memo of names bound during one parse.

#include "foundation/markup/markup_bound_names.h"

#include <cstring>

namespace vessaro {

// The owner's address, the length and three of the name's bytes: names
// differ early, late or in length, and a match is confirmed in full.
namespace {

// The owner's address, the length and three of the name's bytes: names
// differ early, late or in length, and a match is confirmed in full.
std::size_t Hash(const void* owner, std::string_view name) {
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(owner) >> 4;
    hash = hash * 0x9E3779B97F4A7C15ULL + name.size();
    if (!name.empty()) {
        const auto byte = [&name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
        hash = hash * 0x100000001B3ULL + byte(0);
        hash = hash * 0x100000001B3ULL + byte(name.size() / 2);
        hash = hash * 0x100000001B3ULL + byte(name.size() - 1);
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace

const TqsBoundNames::Slot* TqsBoundNames::Table::Find(const void* owner, std::string_view name,
                                                      std::uint32_t generation) const {
    if (name.size() > kMaxName) return nullptr;
    for (std::size_t i = Hash(owner, name);; ++i) {
        const Slot& slot = slotTable[i % kSlots];
        if (slot.generation != generation) return nullptr;
        if (slot.owner == owner && slot.length == name.size() && std::memcmp(slot.name, name.data(), name.size()) == 0)
            return &slot;
    }
}

void TqsBoundNames::Table::Add(const void* owner, std::string_view name, const void* value,
                               std::uint32_t generation) {
    // A table at most three quarters full keeps its probes short and
    // always ends a search at a free slot.
    if (name.size() > kMaxName || used >= kSlots / 4 * 3) return;
    for (std::size_t i = Hash(owner, name);; ++i) {
        Slot& slot = slotTable[i % kSlots];
        if (slot.generation == generation) continue;
        slot.owner = owner;
        slot.value = value;
        slot.generation = generation;
        slot.length = static_cast<std::uint8_t>(name.size());
        if (!name.empty()) std::memcpy(slot.name, name.data(), name.size());
        ++used;
        return;
    }
}

TqsBoundNames::TqsBoundNames() = default;
TqsBoundNames::~TqsBoundNames() = default;

TqsBoundNames::Tables& TqsBoundNames::Made() {
    if (!tables_) tables_ = std::make_unique<Tables>();
    return *tables_;
}

bool TqsBoundNames::FindElement(const IXMLNameSpace* nameSpace, std::string_view written,
                                IXMLNamespaceElement*& bound) const {
    const Slot* slot = tables_ ? tables_->elements.Find(nameSpace, written, generation_) : nullptr;
    if (!slot) return false;
    bound = static_cast<IXMLNamespaceElement*>(const_cast<void*>(slot->value));
    return true;
}

void TqsBoundNames::AddElement(const IXMLNameSpace* nameSpace, std::string_view written,
                               IXMLNamespaceElement* bound) {
    Made().elements.Add(nameSpace, written, bound, generation_);
}

bool TqsBoundNames::FindAttribute(const TSGML_DTD_Element* type, std::string_view written,
                                  const TSGML_DTD_ElementAttribute*& definition) const {
    const Slot* slot = tables_ ? tables_->attributes.Find(type, written, generation_) : nullptr;
    if (!slot) return false;
    definition = static_cast<const TSGML_DTD_ElementAttribute*>(slot->value);
    return true;
}

void TqsBoundNames::AddAttribute(const TSGML_DTD_Element* type, std::string_view written,
                                 const TSGML_DTD_ElementAttribute* definition) {
    Made().attributes.Add(type, written, definition, generation_);
}

void TqsBoundNames::Clear() {
    if (!tables_) return;
    tables_->elements.used = 0;
    tables_->attributes.used = 0;
    // A new generation leaves every slot free; after the last one, the
    // tables are made anew.
    if (++generation_ == 0) {
        tables_.reset();
        generation_ = 1;
    }
}

}  // namespace vessaro
