#pragma once
// A simple named value: an object (kind 0), an interface (kind 1) or a
// variant value (empty, Boolean, integer or string), with a tag. An object
// value is not owned by the value: whoever declared it frees it.

#include <cstdint>
#include <string>
#include <variant>

#include "foundation/base/errors.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// A variant value could not be converted to the type asked for.
class EVariantTypeCastError : public Exception {
    using Exception::Exception;
};

using ValueVariant = std::variant<std::monostate, bool, int, std::string>;

class IQ4XSimpleNamedValue : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3389F9C1-F320-4D15-8333-5BC65D8B84DB}");
    virtual std::string GetName() = 0;
    virtual std::uint8_t GetKind() = 0;
    virtual IntfPtr<IInterface> GetInterface() = 0;
    virtual std::string GetAsString() = 0;
    virtual void SetInterface(IntfPtr<IInterface> value) = 0;
    virtual void SetAsString(const std::string& value) = 0;
    virtual bool GetAsBoolean() = 0;
    virtual int GetAsInteger() = 0;
    virtual int GetTag() = 0;
    virtual void SetAsBoolean(bool value) = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual void SetTag(int tag) = 0;
    // Nil when no object is set.
    virtual TObject* GetObject() = 0;
    // Makes the value one of object kind.
    virtual void SetObject(TObject* object) = 0;
};

class TQ4XSimpleNamedValue : public TInterfacedObject, public IQ4XSimpleNamedValue {
public:
    static constexpr std::uint8_t kObjectKind = 0;
    static constexpr std::uint8_t kInterfaceKind = 1;

    TQ4XSimpleNamedValue(std::string name, ValueVariant value, std::uint8_t kind)
        : name_(std::move(name)), value_(std::move(value)), kind_(kind) {}

    std::string GetName() override { return name_; }
    std::uint8_t GetKind() override { return kind_; }
    // Raises unless the value is of interface kind.
    IntfPtr<IInterface> GetInterface() override;
    std::string GetAsString() override;
    void SetInterface(IntfPtr<IInterface> value) override;
    void SetAsString(const std::string& value) override { value_ = value; }
    bool GetAsBoolean() override;
    int GetAsInteger() override;
    int GetTag() override { return tag_; }
    void SetAsBoolean(bool value) override { value_ = value; }
    void SetAsInteger(int value) override { value_ = value; }
    void SetTag(int tag) override { tag_ = tag; }
    TObject* GetObject() override { return object_; }
    void SetObject(TObject* object) override;

private:
    std::string name_;
    ValueVariant value_;
    int tag_ = 0;
    IntfPtr<IInterface> interface_;
    TObject* object_ = nullptr;
    std::uint8_t kind_;
};

// The conversions of variant values: empty gives "", 0 and false; true is the
// integer -1 and the text "True"; texts convert as numbers or as True/False.
std::string VariantToString(const ValueVariant& value);
int VariantToInteger(const ValueVariant& value);
bool VariantToBoolean(const ValueVariant& value);

}  // namespace vessaro
