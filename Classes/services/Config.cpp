/*
 * Turns the configuration server's answer into checked values that the rest of the game can read.
 * The text is parsed into a value tree, a small reader checks the kind of each member and logs
 * what does not fit, and the campaigns are collected in maps by id. The status is set before the
 * app data is read, so an answer may change the first and leave the second alone. The picture
 * package and the device facts do not come from the answer: one is computed from the screen class,
 * the others are asked of the activity plug-in.
 */
#include "services/Config.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/Plugin.h"
#include "platform/scene/Director.h"
#include "services/JSONUtils.h"
#include "services/PlatformPlugins.h"

namespace rokka {

namespace {

using platform::Value;
using platform::ValueMap;

std::string activityText(const char* method) {
    auto* activity = findPlatformPlugin(platform::plugin::kActivityPluginName);
    return activity ? activity->callText(method) : std::string();
}

const char* kindName(const Value& value) {
    switch (value.getKind()) {
        case Value::Kind::Null:
            return "nothing";
        case Value::Kind::Bool:
            return "a bool";
        case Value::Kind::Integer:
            return "a whole number";
        case Value::Kind::Real:
            return "a number";
        case Value::Kind::String:
            return "a text";
        case Value::Kind::Array:
            return "an array";
        case Value::Kind::Map:
            return "an object";
    }
    return "?";
}

// Typed reads of one object of the answer; `where` names it in the log.
class Fields {
public:
    // Holds a reference and a pointer, no copies: the map and the text must outlive the reader.
    Fields(const ValueMap& map, const char* where) : map_(map), where_(where) {}

