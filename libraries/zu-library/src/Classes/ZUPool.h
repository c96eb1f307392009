#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"

namespace zu {

// Recycles engine objects (the card sprites of the table). Objects lent by
// pop() stay on the in-use list until they are idle, by default when the pool
// holds the only reference, or until they are pushed back explicitly; both
// paths put them on the free queue, which pop() serves first in, first out.
// The pool destroys nothing while it lives. Main thread only.
template <class T>
class Pool {
public:
    using Creator = std::function<platform::RefPtr<T>()>;
    using Recycler = std::function<void(T*)>;
    using IdleCheck = std::function<bool(T*)>;

    Pool(Creator creator, Recycler recycler)
        : Pool(std::move(creator), std::move(recycler),
               [](T* object) { return object->getReferenceCount() == 1; }) {}
    Pool(Creator creator, Recycler recycler, IdleCheck isIdle)
        : creator_(std::move(creator)),
          recycler_(std::move(recycler)),
          isIdle_(std::move(isIdle)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free object, or a new one from the creator (null when the creator
    // fails); it goes on the in-use list.
    platform::RefPtr<T> pop() {
        check_for_unused_instances();
        if (free_.empty()) {
            platform::RefPtr<T> made = creator_();
            if (!made) {
                return nullptr;
            }
            free_.push_back(std::move(made));
        }
        platform::RefPtr<T> object = std::move(free_.front());
        free_.pop_front();
        inUse_.push_back(object);
        return object;
    }

    // Gives an object back: off the in-use list and onto the free queue, run
    // through the recycler first when `recycle` is set.
    void push(T* object, bool recycle) {
        if (object == nullptr) {
            return;
        }
        platform::RefPtr<T> keep(object);
        auto lent = std::find_if(inUse_.begin(), inUse_.end(),
                                 [object](const auto& held) { return held.get() == object; });
        if (lent != inUse_.end()) {
            inUse_.erase(lent);
        }
        if (recycle && recycler_) {
            recycler_(object);
        }
        free_.push_back(std::move(keep));
    }

    // Moves every idle lent object back to the free queue, recycled; the
    // others keep their order.
    void check_for_unused_instances() {
        std::vector<platform::RefPtr<T>> idle;
        std::erase_if(inUse_, [&](const platform::RefPtr<T>& object) {
            if (!isIdle_(object.get())) {
                return false;
            }
            idle.push_back(object);
            return true;
        });
        for (const auto& object : idle) {
            if (recycler_) {
                recycler_(object.get());
            }
            free_.push_back(object);
        }
    }

    std::size_t getFreeCount() const { return free_.size(); }
    std::size_t getInUseCount() const { return inUse_.size(); }
    // Every object the pool holds.
    std::size_t size() const { return free_.size() + inUse_.size(); }

private:
    Creator creator_;
    Recycler recycler_;
    IdleCheck isIdle_;
    std::deque<platform::RefPtr<T>> free_;
    std::vector<platform::RefPtr<T>> inUse_;
};

}  // namespace zu
