/*
 * Fills in documentation tags on a redeclared member from its ancestor's member, and on an event
 * from its event type. Both entry points only read the source's tags and change the receiver's in
 * place. Each returns before touching the receiver when the source has nothing to give, so no
 * empty tag list is created for nothing.
 */
#include "output/docs/simple_property_doc_inheritance_handler.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4R_DocInheritanceHandlers_Imp";
}  // namespace

TJavaDocTagTypes InheritedDocTagTypes() {
    // Starts with one set bit per tag type, which needs fewer than 32 types; the loop then clears
    // the excluded ones.
    std::uint32_t bits = (1u << kJavaDocTagTypeCount) - 1;
    for (const TJavaDocTagType left : {TJavaDocTagType::Event, TJavaDocTagType::CustomID, TJavaDocTagType::Hide})
        bits &= ~(1u << static_cast<unsigned>(left));
    return TJavaDocTagTypes::FromBits(bits);
}

void TSimple_PropertyDocInheritanceHandler::InheritFromAncestorMember(TOPascal_Property* ancestorMember,
                                                                      TOPascal_Property* member) {
    QS_ASSERT(ancestorMember && member, kUnit);
    const TJavaDocTags* source = ancestorMember->DocTags();
    if (!source) return;
    TJavaDocTags* own = member->DocTags();
    // A lone Hide tag is not an inherited type, so such a member still counts as undocumented and
    // takes the full merge.
    if (own && own->HasAnyTagOf(InheritedDocTagTypes()))
        MergeTagGroupByName(source, own, TJavaDocTagType::Param);
    else
        MergeMissingTags(*member->GetOrCreateDocTags(), source, InheritedDocTagTypes());
}

void TSimple_PropertyDocInheritanceHandler::InheritFromEventType(TOPascal_EventType* eventType, TOPascal_Event* event) {
    QS_ASSERT(eventType && event, kUnit);
    const TJavaDocTags* source = eventType->DocTags();
    const TJavaDocTagGroup* params = source ? source->FindGroup(TJavaDocTagType::Param) : nullptr;
    if (!params || params->Count() == 0) return;
    TJavaDocTags* own = event->GetOrCreateDocTags();
    if (TJavaDocTagGroup* ownParams = own->FindGroup(TJavaDocTagType::Param))
        MergeGroupTagsByName(params, ownParams);
    else
        CopyTagGroupIntoTags(params, own);
}

}  // namespace vessaro
