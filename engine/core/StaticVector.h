/*
 * Keeps a list of bounded length inside the object itself, as a fixed array plus a count of the
 * elements in use. Appending writes at the count and raises it, while iteration and equality look
 * only at the slots below it. The storage base supplies checked access; the derived template adds
 * the list operations and unchecked indexing.
 */
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace engine_rokka {

namespace detail {

// Inline storage of at most N elements: no heap, copied by plain memory copy
// when T is trivially copyable. Elements beyond the size are value-initialised
// and never observed.
template <class T, std::size_t N>
class static_vector_storage {
public:
    const T& at(std::size_t i) const {
        if (i >= size_) {
            throw std::out_of_range("static_vector");
        }
        return elements_[i];
    }
    T& at(std::size_t i) {
        if (i >= size_) {
            throw std::out_of_range("static_vector");
        }
        return elements_[i];
    }

protected:
    unsigned size_ = 0;
    std::array<T, N> elements_{};
};

}  // namespace detail

template <class T, std::size_t N>
class StaticVector : public detail::static_vector_storage<T, N> {
    using Base = detail::static_vector_storage<T, N>;

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    StaticVector() = default;
    StaticVector(std::initializer_list<T> values) {
        for (const T& v : values) {
            push_back(v);
        }
    }

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return this->size_; }
    bool empty() const { return this->size_ == 0; }
    bool full() const { return this->size_ == N; }

    // Appending beyond the capacity is a programming error.
    void push_back(const T& value) {
        if (this->size_ >= N) {
            throw std::out_of_range("static_vector");
        }
        // Writes at the old size, then raises it: with N = 4 and size 3 the value lands in slot 3,
        // and the next append throws.
        this->elements_[this->size_++] = value;
    }
    // Only the count is reset; old elements stay in the array until a later append assigns over
    // them.
    void clear() { this->size_ = 0; }

    T& operator[](std::size_t i) { return this->elements_[i]; }
    const T& operator[](std::size_t i) const { return this->elements_[i]; }
    const T& front() const { return this->elements_[0]; }
    // Needs a non-empty list, since the unsigned index wraps around at size 0.
    const T& back() const { return this->elements_[this->size_ - 1]; }

    iterator begin() { return this->elements_.data(); }
    iterator end() { return this->elements_.data() + this->size_; }
    const_iterator begin() const { return this->elements_.data(); }
    const_iterator end() const { return this->elements_.data() + this->size_; }

    friend bool operator==(const StaticVector& a, const StaticVector& b) {
        if (a.size() != b.size()) {
            return false;
        }
        // Slots past the size may hold leftovers from before a clear, so they must not take part.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace engine_rokka