    const Value* find(const char* key, Value::Kind kind, const char* wanted) const {
        const auto it = map_.find(key);
        if (it == map_.end()) {
            platform::log::warning("configuration: %s has no \"%s\"", where_, key);
            return nullptr;
        }
        // A whole number is accepted where a real one is wanted, so a bonus may be written as 2
        // instead of 2.0. The reverse is refused: an "ID" of 2.5 is no id.
        if (it->second.getKind() != kind &&
            !(kind == Value::Kind::Real && it->second.getKind() == Value::Kind::Integer)) {
            platform::log::warning("configuration: \"%s\" of %s is %s, not %s", key, where_,
                                   kindName(it->second), wanted);
            return nullptr;
        }
        return &it->second;
    }
    std::string text(const char* key) const {
        const Value* value = find(key, Value::Kind::String, "a text");
        return value ? value->asString() : std::string();
    }
    bool flag(const char* key) const {
        const Value* value = find(key, Value::Kind::Bool, "a bool");
        return value && value->asBool();
    }
    // Whole numbers come as ints only when they fit 32 bits (JSONUtils).
    std::optional<int> integer(const char* key) const {
        const Value* value = find(key, Value::Kind::Integer, "a whole number");
        if (!value) {
            return std::nullopt;
        }
        return static_cast<int>(value->asInt());
    }
    float number(const char* key, float fallback) const {
        const Value* value = find(key, Value::Kind::Real, "a number");
        return value ? value->asFloat(fallback) : fallback;
    }
    // Looks without logging, for members that may rightly be absent or that need a message of
    // their own.
    const Value* member(const char* key) const {
        const auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

private:
    const ValueMap& map_;
    const char* where_;
};

std::optional<AppEvent> readCampaign(const Value& element) {
    if (!element.isMap()) {
        platform::log::warning("configuration: a campaign is %s, not an object", kindName(element));
        return std::nullopt;
    }
    const Fields fields(element.asMap(), "a campaign");
    const auto id = fields.integer("ID");
    if (!id) {
        return std::nullopt;
    }
    AppEvent campaign;
    campaign.id = *id;
    campaign.link = fields.text("Link");
    campaign.title = fields.text("Title");
    campaign.content = fields.text("Content");
    campaign.bonusAdd = fields.number("BonusAdd", 0);
    campaign.bonusMultiplier = fields.number("BonusMulti", 1.0f);
    campaign.eventType = fields.integer("EventType").value_or(0);
    // Testing for the member first keeps an absent bundle id out of the log, since text() would
    // warn about it; one of the wrong kind is still logged and reads as empty.
    if (fields.member("BundleId")) {
        campaign.bundleId = fields.text("BundleId");
    }
    if (const Value* urls = fields.find("ImgUrls", Value::Kind::Array, "an array")) {
        for (const Value& url : urls->asArray()) {
            if (url.isString() && !url.asString().empty()) {
                // A link listed twice is kept once. The map sorts by link, so the positions
                // getImgPath() takes can differ from the order in the answer.
                campaign.images.emplace(url.asString(), false);
            } else {
                platform::log::warning("configuration: a picture link of campaign %d is %s",
                                       campaign.id, url.isString() ? "empty" : kindName(url));
            }
        }
    }
    // The pictures kept from an earlier launch make the campaign ready at once.
    campaign.iSReadyForShow();
    return campaign;
}

std::map<int, AppEvent> readCampaigns(const Fields& info, const char* key) {
    std::map<int, AppEvent> campaigns;
    const Value* list = info.find(key, Value::Kind::Array, "an array");
    if (!list) {
        return campaigns;
    }
    for (const Value& element : list->asArray()) {
        if (auto campaign = readCampaign(element)) {
            // When two campaigns of a list share an id, the later one replaces the earlier.
            campaigns.insert_or_assign(campaign->id, std::move(*campaign));
        }
    }
    return campaigns;
}

// The map cannot be const: asking for readiness also updates the picture flags stored in it.
bool isReady(std::map<int, AppEvent>& campaigns, int id) {
    const auto it = campaigns.find(id);
    return it != campaigns.end() && it->second.iSReadyForShow();
}

}  // namespace

Config& Config::getInstance() {
    static Config config;
    return config;
}

std::string Config::getPartner() const {
    return build::kConfigPartner;
}

std::string Config::getVersionCode() const {
    return build::kConfigVersion;
}

bool Config::isAppEventReady(int id) {
    return isReady(appVersion_.events, id);
}

bool Config::isAppPromoteReady(int id) {
    return isReady(appVersion_.promotions, id);
}

void Config::onUpdate(const std::string& response) {
    const Value answer = JSONUtils::gI()->valueFromString(response);
    if (!answer.isMap()) {
        platform::log::warning("configuration: the answer is %s, not an object; ignored",
                               kindName(answer));
        return;
    }
    const Fields fields(answer.asMap(), "the answer");
    // An absent "Code" is told apart from a mistyped one only for the log. Both returns come
    // before the first assignment, so an earlier answer stays whole.
    if (!fields.member("Code")) {
        platform::log::info("configuration: the answer has no \"Code\"; nothing changes");
        return;
    }
    const auto code = fields.integer("Code");
    if (!code) {
        platform::log::warning("configuration: the answer is ignored");
        return;
    }
    apiStatusCode_ = *code;
    // From here on the earlier answer is overwritten: a missing message or link becomes empty and
    // does not keep its old text.
    apiMessage_ = fields.text("Message");
    apiUrl_ = fields.text("Url");
    if (const Value* info = fields.find("Info", Value::Kind::Map, "an object")) {
        readInfo(info->asMap());
    }
}

// Replaces each member of the app version and merges nothing. If "Events" is missing or is no
// array, the events of an earlier answer are dropped and the map ends up empty.
void Config::readInfo(const ValueMap& info) {
    const Fields fields(info, "\"Info\"");
    appVersion_.versionCode = fields.text("VersionCode");
    appVersion_.mustUpdate = fields.flag("MustUpdate");
    appVersion_.updateUrl = fields.text("UpdateUrl");
    appVersion_.events = readCampaigns(fields, "Events");
    appVersion_.promotions = readCampaigns(fields, "Promotes");
}

int Config::getResourcesPackage() const {
    // The director is asked for the frame only in class 0, the one class whose rule uses it. With
    // the class fixed at 2 the result is 1, whatever the window's size.
    const int screenSize = getScreenSize();
    const platform::Size frame =
        screenSize == 0 ? platform::Director::getInstance()->getFrameSize() : platform::Size{};
    return resourcesPackageFor(screenSize, frame, getDesignResolution());
}

int Config::resourcesPackageFor(int screenSizeClass, platform::Size frame, platform::Size design) {
    switch (screenSizeClass) {
        case 3:
            return 2;
        case 2:
            return 1;
        case 0:
            break;
        default:
            return 0;
    }
    // Keeps the ratios below from dividing by zero; a design without an area gets the smallest
    // package.
    if (design.width <= 0 || design.height <= 0) {
        return 0;
    }
    // The tighter side decides. For a design of 480 x 320, a frame of 1920 x 1080 gives 4.0 and
    // 3.375, so 3.375 selects package 2; a frame of 1280 x 720 gives about 2.67 and 2.25, so 2.25
    // selects package 1.
    const float ratio = std::min(frame.width / design.width, frame.height / design.height);
    if (ratio >= 3.0f) {
        return 2;
    }
    if (ratio >= 1.5f) {
        return 1;
    }
    return 0;
}

std::string Config::getBundleId() const {
    return activityText("getBundleId");
}
std::string Config::getBuildCode() const {
    return activityText("getBuildCode");
}
std::string Config::getUDID() const {
    return activityText("getUDID");
}
std::string Config::getDeviceName() const {
    return activityText("getDeviceName");
}

void Config::reset() {
    apiStatusCode_ = 0;
    apiMessage_.clear();
    apiUrl_.clear();
    appVersion_ = {};
}

}  // namespace rokka
