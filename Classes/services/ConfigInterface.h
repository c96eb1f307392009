/*
 * Sets the contract for reading bool, integer, real and text values by key, with a separate setter
 * for the default of each kind.
 */
#pragma once

#include <cstdint>
#include <string>

namespace rokka {

// A typed store of configuration values with defaults set by the game.
class ConfigInterface {
public:
    // ConfigFactory returns implementations through a pointer to this type, so deleting them needs
    // a virtual destructor.
    virtual ~ConfigInterface() = default;

    virtual void setDefaultBool(const std::string& key, bool value) = 0;
    virtual void setDefaultLong(const std::string& key, std::int64_t value) = 0;
    virtual void setDefaultDouble(const std::string& key, double value) = 0;
    virtual void setDefaultString(const std::string& key, const std::string& value) = 0;
    virtual bool getBool(const std::string& key) = 0;
    virtual std::int64_t getLong(const std::string& key) = 0;
    virtual double getDouble(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
};

}  // namespace rokka
