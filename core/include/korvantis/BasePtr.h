#pragma once
#include <memory>
#include <utility>

#include "korvantis/Exception.h"

namespace Korvantis {

// Shared-ownership smart pointer of the core's objects (systems, interfaces, cameras,
// images). Copies share the object; the object goes when the last copy does.
// Dereferencing an empty pointer raises KORV_ERR_NOT_AVAILABLE instead of crashing.
template <class T>
class BasePtr {
public:
    BasePtr() = default;
    BasePtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    explicit BasePtr(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    BasePtr(const BasePtr<U>& other) : p_(other.shared()) {}  // NOLINT(google-explicit-constructor)

    T* operator->() const {
        if (!p_) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "Unable to dereference a null pointer");
        return p_.get();
    }
    T& operator*() const { return *operator->(); }
    T* get() const noexcept { return p_.get(); }
    bool IsValid() const noexcept { return p_ != nullptr; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset() noexcept { p_.reset(); }
    const std::shared_ptr<T>& shared() const noexcept { return p_; }

    friend bool operator==(const BasePtr& a, const BasePtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const BasePtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    std::shared_ptr<T> p_;
};

}  // namespace Korvantis
