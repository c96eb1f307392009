#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace zu {

// The text of the arguments as a default-formatted stream writes them, one
// after another. Each list of argument types reuses one stream, so this is for
// the main thread only.
template <class... Ts>
std::string toString(const Ts&... args) {
    static std::ostringstream stream;
    stream.str(std::string());
    stream.clear();
    ((stream << args), ...);
    return stream.str();
}

// Key text of a datum's arguments: empty for none, "___" before each argument.
template <class... Args>
struct DataFormat {
    static std::string createKey(const Args&... args) {
        std::string key;
        ((key += "___", key += toString(args)), ...);
        return key;
    }
};

// A type whose whole content is a map of text to text: saved with save(),
// restored with load(), which reports whether the map described one.
template <class T>
concept SavableState = requires(T state, const T& constState) {
    { constState.save() } -> std::convertible_to<std::map<std::string, std::string>>;
    { state.load(std::map<std::string, std::string>()) } -> std::convertible_to<bool>;
};

// Text encoding of one value type: store (value to text) and load (text to
// value). Numeric loads raise the standard conversion errors on bad text.
template <class T>
struct DataTraits;

template <>
struct DataTraits<bool> {
    static std::string store(bool value) { return value ? "1" : "0"; }
    static bool load(const std::string& text) { return text == "1"; }
};

template <>
struct DataTraits<std::string> {
    static std::string store(const std::string& value) { return value; }
    static std::string load(const std::string& text) { return text; }
};

template <std::signed_integral T>
struct DataTraits<T> {
    static std::string store(T value) { return std::to_string(value); }
    static T load(const std::string& text) {
        const long long value = std::stoll(text);
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
            throw std::out_of_range("DataTraits::load");
        }
        return static_cast<T>(value);
    }
};

template <std::unsigned_integral T>
requires(!std::same_as<T, bool>) struct DataTraits<T> {
    static std::string store(T value) { return std::to_string(value); }
    static T load(const std::string& text) {
        const unsigned long long value = std::stoull(text);
        if (value > std::numeric_limits<T>::max()) {
            throw std::out_of_range("DataTraits::load");
        }
        return static_cast<T>(value);
    }
};

template <std::floating_point T>
struct DataTraits<T> {
    // Shortest text that reads back as the same value.
    static std::string store(T value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    static T load(const std::string& text) {
        if constexpr (std::same_as<T, float>) {
            return std::stof(text);
        } else if constexpr (std::same_as<T, double>) {
            return std::stod(text);
        } else {
            return std::stold(text);
        }
    }
};

template <class T>
requires std::is_enum_v<T>
struct DataTraits<T> {
    static std::string store(T value) { return std::to_string(static_cast<int>(value)); }
    static T load(const std::string& text) { return static_cast<T>(std::stoi(text)); }
};

// A game state travels as its save map written as one compact JSON object.
template <SavableState T>
struct DataTraits<T> {
    static std::string set(const T& state) {
        const nlohmann::json object(state.save());
        return object.dump();
    }
    // Raises nlohmann's parse and type errors on malformed text and
    // std::logic_error("invalid_json") when the map does not describe a state.
    static T get(const std::string& text) {
        const auto map =
            nlohmann::json::parse(text).template get<std::map<std::string, std::string>>();
        T state;
        if (!state.load(map)) {
            throw std::logic_error("invalid_json");
        }
        return state;
    }
    static std::string store(const T& state) { return set(state); }
    static T load(const std::string& text) { return get(text); }
};

// Compile-time description of one datum: its id, its value type and the types
// of the arguments that key it (none for a single value, a seat for chips).
template <unsigned Id, class V, class... Args>
struct DataInfo {
    static constexpr unsigned id = Id;
    using Value = V;
    using Format = DataFormat<Args...>;
    using SetterType = std::function<void(Value&)>;
};

// One participant in the process-wide chain that every get, set and remove
// walks in ascending priority. Registered from the end of its constructor to
// the start of its destructor; never create, destroy or re-prioritise one from
// inside a callback.
class DataHandler final {
public:
    using SaveCallback =
        std::function<void(unsigned id, const std::string& key, const std::string& value)>;
    using LoadCallback =
        std::function<bool(unsigned id, const std::string& key, std::string& value)>;
    using RemoveCallback = std::function<void(unsigned id, const std::string& key)>;

    static constexpr int LowestPriority = std::numeric_limits<int>::max();

    explicit DataHandler(int priority);
    ~DataHandler();
    DataHandler(const DataHandler&) = delete;
    DataHandler& operator=(const DataHandler&) = delete;

    int getPriority() const { return priority_; }
    // Unregisters and registers again, also for the current priority.
    void setPriority(int priority);

    DataHandler& setCallback(SaveCallback callback);
    DataHandler& setCallback(LoadCallback callback);
    DataHandler& setCallback(RemoveCallback callback);

    const SaveCallback& getSaveCallback() const { return save_; }
    const LoadCallback& getLoadCallback() const { return load_; }
    const RemoveCallback& getRemoveCallback() const { return remove_; }

private:
    int priority_;
    SaveCallback save_;
    LoadCallback load_;
    RemoveCallback remove_;
};

namespace detail {

// Every save callback, in ascending priority.
void set0(unsigned id, const std::string& key, const std::string& value);
// Load callbacks in ascending priority until one answers; false when none did.
bool get0(unsigned id, const std::string& key, std::string& value);
// Every remove callback, in ascending priority.
void remove0(unsigned id, const std::string& key);

}  // namespace detail

// The datum's value; the empty text is loaded when no handler answers.
template <class Info, class... Ts>
typename Info::Value get(const Ts&... args) {
    const std::string key = Info::Format::createKey(args...);
    std::string text;
    detail::get0(Info::id, key, text);
    return DataTraits<typename Info::Value>::load(text);
}

template <class Info, class... Ts>
void set(const typename Info::Value& value, const Ts&... args) {
    const std::string key = Info::Format::createKey(args...);
    detail::set0(Info::id, key, DataTraits<typename Info::Value>::store(value));
}

// Reads, lets the setter change the value in place, writes it back once. An
// empty setter raises std::bad_function_call before anything is written.
template <class Info, class... Ts>
void getAndSet(const typename Info::SetterType& setter, const Ts&... args) {
    typename Info::Value value = get<Info>(args...);
    setter(value);
    set<Info>(value, args...);
}

template <class Info, class... Ts>
void remove(const Ts&... args) {
    detail::remove0(Info::id, Info::Format::createKey(args...));
}

}  // namespace zu
