#pragma once
// Root classes of every object in the system.
//
// TObject is the base of objects that are owned and freed explicitly (items of
// owned lists, string-list objects). Objects that cross subsystem borders are
// reference counted: they derive from TInterfacedObject, which implements the
// one intrusive count of IInterface, and are held through IntfPtr.

#include <atomic>
#include <cstddef>
#include <utility>

namespace vessaro {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Base of every counted interface. Interfaces derive from it virtually, so an
// object implementing several interfaces still has exactly one count.
class IInterface {
public:
    virtual void AddRef() noexcept = 0;
    virtual void Release() noexcept = 0;

protected:
    virtual ~IInterface() = default;
};

// The reference-counted object class: created with count 0, freed when the
// last counted reference goes away. An object may hand itself out as a
// counted reference at any time (IntfPtr<I>(this)). The count is atomic:
// the work threads of a build share the model, its topics and translators
// (work_threads.h), each taking and dropping references of its own.
class TInterfacedObject : public virtual IInterface {
public:
    TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;

    void AddRef() noexcept final { refCount_.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept final {
        if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int RefCount() const noexcept { return refCount_.load(std::memory_order_relaxed); }

protected:
    ~TInterfacedObject() override = default;

private:
    std::atomic<int> refCount_{0};
};

// Counted reference to an interface (or to an implementation class).
template <class T>
class IntfPtr {
public:
    IntfPtr() noexcept = default;
    IntfPtr(std::nullptr_t) noexcept {}
    IntfPtr(T* p) noexcept : p_(p) {
        if (p_) p_->AddRef();
    }
    IntfPtr(const IntfPtr& o) noexcept : IntfPtr(o.p_) {}
    IntfPtr(IntfPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    IntfPtr(const IntfPtr<U>& o) noexcept : IntfPtr(static_cast<T*>(o.get())) {}
    ~IntfPtr() { reset(); }

    IntfPtr& operator=(IntfPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const IntfPtr& a, const IntfPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const IntfPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// A new counted object in its first reference: MakeInterface<TFoo>(a, b)
// stands for IntfPtr<TFoo>(new TFoo(a, b)) and converts to IntfPtr<IFoo>.
template <class T, class... Args>
IntfPtr<T> MakeInterface(Args&&... args) {
    return IntfPtr<T>(new T(std::forward<Args>(args)...));
}

// Asks an object for another of its interfaces; empty when it has none.
template <class I, class T>
IntfPtr<I> Supports(T* object) {
    return IntfPtr<I>(dynamic_cast<I*>(object));
}

template <class I, class T>
bool SupportsInterface(T* object) {
    return dynamic_cast<I*>(object) != nullptr;
}

}  // namespace vessaro
