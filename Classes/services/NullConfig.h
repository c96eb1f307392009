#pragma once

#include <unordered_map>

#include "services/ConfigInterface.h"

namespace rokka {

// Holds the defaults as texts ("true"/"false", decimal, six decimals, raw) and
// answers from them. Reading a key that never got a default raises
// std::out_of_range; numeric reads raise the conversion's errors.
class NullConfig final : public ConfigInterface {
public:
    void setDefaultBool(const std::string& key, bool value) override;
    void setDefaultLong(const std::string& key, std::int64_t value) override;
    void setDefaultDouble(const std::string& key, double value) override;
    void setDefaultString(const std::string& key, const std::string& value) override;
    bool getBool(const std::string& key) override;
    std::int64_t getLong(const std::string& key) override;
    double getDouble(const std::string& key) override;
    std::string getString(const std::string& key) override;

private:
    std::unordered_map<std::string, std::string> values_;
};

}  // namespace rokka
