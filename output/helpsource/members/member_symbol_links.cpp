// Filling the symbol names of members and translating them.

#include "output/helpsource/members/member_symbol_links.h"

#include "foundation/base/errors.h"
#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// The returned filler keeps references to owner and memberName and copies neither, so it has to
// run while the caller's arguments still exist. The two functions below pass it on within a single
// return statement for that reason.
TSymbolFiller MemberSymbol(TMemberSymbolKind kind, const TOPascal_ClassOrInterface& owner,
                           const std::string& memberName) {
    const TOPascal_Unit* unit = owner.GetUnit();
    // Checked while the filler is built, since the lambda dereferences unit without a test of its
    // own.
    QS_ASSERT(unit != nullptr, "L1Vessaro_TemplatoEngine");
    return [kind, &owner, &memberName, unit](TqsSymbolName& symbol) {
        switch (kind) {
            case TMemberSymbolKind::Property:
                symbol.SetAsProperty(unit->Name, owner.Name, memberName, owner.IsClass());
                break;
            case TMemberSymbolKind::Method:
                symbol.SetAsMethod(unit->Name, owner.Name, memberName, owner.IsClass());
                break;
            case TMemberSymbolKind::Event:
                symbol.SetAsEvent(unit->Name, owner.Name, memberName, owner.IsClass());
                break;
        }
    };
}

}  // namespace

std::string MemberTopicID(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                          const TOPascal_ClassOrInterface& owner, const std::string& memberName) {
    // For the method Add of a class TList in a unit Classes, the filler calls SetAsMethod with
    // Classes, TList, Add and true; for an interface the last argument is false.
    return ScratchSymbolTopicID(engine, MemberSymbol(kind, owner, memberName));
}

std::string MemberTopicURL(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                           const TOPascal_ClassOrInterface& owner, const std::string& memberName) {
    return ScratchSymbolTopicURL(engine, MemberSymbol(kind, owner, memberName));
}

}  // namespace vessaro
