// Pushing the tags of a binary unit doc into the semantic model of the
// parsed unit: every item gives its tags to the model object of the same
// name, keeping the model's tags of the types the item lacks.

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/unit_doc_overload_matching.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";

// Each item gives its tags to the first model object of its name (ignoring
// case) among the count objects that get hands out; items without one are
// skipped.
template <class Get>
void TransferList(const TStringList& items, int count, Get get) {
    TStringList objects;
    for (int i = 0; i < count; ++i) {
        TOPascal_NamedSemanticObject* object = get(i);
        objects.Add(object->Name, object);
    }
    for (int i = 0; i < items.Count(); ++i) {
        auto* item = ItemAt<TqsUnitDocItem>(items, i);
        const int index = objects.IndexOf(item->Name());
        if (index >= 0) item->TransferDocTagsTo(static_cast<TOPascal_NamedSemanticObject*>(objects.Objects(index)));
    }
}
}  // namespace

void TqsUnitDocItem::TransferDocTagsTo(TqsDocumentedPersistentObject* target) {
    QS_ASSERT(target != nullptr, kUnit);
    if (TJavaDocTags* targetTags = target->DocTags()) {
        if (!tags_ || !tags_->HasAnyTags()) return;
        // The model's tags join the item's: a single tag of a type the item
        // has gives only its name, groups of a type it has are appended.
        tags_->MergeFrom(*targetTags, TJavaDocMergeMode::Keep);
    }
    target->SetDocTags(std::move(tags_));
}

void TqsUnitDoc_MethodOrRoutineGroup::TransferDocTagsTo(TqsDocumentedPersistentObject* target) {
    auto* modelGroup = dynamic_cast<TOPascal_RoutineOrMethodGroup*>(target);
    QS_ASSERT(modelGroup != nullptr, kUnit);
    GetGroupDocMerger().Match(this, modelGroup);
}

void TqsUnitDoc_ClassOrInterface::TransferDocTagsTo(TqsDocumentedPersistentObject* target) {
    auto* model = dynamic_cast<TOPascal_ClassOrInterface*>(target);
    QS_ASSERT(model != nullptr, kUnit);
    TqsUnitDocItem::TransferDocTagsTo(model);
    TransferList(*properties_, model->PropertyCount(), [model](int i) { return model->GetProperty(i); });
    TransferList(*methodGroups_,
                 model->MethodGroupCount(), [model](int i) { return model->GetMethodGroup(i); });
    TransferList(*events_, model->EventCount(), [model](int i) { return model->GetEvent(i); });
}

void TqsBinaryUnitDoc::TransferDocTagsTo(TqsDocumentedPersistentObject* target) {
    auto* unit = dynamic_cast<TOPascal_Unit*>(target);
    QS_ASSERT(unit != nullptr, kUnit);
    TqsUnitDocItem::TransferDocTagsTo(unit);
    TransferList(*classes_, unit->ClassCount(), [unit](int i) { return unit->GetClass(i); });
    TransferList(*interfaces_, unit->InterfaceCount(), [unit](int i) { return unit->GetInterface(i); });
    TransferList(*routineGroups_,
                 unit->RoutineGroupCount(), [unit](int i) { return unit->GetRoutineGroup(i); });
    TransferList(*types_, unit->OtherTypeCount(), [unit](int i) { return unit->GetOtherType(i); });
    TransferList(*variables_, unit->VariableCount(), [unit](int i) { return unit->GetVariable(i); });
    TransferList(*constants_, unit->ConstantCount(), [unit](int i) { return unit->GetConstant(i); });
    TransferList(*resourceStrings_,
                 unit->ResourceStringCount(), [unit](int i) { return unit->GetResourceString(i); });
}

void TransferUnitDocTags(TqsBinaryUnitDoc* binaryUnitDoc, TOPascal_Unit* unit) {
    QS_ASSERT(binaryUnitDoc != nullptr, kUnit);
    binaryUnitDoc->TransferDocTagsTo(unit);
}

}  // namespace vessaro
