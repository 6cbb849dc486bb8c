/*
 * Holds typed property values, the sets that group them and the cached Boolean reader on top. In a
 * global set, a property whose definition names a registry place is loaded on first use through
 * the property system's value store and written back on each change. An accepted change raises the
 * property's change count, which the wrapper compares with the last count it saw to decide whether
 * to convert the text again. Sets hold shared references, so a property can belong to several sets
 * at once.
 */
#include "framework/properties/typed_properties.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/build_file_log.h"
#include "framework/properties/property_system.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_PropertySystem_Imp";
const char* const kUtilsUnit = "Q4X_PropertySystem_Utils";

IntfPtr<IQ4XPropertyValueStore> GlobalValueStore() {
    // The store is reached through the property system's own object, asked for its second
    // interface.
    IntfPtr<IQ4XPropertyValueStore> store = Supports<IQ4XPropertyValueStore>(ThePropertySystem().get());
    QS_ASSERT(store, kUnit);
    return store;
}

}  // namespace

// ---- TqsTypedProperty ----

TqsTypedProperty::TqsTypedProperty(IntfPtr<IQ4XPropertyClass> definition, bool global)
    : definition_(std::move(definition)), changeCount_(1), global_(global) {
    // The count of 1 set above is higher than a wrapper's initial 0, so a wrapper's first read
    // always fetches the value, even if nobody has set it.
    QS_ASSERT(definition_, kUnit);
    name_ = definition_->GetName();
}

TqsTypedProperty::TqsTypedProperty(std::string name) : name_(std::move(name)), changeCount_(0) {}

bool TqsTypedProperty::IsPersistent() {
    return global_ && definition_ && !definition_->GetRegistryNode().empty();
}

std::string TqsTypedProperty::GetTitle() { return definition_ ? definition_->GetTitle() : name_; }

// Uses the definition unchecked; callers make sure of IsPersistent first.
void TqsTypedProperty::RegistryPlace(std::string& key, std::string& valueName) {
    SplitRegistryNode(definition_->GetRegistryNode(), GlobalValueStore()->GetBaseKey(), key, valueName);
}

void TqsTypedProperty::Load() {
    QS_ASSERT(IsPersistent(), kUnit);
    // A failed read is not retried: the property keeps its value from then on.
    loaded_ = true;
    std::string key, valueName, value;
    RegistryPlace(key, valueName);
    GlobalValueStore()->ReadValue(key, valueName, value);
    // Assigned only once the read has returned, so an exception leaves the earlier value in place.
    value_ = value;
}

std::string TqsTypedProperty::GetValue() {
    if (IsPersistent() && !loaded_) {
        Load();
    } else if (IsPersistent() && BuildSettingsNoted()) {
        // Read before the build began: the build reads it now.
        std::string key, valueName;
        RegistryPlace(key, valueName);
        NoteBuildSetting(key, valueName, value_);
    }
    // The default is filled in on reading and never stored in value_. An empty value therefore
    // cannot be told from an unset one: with default "Yes", setting "" reads back as "Yes".
    if (value_.empty() && definition_) return definition_->GetDefaultValue();
    return value_;
}

bool TqsTypedProperty::SetValue(const std::string& text) {
    // Compare with what the registry holds, or clearing a value never read
    // would leave the old one stored.
    if (IsPersistent() && !loaded_) Load();
    // Compares with the stored text, not with what GetValue returns. With nothing stored and
    // default "Yes", setting "Yes" still counts as a change and is written.
    if (text == value_) return false;
    ++changeCount_;
    if (IsPersistent()) {
        std::string key, valueName;
        RegistryPlace(key, valueName);
        // The registry is written before value_ changes, so if the write raises, the property
        // still holds its old text.
        GlobalValueStore()->WriteValue(key, valueName, text);
    }
    value_ = text;
    return true;
}

// ---- TqsTypedProperties ----

IntfPtr<IQ4XTypedProperty> TqsTypedProperties::AddFromClass(IQ4XPropertyClass* definition) {
    QS_ASSERT(definition, kUnit);
    // The new property takes over the set's global flag, which decides whether it can persist.
    // Names are not checked for duplicates.
    IntfPtr<IQ4XTypedProperty> property(new TqsTypedProperty(IntfPtr<IQ4XPropertyClass>(definition), global_));
    items_.push_back(property);
    return property;
}

bool TqsTypedProperties::SetValueByName(const std::string& name, const std::string& value, bool create) {
    // For an existing property the result says whether the text changed; a newly created one
    // always gives true.
    if (const IntfPtr<IQ4XTypedProperty> property = FindByName(name)) return property->SetValue(value);
    if (!create) throw Exception("No property named: " + name + " in the property collection.");
    IntfPtr<IQ4XTypedProperty> property(new TqsTypedProperty(name));
    items_.push_back(property);
    // Goes from count 0 to 1 when the value is not empty. An empty value equals the initial text,
    // so the count stays 0.
    property->SetValue(value);
    return true;
}

