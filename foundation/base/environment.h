#pragma once
// A registry of named properties of the program's environment. Other
// subsystems add properties of their own classes (a class is a factory that
// makes a property from its name).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TqsEnvironmentProperty : public TObject {
public:
    explicit TqsEnvironmentProperty(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Lets go of the value; the environment calls it before freeing the
    // property (a call from this destructor would not reach derived classes).
    virtual void Reset() {}
    virtual bool IsBoolean() const { return false; }

private:
    std::string name_;
};

using TqsEnvironmentPropertyClass = std::function<std::unique_ptr<TqsEnvironmentProperty>(const std::string& name)>;

template <class T>
TqsEnvironmentPropertyClass EnvironmentPropertyClass() {
    return [](const std::string& name) { return std::make_unique<T>(name); };
}

class TqsEnvironment_BooleanProperty : public TqsEnvironmentProperty {
public:
    using TqsEnvironmentProperty::TqsEnvironmentProperty;

    void Reset() override { value_ = false; }
    bool IsBoolean() const override { return true; }
    virtual bool GetValue() const { return value_; }
    virtual void SetValue(bool value) { value_ = value; }

private:
    bool value_ = false;
};

class TqsEnvironment : public TObject {
public:
    TqsEnvironment();
    ~TqsEnvironment() override;

    // Names compare ignoring case.
    TqsEnvironmentProperty* Find(std::string_view name) const;
    bool Exists(std::string_view name) const { return Find(name) != nullptr; }
    // The property of that name, or a new one made by propertyClass and
    // added; never nullptr.
    TqsEnvironmentProperty* GetOrCreate(const std::string& name, const TqsEnvironmentPropertyClass& propertyClass);
    // Asserts the property and its name. When a property of the name exists,
    // answers whether it is this one and adds nothing; otherwise takes
    // ownership and answers true. So true means the environment owns it.
    bool Add(TqsEnvironmentProperty* property);
    // Sets the Boolean property of that name, creating it when absent.
    void SetBoolean(const std::string& name, bool value);

    int Count() const { return properties_.Count(); }

private:
    // Sorted names, each with its owned property.
    TStringList properties_;
};

// The program's environment; its properties live until the program ends.
TqsEnvironment& Environment();

}  // namespace vessaro
