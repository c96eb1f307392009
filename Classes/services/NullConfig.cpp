/*
 * Keeps each configuration default as text under its key and converts it back on reading; the
 * typed getters go through getString, and setting a key again replaces its text whatever its
 * earlier type.
 */
#include "services/NullConfig.h"

namespace rokka {

void NullConfig::setDefaultBool(const std::string& key, bool value) {
    values_[key] = value ? "true" : "false";
}

void NullConfig::setDefaultLong(const std::string& key, std::int64_t value) {
    values_[key] = std::to_string(value);
}

void NullConfig::setDefaultDouble(const std::string& key, double value) {
    values_[key] = std::to_string(value);
}

void NullConfig::setDefaultString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool NullConfig::getBool(const std::string& key) {
    // Only the exact text "true" is true; "1" or "TRUE" reads as false.
    return getString(key) == "true";
}

std::int64_t NullConfig::getLong(const std::string& key) {
    return std::stoll(getString(key));
}

double NullConfig::getDouble(const std::string& key) {
    return std::stod(getString(key));
}

std::string NullConfig::getString(const std::string& key) {
    return values_.at(key);
}

}  // namespace rokka