void TqsTypedProperties::ResetValues(bool removeUndefined) {
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (size_t i = items_.size(); i-- > 0;) {
        const IntfPtr<IQ4XTypedProperty> property = items_[i];
        property->AssignValue("");
        if (removeUndefined && !property->GetPropertyClass()) items_.erase(items_.begin() + static_cast<long>(i));
    }
}

int TqsTypedProperties::Add(IntfPtr<IQ4XTypedProperty> property) {
    QS_ASSERT(property, kUnit);
    items_.push_back(std::move(property));
    return GetCount() - 1;
}

IntfPtr<IQ4XTypedProperties> TqsTypedProperties::SelectForInfoNode(IqsInfoNode* node) {
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsInfoNodeClass> nodeClass = node->GetNodeClass();
    QS_ASSERT(nodeClass, kUnit);
    const std::string id = UpperCase(nodeClass->GetID());
    auto selection = MakeInterface<TqsTypedProperties>(global_);
    for (const IntfPtr<IQ4XTypedProperty>& property : items_) {
        const IntfPtr<IQ4XPropertyClass> definition = property->GetPropertyClass();
        // The selection shares the property objects, so a change made through it also shows in
        // this set. Properties without a definition belong to no node and are left out.
        if (definition && UpperCase(definition->GetNode()) == id) selection->Add(property);
    }
    // The handler is copied as it is now; setting another one on this set later does not reach the
    // selection.
    selection->SetOnChanged(onChanged_);
    return selection;
}

IntfPtr<IQ4XTypedProperty> TqsTypedProperties::GetItem(int index) {
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

// Ignores letter case and returns the first match, so a later property of the same name is hidden
// behind it.
IntfPtr<IQ4XTypedProperty> TqsTypedProperties::FindByName(const std::string& name) {
    for (const IntfPtr<IQ4XTypedProperty>& property : items_)
        if (SameText(property->GetName(), name)) return property;
    return nullptr;
}

std::string TqsTypedProperties::GetValueDef(const std::string& name, const std::string& defaultValue) {
    const IntfPtr<IQ4XTypedProperty> property = FindByName(name);
    // The fallback is for an unknown name only; a property that exists but is empty returns its
    // own empty text or its definition's default.
    return property ? property->GetValue() : defaultValue;
}

bool TqsTypedProperties::GetBooleanDef(const std::string& name, bool defaultValue) {
    const IntfPtr<IQ4XTypedProperty> property = FindByName(name);
    return property ? StrToBooleanDef(property->GetValue(), defaultValue) : defaultValue;
}

bool TqsTypedProperties::SetBoolean(const std::string& name, bool value) {
    // Stores words where a check row uses "1" and "0"; both are read back through StrToBooleanDef.
    // The property is created if the name is unknown.
    return SetValueByName(name, value ? "Yes" : "No", true);
}

void CheckPropertiesReadableFromProjectFile(IQ4XTypedProperties* properties) {
    QS_ASSERT(properties, kUnit);
    // The global flag alone is enough, even for an empty set. The loop catches persistent
    // properties that were added to an ordinary set, and stops at the first.
    bool holdsGlobal = properties->IsGlobal();
    for (int i = 0; !holdsGlobal && i < properties->GetCount(); ++i)
        holdsGlobal = properties->GetItem(i)->IsPersistent();
    if (holdsGlobal) throw Exception("Values read from a project file cannot change global settings.");
}

// ---- Wrappers ----

TQ4XPropertyWrapper::TQ4XPropertyWrapper(std::string propertyName, IntfPtr<IQ4XTypedProperties> properties)
    : propertyName_(std::move(propertyName)), properties_(std::move(properties)) {
    QS_ASSERT(!propertyName_.empty() && properties_, kUtilsUnit);
}

void TQ4XPropertyWrapper::Synchronize() {
    // The name is looked up once and the property kept, so the wrapper goes on following that
    // object even if the set is cleared later.
    if (!property_) {
        property_ = properties_->FindByName(propertyName_);
        if (!property_) throw Exception("Internal error. Unknown property: " + propertyName_);
    }
    // The count is taken before the refresh and kept afterwards, so a change counted in between
    // leaves a higher count and triggers another refresh next time.
    const int changeCount = property_->GetChangeCount();
    if (lastChangeCount_ < changeCount) {
        Refresh();
        lastChangeCount_ = changeCount;
    }
}

TQ4XPropertyWrapper_Boolean::TQ4XPropertyWrapper_Boolean(std::string propertyName,
                                                         IntfPtr<IQ4XTypedProperties> properties,
                                                         bool defaultValue)
    : TQ4XPropertyWrapper(std::move(propertyName), std::move(properties)),
      defaultValue_(defaultValue),
      value_(defaultValue) {}

bool TQ4XPropertyWrapper_Boolean::GetValue() {
    // Held until the result has been copied, since Synchronize may rewrite value_ for another
    // thread.
    const std::lock_guard<std::mutex> lock(Lock());
    Synchronize();
    return value_;
}

void TQ4XPropertyWrapper_Boolean::Refresh() { value_ = StrToBooleanDef(Property().GetValue(), defaultValue_); }

}  // namespace vessaro
