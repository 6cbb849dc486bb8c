/*
 * Keeps the overloads of one name in an owning list and answers most questions about the group by
 * asking them. Overloads arrive through AddOverload or from the filer, and both paths set each
 * overload's Group pointer. Bodies are attached from a matching implementation group and can be
 * dropped again later. BuildGroupDocTags runs once, after the overloads are in place, and decides
 * whether DocTags forwards to the single overload or returns a merged list of the group's own.
 * Method groups add scans over their methods, which FillInfoByte packs into one byte.
 */
#include "sourceanalysis/model/opascal_groups.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/unit_doc_item.h"
#include "sourceanalysis/model/info_byte_wrappers.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";

[[noreturn]] void RaiseInvalidCast() { throw Exception("Invalid class typecast"); }

// Makes a separate tag object, so the group's list and the overload's list never share ownership
// of one tag.
std::unique_ptr<TJavaDocTag> CopyOfTag(const TJavaDocTag& tag) {
    auto copy = std::make_unique<TJavaDocTag>();
    copy->Assign(tag);
    return copy;
}

}  // namespace

TOPascal_RoutineOrMethodGroup::TOPascal_RoutineOrMethodGroup() : overloads_(NewOwnedNameList()) {}

TOPascal_RoutineOrMethodGroup::~TOPascal_RoutineOrMethodGroup() = default;

void TOPascal_RoutineOrMethodGroup::ReadWrite(IqsFiler& filer) {
    TOPascal_NamedSemanticObject::ReadWrite(filer);
    filer.HandleMediumKeyedObjectList(overloads_.get(), OverloadClass());
    // The Group pointer is not part of what is handled here, so a freshly read list has to be
    // linked back to this group.
    if (filer.IsReading())
        for (int i = 0; i < Count(); ++i) GetRoutineOrMethod(i)->Group = this;
}

// The loop stops at the first overload that is not hidden: with hidden, visible, hidden it asks
// two and stores kNotHidden. The result is kept in hiddenState_ and AddOverload does not reset it,
// so the overloads should be complete before the first call.
bool TOPascal_RoutineOrMethodGroup::IsHidden() const {
    NoteDeclarationsRead(*this);
    if (hiddenState_ == kHiddenUnknown) {
        bool hidden = Count() > 0;
        for (int i = 0; hidden && i < Count(); ++i) hidden = GetRoutineOrMethod(i)->IsHidden();
        hiddenState_ = hidden ? kHidden : kNotHidden;
    }
    return hiddenState_ == kHidden;
}

// The inherited call deals with the item itself; the rest hands its overload items down to the
// overloads.
void TOPascal_RoutineOrMethodGroup::TakeUnitDocTags(UnitDocItem* item) {
    TOPascal_NamedSemanticObject::TakeUnitDocTags(item);
    if (item->OverloadItemCount() == 0) return;
    if (Count() == 1) {
        TOPascal_RoutineOrMethod* overload = GetRoutineOrMethod(0);
        // With one overload and one item, the item is taken whatever its signature says. With one
        // overload and several items the signature decides, and if none fits, item 0 is used, so a
        // lone overload gets an item in either case.
        UnitDocItem* match = item->OverloadItemCount() == 1
                                    ? item->GetOverloadItem(0)
                                    : item->FindOverloadItem(overload->Signature, overload->IsOverload);
        overload->TakeUnitDocTags(match ? match : item->GetOverloadItem(0));
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        TOPascal_RoutineOrMethod* overload = GetRoutineOrMethod(i);
        // Among several overloads a wrong guess would put the text on the wrong one, so an
        // overload without a match receives nothing.
        if (UnitDocItem* match = item->FindOverloadItem(overload->Signature, overload->IsOverload))
            overload->TakeUnitDocTags(match);
    }
}

bool TOPascal_RoutineOrMethodGroup::HasTagInTree(TJavaDocTagType type) const {
    for (int i = 0; i < Count(); ++i)
        if (GetRoutineOrMethod(i)->HasTagInTree(type)) return true;
    return false;
}

void TOPascal_RoutineOrMethodGroup::VisitDocTags(IqsSeeTagCompleter& completer) {
    for (int i = 0; i < Count(); ++i) GetRoutineOrMethod(i)->VisitDocTags(completer);
}

TJavaDocTags* TOPascal_RoutineOrMethodGroup::DocTags() const {
    // The flag is set only by BuildGroupDocTags, which has already asserted that overload 0
    // exists. Until then the inherited list is returned.
    if (sharesOverloadTags_) return GetRoutineOrMethod(0)->DocTags();
    return TOPascal_NamedSemanticObject::DocTags();
}

TJavaDocTags* TOPascal_RoutineOrMethodGroup::GetOrCreateDocTags() {
    // Tags added through a sharing group land in the overload's own list, so both keep showing the
    // same tags.
    if (sharesOverloadTags_) return GetRoutineOrMethod(0)->GetOrCreateDocTags();
    return TOPascal_NamedSemanticObject::GetOrCreateDocTags();
}

