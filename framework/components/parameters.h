#pragma once
// Collections of named text parameters, each flagged as short (an attribute
// value) or long (the markup content of an element). Build steps and project
// conversion carry their named arguments in them. Names may repeat; a look-up
// by name finds the first parameter of that name, ignoring case.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/interface_strings.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsParameter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D6F57522-1F30-11D3-9600-0080ADC83DCD}");
    virtual bool GetIsLong() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetValue() = 0;
    virtual void SetIsLong(bool isLong) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetValue(const std::string& value) = 0;
};

class IqsParameters : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D6F57521-1F30-11D3-9600-0080ADC83DCD}");
    // Appends the parameter under its current name; it stays shared.
    virtual void Add(IntfPtr<IqsParameter> parameter) = 0;
    virtual IntfPtr<IqsParameter> AddNew(const std::string& name, const std::string& value, bool isLong) = 0;
    // Copies of other's parameters, or the same objects when copy is false.
    virtual void AddAll(IqsParameters* other, bool copy) = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    virtual bool Contains(const std::string& name) = 0;
    // 0-based.
    virtual IntfPtr<IqsParameter> GetItem(int index) = 0;
    // Nil when absent.
    virtual IntfPtr<IqsParameter> Find(const std::string& name) = 0;
    // Raises "Parameter collection doesn't contain requested parameter with name: <name>".
    virtual IntfPtr<IqsParameter> MustFind(const std::string& name) = 0;
    virtual void Delete(int index) = 0;
    // Deletes the first parameter of that name; false when there is none.
    virtual bool Remove(const std::string& name) = 0;
    // True when the collection changed. A value equal but for ASCII case
    // changes nothing; an existing parameter keeps its IsLong flag.
    virtual bool SetValue(const std::string& name, const std::string& value, bool isLong) = 0;
    virtual std::string GetValueDef(const std::string& name, const std::string& defaultValue) = 0;
    // The value read strictly as Yes/True/1 or No/False/0 in any case; any
    // other text raises "Couldn't cast <value> to boolean.".
    virtual bool GetBooleanDef(const std::string& name, bool defaultValue) = 0;
    // Stores "Yes" or "No" as a short parameter.
    virtual bool SetBoolean(const std::string& name, bool value) = 0;
};

class TqsParameter final : public TInterfacedObject, public virtual IqsParameter {
public:
    TqsParameter(std::string name, std::string value, bool isLong)
        : isLong_(isLong), name_(std::move(name)), value_(std::move(value)) {}

    bool GetIsLong() override { return isLong_; }
    std::string GetName() override { return name_; }
    std::string GetValue() override { return value_; }
    void SetIsLong(bool isLong) override { isLong_ = isLong; }
    void SetName(const std::string& name) override { name_ = name; }
    void SetValue(const std::string& value) override { value_ = value; }

private:
    bool isLong_;
    std::string name_;
    std::string value_;
};

class TqsParameters final : public TInterfacedObject, public virtual IqsParameters {
public:
    TqsParameters();

    void Add(IntfPtr<IqsParameter> parameter) override;
    IntfPtr<IqsParameter> AddNew(const std::string& name, const std::string& value, bool isLong) override;
    void AddAll(IqsParameters* other, bool copy) override;
    void Clear() override { list_->Clear(); }
    int GetCount() override { return list_->Count(); }
    bool Contains(const std::string& name) override { return list_->IndexOf(name) >= 0; }
    IntfPtr<IqsParameter> GetItem(int index) override;
    IntfPtr<IqsParameter> Find(const std::string& name) override;
    IntfPtr<IqsParameter> MustFind(const std::string& name) override;
    void Delete(int index) override { list_->Delete(index); }
    bool Remove(const std::string& name) override;
    bool SetValue(const std::string& name, const std::string& value, bool isLong) override;
    std::string GetValueDef(const std::string& name, const std::string& defaultValue) override;
    bool GetBooleanDef(const std::string& name, bool defaultValue) override;
    bool SetBoolean(const std::string& name, bool value) override;

private:
    IntfPtr<IqsInterfaceStrings> list_;
};

}  // namespace vessaro
