#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine_rokka::core {

namespace detail {

class StateListenerBase {
public:
    virtual ~StateListenerBase() = default;
    // The event kind this listener receives.
    virtual int getId() const = 0;
};

// An event owns copies of its arguments, so it stays valid however the state
// changes after it was made. Events are moved around as unique pointers and
// never copied.
class StateEventBase {
public:
    StateEventBase() = default;
    StateEventBase(const StateEventBase&) = delete;
    StateEventBase& operator=(const StateEventBase&) = delete;
    virtual ~StateEventBase() = default;

    // Calls the listener with the stored arguments; the listener must be one
    // for which canDispatch is true.
    virtual void dispatch(StateListenerBase& listener) const = 0;
    virtual bool canDispatch(const StateListenerBase& listener) const = 0;
    virtual int getId() const = 0;
};

}  // namespace detail

using StateEventList = std::vector<std::unique_ptr<detail::StateEventBase>>;

template <class Listener>
class StateEvent;

// Receives the events of one kind with their argument list. Calling a
// listener whose callback is empty throws std::bad_function_call.
template <int Kind, class... Args>
class StateListener : public detail::StateListenerBase {
public:
    static constexpr int kKind = Kind;
    using Callback = std::function<void(Args...)>;
    using Event = StateEvent<StateListener>;

    explicit StateListener(Callback callback) : callback_(std::move(callback)) {}

    int getId() const override { return Kind; }
    virtual void onEvent(Args... args) { callback_(args...); }

private:
    Callback callback_;
};

template <int Kind, class... Args>
class StateEvent<StateListener<Kind, Args...>> final : public detail::StateEventBase {
public:
    using Listener = StateListener<Kind, Args...>;
    using Arguments = std::tuple<std::decay_t<Args>...>;

    template <class... A>
    explicit StateEvent(A&&... args) : arguments_(std::forward<A>(args)...) {}

    void dispatch(detail::StateListenerBase& listener) const override {
        auto& typed = dynamic_cast<Listener&>(listener);
        std::apply([&typed](const auto&... a) { typed.onEvent(a...); }, arguments_);
    }
    bool canDispatch(const detail::StateListenerBase& listener) const override {
        return dynamic_cast<const Listener*>(&listener) != nullptr;
    }
    int getId() const override { return Kind; }

    const Arguments& getArguments() const { return arguments_; }

private:
    Arguments arguments_;
};

template <class Listener, class Callback>
std::unique_ptr<Listener> make_state_listener(Callback&& callback) {
    return std::make_unique<Listener>(
        typename Listener::Callback(std::forward<Callback>(callback)));
}

// How the rules append events: the enabled form builds the event and appends
// it to the caller's list, the disabled form (used by the search) does
// nothing, so one transition serves both.
template <bool Enabled>
class StateEventPusher;

template <>
class StateEventPusher<true> {
public:
    explicit StateEventPusher(StateEventList& events) : events_(events) {}

    template <class Listener, class... A>
    void push(A&&... args) {
        events_.push_back(std::make_unique<StateEvent<Listener>>(std::forward<A>(args)...));
    }

private:
    StateEventList& events_;
};

template <>
class StateEventPusher<false> {
public:
    template <class Listener, class... A>
    void push(A&&...) {}
};

}  // namespace engine_rokka::core
