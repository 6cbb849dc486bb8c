/*
 * Keeps the registered ways to an instance in entries_, keyed by category and name, and finds them
 * again by a component's full name. Registering appends and clears sorted_; the next GetInstance
 * sorts once and then searches by halves, so a run of registrations costs a single sort.
 * Registrations with information also go into infos_, a separate list that GetCount and GetItem
 * expose by index.
 */
#include "framework/components/component_factory.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_StandardComponentFactory";
}

TQ4XInternalComponentInfo::TQ4XInternalComponentInfo(std::string category, std::string name, std::string description,
                                                     std::string longDescription, IntfPtr<IInterface> info)
    : category_(std::move(category)),
      name_(std::move(name)),
      description_(std::move(description)),
      longDescription_(std::move(longDescription)),
      info_(std::move(info)) {}

void TQ4XStandardComponentFactory::AddEntry(ListEntry entry) {
    entries_.push_back(std::move(entry));
    // An appended key may fall anywhere in the order, and the binary search in GetInstance could
    // miss entries if the flag stayed set.
    sorted_ = false;
}

void TQ4XStandardComponentFactory::AddInfo(const std::string& category, const std::string& name,
                                           const std::string& description, const std::string& longDescription,
                                           IntfPtr<IInterface> info) {
    // Sorting touches entries_ only, so an index into infos_ keeps naming the same registration.
    infos_.emplace_back(new TQ4XInternalComponentInfo(category, name, description, longDescription, std::move(info)));
}

void TQ4XStandardComponentFactory::RegisterInstance(const std::string& category, const std::string& name,
                                                    IntfPtr<IInterface> instance) {
    // The key must be built just as GetFullName builds its answer: "Services/BuildProcess" and
    // "Runner" give "Services/BuildProcess/Runner".
    AddEntry({category + "/" + name, std::move(instance), nullptr, nullptr});
}

void TQ4XStandardComponentFactory::RegisterMethod(const std::string& category, const std::string& name,
                                                  CreateComponentMethod method) {
    // Checks for an empty callback at the registering place, not at the first use of the
    // component.
    QS_ASSERT(method, kUnit);
    AddEntry({category + "/" + name, nullptr, std::move(method), nullptr});
}

void TQ4XStandardComponentFactory::RegisterFunction(const std::string& category, const std::string& name,
                                                    CreateComponentFunction function) {
    QS_ASSERT(function, kUnit);
    AddEntry({category + "/" + name, nullptr, nullptr, std::move(function)});
}

void TQ4XStandardComponentFactory::RegisterInstanceWithInfo(const std::string& category, const std::string& name,
                                                            IntfPtr<IInterface> instance,
                                                            const std::string& description,
                                                            const std::string& longDescription,
                                                            IntfPtr<IInterface> info) {
    RegisterInstance(category, name, std::move(instance));
    AddInfo(category, name, description, longDescription, std::move(info));
}

void TQ4XStandardComponentFactory::RegisterMethodWithInfo(const std::string& category, const std::string& name,
                                                          CreateComponentMethod method,
                                                          const std::string& description,
                                                          const std::string& longDescription,
                                                          IntfPtr<IInterface> info) {
    // The entry goes first: if the check of the callback raises, no information is left behind for
    // a component without an entry.
    RegisterMethod(category, name, std::move(method));
    AddInfo(category, name, description, longDescription, std::move(info));
}

void TQ4XStandardComponentFactory::RegisterFunctionWithInfo(const std::string& category, const std::string& name,
                                                            CreateComponentFunction function,
                                                            const std::string& description,
                                                            const std::string& longDescription,
                                                            IntfPtr<IInterface> info) {
    RegisterFunction(category, name, std::move(function));
    AddInfo(category, name, description, longDescription, std::move(info));
}

IntfPtr<IQ4XComponentInfo> TQ4XStandardComponentFactory::GetItem(int index) {
    // The negative test has to precede the cast to size_t. With three infos, 0 to 2 are valid and
    // 3 raises.
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return infos_[static_cast<size_t>(index)];
}

IntfPtr<IInterface> TQ4XStandardComponentFactory::GetInstance(IQ4XComponent* component) {
    QS_ASSERT(component, kUnit);
    // Sort, search and the final equality test must all use this same case-ignoring comparison, or
    // the search would run over a list not in its order.
    const auto keyLess = [](const ListEntry& a, const ListEntry& b) { return AnsiCompareText(a.key, b.key) < 0; };
    if (!sorted_) {
        // Stability keeps equal keys in registration order: after "A/X" and then "a/x", the search
        // lands on "A/X". Later entries are appended behind, so a new sort keeps this too.
        std::stable_sort(entries_.begin(), entries_.end(), keyLess);
        sorted_ = true;
    }
    const std::string key = component->GetFullName();
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const ListEntry& e, const std::string& k) { return AnsiCompareText(e.key, k) < 0; });
    // The search gives the first key not less than the wanted one, which may be another key: with
    // "a/b" and "a/d" stored, "a/c" lands on "a/d" and the answer is nil.
    if (found == entries_.end() || AnsiCompareText(found->key, key) != 0) return nullptr;
    // Copied: a creating callback may register further components.
    const ListEntry entry = *found;
    return GetActiveInstance(entry, component);
}

IntfPtr<IInterface> TQ4XStandardComponentFactory::GetActiveInstance(const ListEntry& entry, IQ4XComponent* component) {
    if (entry.instance) return entry.instance;
    if (entry.function) return entry.function(component);
    if (entry.method) return entry.method(component);
    // Reached when all three ways are empty, as after RegisterInstance with a nil instance.
    throw Exception("Internal error in TQ4XStandardComponentFactory_ListEntry.GetActiveInstance");
}

IQ4XStandardComponentFactory& TheComponentFactory() {
    // The static pointer holds a count of its own, so the plain reference given to callers stays
    // valid until static objects are destroyed at exit.
    static const IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    return *factory;
}

}  // namespace vessaro
