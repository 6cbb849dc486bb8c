#pragma once
// Stored model objects. Every stored class derives from TqsPersistentObject
// and reads and writes itself in one method, ReadWrite, through a filer
// (foundation/persistence/filer.h): the same sequence of filer calls fills the fields
// when reading and writes them when writing. There are no tags in the
// bytes: the order of the calls is the stored format.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsFiler;

// Raised by the filer for data it cannot read: a size beyond the limits, a
// negative size, or data that ends too early.
class E_QSPersistentObjects : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

class TqsPersistentObject : public TObject {
public:
    static constexpr std::string_view kClassName = "TqsPersistentObject";

    TqsPersistentObject() = default;

    virtual std::string_view ClassName() const { return kClassName; }
    virtual std::string GetName() const { return {}; }
    // Subclasses call the inherited ReadWrite first, then handle their own
    // fields in a fixed order.
    virtual void ReadWrite(IqsFiler& filer);
};

class TqsNamedPersistentObject : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsNamedPersistentObject";

    TqsNamedPersistentObject() = default;
    explicit TqsNamedPersistentObject(std::string name) : name_(std::move(name)) {}

    std::string_view ClassName() const override { return kClassName; }
    std::string GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The name as a short string.
    void ReadWrite(IqsFiler& filer) override;

private:
    std::string name_;
};

// A class reference: what a filer needs to create the items of a list it
// reads (the class's name and its constructor without arguments).
class PersistentClass {
public:
    using Creator = TqsPersistentObject* (*)();

    constexpr PersistentClass(std::string_view name, Creator create) : name_(name), create_(create) {}

    std::string_view ClassName() const { return name_; }
    std::unique_ptr<TqsPersistentObject> Create() const { return std::unique_ptr<TqsPersistentObject>(create_()); }

private:
    std::string_view name_;
    Creator create_;
};

namespace persistent_detail {
template <class T>
TqsPersistentObject* CreateInstance() {
    return new T();
}
}  // namespace persistent_detail

// The class reference of T, which declares its kClassName.
template <class T>
inline constexpr PersistentClass PersistentClassOf{T::kClassName, &persistent_detail::CreateInstance<T>};

}  // namespace vessaro
