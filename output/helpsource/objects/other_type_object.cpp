// The "OtherType" object: its current item and symbol.

#include "output/helpsource/objects/other_type_object.h"

#include "sourceanalysis/model/opascal_declarations.h"
#include "output/helpsource/doc_tag_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Exposes the current type's declaration and its documented enum values to templates. SetOtherType
// stores the item in the base class, from which the members registered here read it when called.
// FillSymbol supplies the kind-specific part of the symbol name.
TQ4R_TemplatoObject_OtherType::TQ4R_TemplatoObject_OtherType() {
    RegisterTextQuery("Declaration", [this] {
        // Without a current item the query writes nothing.
        if (GetOtherType()) Output(GetOtherType()->Declaration);
    });
    RegisterBooleanQuery("HasDocumentedEnumValues", [this] { return HasTag(TJavaDocTagType::Enum); });
    RegisterEnumerator("EnumDocumentedEnumValues", [this](TqsCompiledTemplate& itemTemplate) {
        const TJavaDocTags* tags = Tags();
        // Having no tags at all and having no Enum group both end the enumeration without output.
        const TJavaDocTagGroup* group = tags ? tags->FindGroup(TJavaDocTagType::Enum) : nullptr;
        if (!group) return;
        TqsTemplatoLanguage_DocumentedEnumValue& receiver = HelpSourceEngine().DocumentedEnumValue();
        for (int index = 0; index < group->Count(); ++index) {
            // The second argument counts from 1 while the index counts from 0: the first tag gets
            // 1 and even, the second 2 and odd.
            receiver.SetFromTag(*group->GetTag(index), index + 1);
            receiver.SetIsEven(index % 2 == 0);
            itemTemplate.Execute();
        }
    });
    SortMembers();
}

void TQ4R_TemplatoObject_OtherType::SetOtherType(TOPascal_OtherType* item) { SetItem(item); }

TOPascal_OtherType* TQ4R_TemplatoObject_OtherType::GetOtherType() const {
    // The cast is valid as long as items are stored through SetOtherType.
    return static_cast<TOPascal_OtherType*>(Item());
}

void TQ4R_TemplatoObject_OtherType::FillSymbol(TqsSymbolName& symbol, const std::string& unitName,
                                               const std::string& name) const {
    symbol.SetAsOtherType(unitName, name);
}

}  // namespace vessaro