TOPascal_RoutineOrMethod* TOPascal_RoutineOrMethodGroup::GetRoutineOrMethod(int index) const {
    return ItemAt<TOPascal_RoutineOrMethod>(*overloads_, index);
}

TOPascal_Routine* TOPascal_RoutineOrMethodGroup::GetRoutine(int index) const {
    auto* routine = dynamic_cast<TOPascal_Routine*>(GetRoutineOrMethod(index));
    if (!routine) RaiseInvalidCast();
    return routine;
}

TOPascal_Method* TOPascal_RoutineOrMethodGroup::GetMethod(int index) const {
    auto* method = dynamic_cast<TOPascal_Method*>(GetRoutineOrMethod(index));
    if (!method) RaiseInvalidCast();
    return method;
}

TOPascal_Routine* TOPascal_RoutineOrMethodGroup::GetFirstRoutine() const {
    if (Count() == 0)
        RaiseInternalError("No routines in routineGroup: " + Name, std::string(ClassName()) + ".GetFirstRoutine");
    return GetRoutine(0);
}

TOPascal_Method* TOPascal_RoutineOrMethodGroup::GetFirstMethod() const {
    if (Count() == 0)
        RaiseInternalError("No methods in methodGroup: " + Name, std::string(ClassName()) + ".GetFirstMethod");
    return GetMethod(0);
}

TOPascal_RoutineOrMethod* TOPascal_RoutineOrMethodGroup::AddOverload(
    std::unique_ptr<TOPascal_RoutineOrMethod> overload) {
    QS_ASSERT(overload != nullptr, kUnit);
    // Taken before the insertion, so the first overload gets 0 and the third gets 2.
    overload->OverloadIndex = static_cast<std::uint16_t>(Count());
    overload->Group = this;
    overloads_->Add(overload->Signature, overload.get());
    // The pointer is released only after Add has returned, so an exception thrown before that
    // still frees the overload.
    return overload.release();
}

TOPascal_RoutineOrMethod* TOPascal_RoutineOrMethodGroup::FindOverload(std::string_view signature,
                                                                      bool allowSingle) const {
    // The signature is not looked at here: a one-overload group returns its overload even for a
    // text that does not match.
    if (allowSingle && Count() == 1) return GetRoutineOrMethod(0);
    const int index = overloads_->IndexOf(signature);
    if (index >= 0) return GetRoutineOrMethod(index);
    // The list is keyed by Signature, while this pass compares Parameters, so a text that is not a
    // key can still find its overload.
    for (int i = 0; i < Count(); ++i)
        if (SameSignatureIgnoringWhiteSpace(GetRoutineOrMethod(i)->Parameters, signature))
            return GetRoutineOrMethod(i);
    return nullptr;
}

void TOPascal_RoutineOrMethodGroup::AttachImplementations(const TOPascal_MethodOrRoutineImplementationGroup* group) {
    QS_ASSERT(group != nullptr, kUnit);
    // A stored group without implementations (a damaged cache record) has
    // no body to give.
    if (group->Count() == 0) return;
    if (Count() == 1) {
        TOPascal_RoutineOrMethod* overload = GetRoutineOrMethod(0);
        // A single implementation is used without comparing signatures. With two or more the
        // signature is tried first, and if it finds nothing, the implementation at index 0
        // supplies the body.
        const TOPascal_RoutineOrMethodImplementation* match =
            group->Count() > 1 ? group->FindBySignature(overload->Signature) : nullptr;
        overload->Body = (match ? match : group->GetImplementation(0))->Body;
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        TOPascal_RoutineOrMethod* overload = GetRoutineOrMethod(i);
        // With several overloads there is no fallback; an overload without a match keeps the Body
        // it had.
        if (const auto* match = group->FindBySignature(overload->Signature)) overload->Body = match->Body;
    }
}

void TOPascal_RoutineOrMethodGroup::ClearImplementationTexts() {
    // Swapped out rather than cleared: a cleared string keeps its buffer,
    // and every unit's bodies would stay for the rest of the build.
    for (int i = 0; i < Count(); ++i) std::string().swap(GetRoutineOrMethod(i)->Body);
}

