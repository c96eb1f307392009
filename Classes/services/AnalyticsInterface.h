/*
 * Sets the calls through which the game reports screens, events, purchases and the start and end
 * of games, leaving the backend to the implementation.
 */
#pragma once

#include <string>

namespace rokka {

// Reports of screens shown and buttons pressed. Buttons report value -1.
class AnalyticsInterface {
public:
    // AnalyticsFactory hands out implementations as pointers to this type, so deleting through it
    // needs a virtual destructor.
    virtual ~AnalyticsInterface() = default;

    virtual void trackScreen(const std::string& name) = 0;
    virtual void trackEvent(const std::string& category, const std::string& action,
                            const std::string& label, float value) = 0;
    virtual void trackEcommerce(const std::string& transaction, const std::string& item,
                                const std::string& currency, float price, int quantity) = 0;
    virtual void trackGameStart(const std::string& mode, const std::string& level) = 0;
    virtual void trackGameEnd(const std::string& mode, const std::string& level, int score) = 0;
};

}  // namespace rokka
