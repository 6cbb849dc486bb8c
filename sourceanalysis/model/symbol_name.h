#pragma once
// Symbol names: how the system points at a documented thing (a unit, type,
// routine, member, variable, constant, resource string, documentation
// category, or database schema, table or column) without holding it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/object.h"

namespace vessaro {

// The codes are stored and compared by other subsystems: never renumber.
enum class TqsSymbolKind : std::uint8_t {
    Unit = 0,
    Class = 1,
    Interface = 2,
    // A type whose nature is not known yet; resolution makes it 1, 2 or 4.
    UnresolvedType = 3,
    // Any other type, event types included.
    OtherType = 4,
    Routine = 5,
    ClassProperty = 6,
    ClassMethod = 7,
    ClassEvent = 8,
    InterfaceProperty = 9,
    InterfaceMethod = 10,
    InterfaceEvent = 11,
    Variable = 12,
    Constant = 13,
    ResourceString = 14,
    Category = 15,
    DBSchema = 16,
    DBTable = 17,
    DBColumn = 18,
};

// Every character outside 0-9, A-Z and a-z becomes "_", then lower case, so
// names differing only in case or punctuation share a key.
std::string MakeCategoryKey(std::string_view name);

class TqsSymbolName : public TObject {
public:
    TqsSymbolName() = default;

    TqsSymbolKind Kind = TqsSymbolKind::Unit;
    // The unit, or the database schema.
    std::string OuterName;
    // The unit-level symbol, the database table or the category key.
    std::string MiddleName;
    // The member, or the database column.
    std::string InnerName;
    // The text of a link to the symbol; filled by callers, never by the
    // setters.
    std::string LinkText;

    // The setters overwrite the kind and the three names together (slots a
    // kind does not use become empty) and leave LinkText alone.
    void SetSymbol(TqsSymbolKind kind, std::string_view outer = {}, std::string_view middle = {},
                   std::string_view inner = {});
    void SetAsUnit(std::string_view unit);
    void SetAsClass(std::string_view unit, std::string_view name);
    void SetAsInterface(std::string_view unit, std::string_view name);
    void SetAsUnresolvedType(std::string_view unit, std::string_view name);
    void SetAsOtherType(std::string_view unit, std::string_view name);
    void SetAsRoutine(std::string_view unit, std::string_view name);
    void SetAsVariable(std::string_view unit, std::string_view name);
    void SetAsConstant(std::string_view unit, std::string_view name);
    void SetAsResourceString(std::string_view unit, std::string_view name);
    void SetAsProperty(std::string_view unit, std::string_view owner, std::string_view member, bool ownerIsClass);
    void SetAsMethod(std::string_view unit, std::string_view owner, std::string_view member, bool ownerIsClass);
    void SetAsEvent(std::string_view unit, std::string_view owner, std::string_view member, bool ownerIsClass);
    void SetAsDBSchema(std::string_view schema);
    void SetAsDBTable(std::string_view schema, std::string_view table);
    void SetAsDBColumn(std::string_view schema, std::string_view table, std::string_view column);
    // With nameIsKey false the name is turned into its key first.
    void SetAsCategory(std::string_view name, bool nameIsKey);

    // Same kind and the same three names, ignoring ASCII case as Object
    // Pascal names do; LinkText is not part of a symbol's identity.
    bool SameSymbol(const TqsSymbolName& other) const;

    // A copy, LinkText included.
    std::unique_ptr<TqsSymbolName> Clone() const;
    // The innermost name; an assertion failure for a kind outside 0 to 18.
    const std::string& GetSimpleName() const;
};

}  // namespace vessaro
