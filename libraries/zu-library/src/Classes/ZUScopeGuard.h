#pragma once

#include <functional>
#include <utility>

#include "platform/base/Ref.h"

namespace zu {

// Runs a callable when it goes out of scope, unless it was dismissed or has
// already run through invoke(). Movable: the moved-from guard is empty.
class ScopeGuard {
public:
    ScopeGuard() = default;
    explicit ScopeGuard(std::function<void()> function) : function_(std::move(function)) {}
    ScopeGuard(ScopeGuard&& other) noexcept : function_(std::exchange(other.function_, nullptr)) {}
    ScopeGuard& operator=(ScopeGuard&& other) noexcept {
        if (this != &other) {
            invoke();
            function_ = std::exchange(other.function_, nullptr);
        }
        return *this;
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() { invoke(); }

    // Runs the callable now (at most once) and empties the guard.
    void invoke() {
        if (auto function = std::exchange(function_, nullptr)) {
            function();
        }
    }
    // Drops the callable without running it.
    void dismiss() { function_ = nullptr; }
    bool isDismissed() const { return !function_; }

private:
    std::function<void()> function_;
};

// Keeps an engine object alive for the holder's lifetime (a node that must
// survive a callback that may remove it from its parent).
template <class T>
platform::RefPtr<T> make_ref_guard(T* object) {
    return platform::RefPtr<T>(object);
}

}  // namespace zu