void TOPascal_RoutineOrMethodGroup::BuildGroupDocTags() {
    QS_ASSERT(Count() > 0, kUnit);
    // Nothing may have created tags on the group before this point, and a second call fails the
    // assertion even if the first one left no list.
    QS_ASSERT(!groupTagsBuilt_ && DocTags() == nullptr, kUnit);
    groupTagsBuilt_ = true;
    if (Count() == 1) {
        // Nothing is copied for a single overload; from here on both tag accessors forward to it.
        sharesOverloadTags_ = true;
        return;
    }
    TJavaDocTags* tags = TOPascal_NamedSemanticObject::GetOrCreateDocTags();
    bool haveSummary = false;
    // For example, if the first overload has no tags, the second a summary and an example, and the
    // third a summary and a see-also, the group gets the second's summary and example and the
    // third's see-also. The third's summary is skipped because haveSummary is already set.
    for (int i = 0; i < Count(); ++i) {
        const TJavaDocTags* own = GetRoutineOrMethod(i)->DocTags();
        if (!own) continue;
        if (!haveSummary) {
            if (const TJavaDocTag* summary = own->FindSingleTag(TJavaDocTagType::Summary)) {
                tags->AddTag(CopyOfTag(*summary));
                haveSummary = true;
            }
        }
        CopyTagGroupIntoTags(own->FindGroup(TJavaDocTagType::SeeAlso), tags);
        CopyTagGroupIntoTags(own->FindGroup(TJavaDocTagType::Example), tags);
    }
}

TqsDocumentedPersistentObject* TOPascal_RoutineGroup::GetOwner() const { return Unit; }

TOPascal_Routine* TOPascal_RoutineGroup::AddRoutine(std::unique_ptr<TOPascal_Routine> routine) {
    // The downcast holds because AddOverload returns the very object it was given.
    return static_cast<TOPascal_Routine*>(AddOverload(std::move(routine)));
}

const PersistentClass& TOPascal_RoutineGroup::OverloadClass() const {
    return PersistentClassOf<TOPascal_Routine>;
}

TqsDocumentedPersistentObject* TOPascal_MethodGroup::GetOwner() const { return Owner; }

TOPascal_Unit* TOPascal_MethodGroup::GetUnit() const { return Owner ? Owner->GetUnit() : nullptr; }

TOPascal_Method* TOPascal_MethodGroup::AddMethod(std::unique_ptr<TOPascal_Method> method) {
    return static_cast<TOPascal_Method*>(AddOverload(std::move(method)));
}

const PersistentClass& TOPascal_MethodGroup::OverloadClass() const { return PersistentClassOf<TOPascal_Method>; }

// Stops at the first method that satisfies the predicate and gives false for an empty group.
// GetMethod raises if an overload is not a method.
template <class Predicate>
bool TOPascal_MethodGroup::AnyMethod(Predicate predicate) const {
    for (int i = 0; i < Count(); ++i)
        if (predicate(*GetMethod(i))) return true;
    return false;
}

bool TOPascal_MethodGroup::HasMethodWithVisibility(TOPascal_Visibilities visibilities) const {
    return AnyMethod([&](const TOPascal_Method& m) { return visibilities.Contains(m.Visibility); });
}

// Compares enumerator values, so it depends on TOPascal_Visibility being declared from least to
// most visible, as does MaxVisibility. HasMethodWithVisibility tests set membership instead and
// does not need that order.
bool TOPascal_MethodGroup::HasMethodAtLeastVisible(TOPascal_Visibility minimum) const {
    return AnyMethod([&](const TOPascal_Method& m) { return m.Visibility >= minimum; });
}

bool TOPascal_MethodGroup::IsAbstract() const {
    // Asks whether a non-abstract method exists and negates the answer, so one abstract and one
    // concrete overload give false.
    return !AnyMethod([](const TOPascal_Method& m) { return !m.IsAbstract; });
}

bool TOPascal_MethodGroup::IsDynamic() const {
    return AnyMethod([](const TOPascal_Method& m) { return m.IsDynamic(); });
}

bool TOPascal_MethodGroup::IsMessage() const {
    return AnyMethod([](const TOPascal_Method& m) { return m.IsMessage(); });
}

bool TOPascal_MethodGroup::IsOverride() const {
    return AnyMethod([](const TOPascal_Method& m) { return m.IsOverride(); });
}

bool TOPascal_MethodGroup::IsVirtual() const {
    return AnyMethod([](const TOPascal_Method& m) { return m.IsVirtual(); });
}

TOPascal_Visibility TOPascal_MethodGroup::MaxVisibility() const {
    TOPascal_Visibility result = TOPascal_Visibility::Private;
    for (int i = 0; i < Count(); ++i) result = std::max(result, GetMethod(i)->Visibility);
    return result;
}

// The flags describe the group as a whole and may come from different overloads: one virtual and
// one override method set both bits. Abstract is the exception, since it needs every overload to
// agree.
void TOPascal_MethodGroup::FillInfoByte(TQ4R_MethodInfoByteWrapper& wrapper) const {
    // Cleared first so that bits left from an earlier use of the wrapper do not survive.
    wrapper.Byte = 0;
    wrapper.SetVisibility(MaxVisibility());
    wrapper.SetIsOverride(IsOverride());
    wrapper.SetIsVirtual(IsVirtual());
    wrapper.SetIsDynamic(IsDynamic());
    wrapper.SetIsAbstract(IsAbstract());
    wrapper.SetIsMessage(IsMessage());
}

}  // namespace vessaro
