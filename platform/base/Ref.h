#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace platform {

// Intrusive reference count shared by every engine object (nodes, actions,
// listeners, components, textures). A new object starts at count 0; each
// RefPtr and each container of the scene graph (parent, action manager,
// dispatcher) holds one reference. The count is atomic so that a RefPtr may be
// copied into a task posted from another thread; the objects themselves are
// main-thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the object when the last reference goes.
    void release() const {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }
    // Number of holders; a pool that sees 1 knows it is the only one left.
    int getReferenceCount() const { return count_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    mutable std::atomic<int> count_{0};
};

// Counted pointer to a Ref. Converts implicitly to the raw pointer, so calls
// that take `T*` (addChild, runAction) accept it directly.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) {
            p_->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) {
            p_->release();
        }
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// The create-then-init convention: a new object whose init() succeeded, or null.
template <class T, class... Args>
RefPtr<T> createInitialized(Args&&... args) {
    RefPtr<T> object(new T());
    if (!object->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return object;
}

template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace platform
