/*
 * Keeps parameters in a string list that pairs each name with its parameter object. AddNew and
 * AddAll put their entries in through Add, and the setters and default getters look names up with
 * Find. Where a name repeats, these work on its first entry only.
 */
#include "framework/components/parameters.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Parameters_Imp";
}

TqsParameters::TqsParameters() : list_(new TqsInterfaceStringlist) {}

void TqsParameters::Add(IntfPtr<IqsParameter> parameter) {
    QS_ASSERT(parameter, kUnit);
    // The name is read once, as the key in the list. A later SetName on the parameter doesn't
    // change that key, so look-ups still go by the old name.
    const std::string name = parameter->GetName();
    list_->AddWithInterface(name, IntfPtr<IInterface>(parameter.get()));
}

IntfPtr<IqsParameter> TqsParameters::AddNew(const std::string& name, const std::string& value, bool isLong) {
    IntfPtr<IqsParameter> parameter(new TqsParameter(name, value, isLong));
    Add(parameter);
    return parameter;
}

void TqsParameters::AddAll(IqsParameters* other, bool copy) {
    QS_ASSERT(other, kUnit);
    // Counted once before the loop, so adding a collection to itself ends.
    const int count = other->GetCount();
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IqsParameter> parameter = other->GetItem(i);
        // Copies are independent objects. Shared ones show a later SetValue in both collections.
        if (copy)
            AddNew(parameter->GetName(), parameter->GetValue(), parameter->GetIsLong());
        else
            Add(parameter);
    }
}

IntfPtr<IqsParameter> TqsParameters::GetItem(int index) {
    return IntfPtr<IqsParameter>(dynamic_cast<IqsParameter*>(list_->GetInterface(index).get()));
}

IntfPtr<IqsParameter> TqsParameters::Find(const std::string& name) {
    return IntfPtr<IqsParameter>(dynamic_cast<IqsParameter*>(list_->InterfaceOf(name).get()));
}

IntfPtr<IqsParameter> TqsParameters::MustFind(const std::string& name) {
    IntfPtr<IqsParameter> parameter = Find(name);
    if (!parameter) throw Exception("Parameter collection doesn't contain requested parameter with name: " + name);
    return parameter;
}

bool TqsParameters::Remove(const std::string& name) {
    const int index = list_->IndexOf(name);
    if (index < 0) return false;
    // Later entries of the same name stay, so with two of them a second Remove also returns true.
    list_->Delete(index);
    return true;
}

bool TqsParameters::SetValue(const std::string& name, const std::string& value, bool isLong) {
    const IntfPtr<IqsParameter> parameter = Find(name);
    if (!parameter) {
        AddNew(name, value, isLong);
        return true;
    }
    if (SameText(parameter->GetValue(), value)) return false;
    parameter->SetValue(value);
    return true;
}

std::string TqsParameters::GetValueDef(const std::string& name, const std::string& defaultValue) {
    const IntfPtr<IqsParameter> parameter = Find(name);
    // The default stands in for an absent name only; a parameter holding an empty value returns
    // "".
    return parameter ? parameter->GetValue() : defaultValue;
}

bool TqsParameters::GetBooleanDef(const std::string& name, bool defaultValue) {
    const IntfPtr<IqsParameter> parameter = Find(name);
    // A stored text that isn't a Boolean raises even though a default was given.
    return parameter ? StrToBoolean(parameter->GetValue()) : defaultValue;
}

bool TqsParameters::SetBoolean(const std::string& name, bool value) {
    // The comparison in SetValue is by text, so true over a stored "1" writes "Yes" and reports a
    // change.
    return SetValue(name, value ? "Yes" : "No", false);
}

}  // namespace vessaro
