/*
 * Checks the names a layout uses against the content files and collects one message per problem.
 * The constructor loads the keys of the string tables once; check then walks the node tree from
 * the root and passes sprite frames and text keys to their own checks. Sheets are read on first
 * use and kept in the object, so one instance should serve many layouts. A file that does not read
 * is held as an empty optional, which keeps it apart from a file that reads but has no keys.
 */
#include "ContentCheck.h"

#include "platform/data/PropertyList.h"
#include "platform/files/FileSystem.h"

namespace {

// Collects the keys of the top-level map, or of the map under member when one is given. Gives
// nullopt when the value is absent or the wanted level is not a map; an empty map gives an empty
// set.
std::optional<std::set<std::string>> keysOf(const std::optional<platform::Value>& value,
                                            const char* member) {
    if (!value || !value->isMap()) {
        return std::nullopt;
    }
    const platform::ValueMap* map = &value->asMap();
    if (member != nullptr) {
        auto it = map->find(member);
        if (it == map->end() || !it->second.isMap()) {
            return std::nullopt;
        }
        map = &it->second.asMap();
    }
    std::set<std::string> keys;
    for (const auto& [key, entry] : *map) {
        keys.insert(key);
    }
    return keys;
}

}  // namespace

ContentCheck::ContentCheck(std::vector<std::string> stringTables)
    : tableNames_(std::move(stringTables)) {
    for (const auto& name : tableNames_) {
        // A table that fails to read still takes its place, because tables_ and tableNames_ are
        // matched by index.
        tables_.push_back(keysOf(platform::readPropertyListFile(name), nullptr));
    }
}

std::vector<std::string> ContentCheck::check(const nlohmann::json& document) {
    std::vector<std::string> problems;
    // A document without a root yields no problems here. The test must come before the lookup, as
    // indexing a const JSON object needs an existing key.
    if (document.is_object() && document.contains("root")) {
        checkNode(document["root"], problems);
    }
    return problems;
}

// Reports a node's own problems before those of its children, which it visits recursively in
// document order.
void ContentCheck::checkNode(const nlohmann::json& node, std::vector<std::string>& problems) {
    if (!node.is_object()) {
        return;
    }
    if (auto it = node.find("properties"); it != node.end() && it->is_array()) {
        for (const auto& property : *it) {
            if (property.is_object() && property.value("kind", "") == "spriteFrame" &&
                property.contains("value")) {
                checkSpriteFrame(property["value"], problems);
            }
        }
    }
    if (auto it = node.find("customProperties"); it != node.end() && it->is_array()) {
        for (const auto& property : *it) {
            if (property.is_object() && property.value("name", "") == "multilingual_key" &&
                property.contains("value")) {
                checkTextKey(property["value"], problems);
            }
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            checkNode(child, problems);
        }
    }
}

void ContentCheck::checkSpriteFrame(const nlohmann::json& value,
                                    std::vector<std::string>& problems) {
    if (!value.is_object()) {
        return;  // the reader reports malformed values
    }
    const std::string sheet = value.value("sheet", "");
    const std::string frame = value.value("frame", "");
    const std::string image = value.value("image", "");
    // A picture file takes precedence: when one is named, sheet and frame are not looked at.
    if (!image.empty()) {
        if (!platform::FileSystem::getInstance()->isFileExist(image)) {
            problems.push_back("picture \"" + image + "\" does not exist");
        }
        return;
    }
    if (sheet.empty() || frame.empty()) {
        return;  // an absent picture
    }
    const auto& frames = framesOf(sheet);
    if (!frames) {
        problems.push_back("sprite sheet \"" + sheet + "\" does not read");
    } else if (frames->count(frame) == 0) {
        problems.push_back("frame \"" + frame + "\" is not in \"" + sheet + "\"");
    }
}

void ContentCheck::checkTextKey(const nlohmann::json& value, std::vector<std::string>& problems) {
    if (!value.is_string()) {
        problems.push_back("text key " + value.dump() + " is not a string");
        return;
    }
    const std::string key = value.get<std::string>();
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (!tables_[i]) {
            // Repeated for each text key checked, since no key can be confirmed in that table. A
            // key missing from two readable tables likewise gives two messages.
            problems.push_back("string table \"" + tableNames_[i] + "\" does not read");
        } else if (tables_[i]->count(key) == 0) {
            problems.push_back("text key \"" + key + "\" is not in \"" + tableNames_[i] + "\"");
        }
    }
}

// Failed reads are cached as well, so a broken sheet is read once though each frame naming it is
// reported. The returned reference stays valid as sheets are added, because inserting into a
// std::map does not move its elements.
const std::optional<std::set<std::string>>& ContentCheck::framesOf(const std::string& sheet) {
    auto it = sheets_.find(sheet);
    if (it == sheets_.end()) {
        it = sheets_.emplace(sheet, keysOf(platform::readPropertyListFile(sheet), "frames")).first;
    }
    return it->second;
}
