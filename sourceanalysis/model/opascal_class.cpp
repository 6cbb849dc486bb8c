/*
 * Adds to the common class and interface code what a class has besides: a linked ancestor,
 * subclasses and implemented interfaces. Links are plain pointers, kept beside the names in the
 * lists, and SortLinks orders those lists. FindMatchingMethod climbs the linked ancestors, so it
 * sees only as far as linking has gone.
 */
#include "sourceanalysis/model/opascal_class.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1OPascalSemantics";
}

TOPascal_Class::TOPascal_Class() { AncestorName = "TObject"; }

TOPascal_Class::~TOPascal_Class() = default;

void TOPascal_Class::ReadWrite(IqsFiler& filer) {
    TOPascal_ClassOrInterface::ReadWrite(filer);
    // The sort moves entries, so an index taken before a write may mean another interface
    // afterwards.
    if (!filer.IsReading()) implementedInterfaces_.Sort();
    filer.HandleBoolean(IsPacked);
    filer.HandleStringList(&implementedInterfaces_);
}

TOPascal_ClassOrInterface* TOPascal_Class::GetAncestor() const { return Ancestor; }

void TOPascal_Class::SortLinks() {
    if (subclasses_) subclasses_->Sort();
    implementedInterfaces_.Sort();
}

void TOPascal_Class::AddSubclass(TOPascal_Class* subclass) {
    QS_ASSERT(subclass != nullptr, kUnit);
    if (!subclasses_) subclasses_ = std::make_unique<TStringList>();
    subclasses_->Add(subclass->Name, subclass);
}

int TOPascal_Class::SubclassCount() const { return ListCount(subclasses_.get()); }

TOPascal_Class* TOPascal_Class::GetSubclass(int index) const {
    // The list exists only once AddSubclass has run, so an index is valid only below
    // SubclassCount.
    QS_ASSERT(subclasses_ != nullptr, kUnit);
    return ItemAt<TOPascal_Class>(*subclasses_, index);
}

bool TOPascal_Class::HasIncludedSubclasses() const {
    for (int i = 0; i < SubclassCount(); ++i)
        if (GetSubclass(i)->IsIncluded()) return true;
    return false;
}

void TOPascal_Class::AddImplementedInterfaceName(const std::string& name) { implementedInterfaces_.Add(name); }

TOPascal_Interface* TOPascal_Class::GetImplementedInterface(int index) const {
    return ItemAt<TOPascal_Interface>(implementedInterfaces_, index);
}

void TOPascal_Class::LinkImplementedInterface(int index, TOPascal_Interface* implemented) {
    implementedInterfaces_.SetObject(index, implemented);
}

TOPascal_Method* TOPascal_Class::FindMatchingMethod(const TOPascal_Method* method) const {
    QS_ASSERT(method != nullptr, kUnit);
    const std::string name = method->GetRoutineName();
    TOPascal_AncestorWalk walk(*this);
    do {
        // A group without a fitting overload does not end the search; the walk goes on to the next
        // ancestor. The class itself is looked at before the first Next.
        if (const TOPascal_MethodGroup* group = walk.Current().FindMethodGroup(name))
            if (auto* found = group->FindOverload(method->Signature, true)) return static_cast<TOPascal_Method*>(found);
    } while (walk.Next());
    return nullptr;
}

}  // namespace vessaro
