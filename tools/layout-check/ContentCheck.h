#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a layout names that must exist in the content: every sprite frame in
// the sheet it names (or the picture file), and every text key
// ("multilingual_key") in both string tables. Files are found through the
// file layer's search paths.
class ContentCheck {
public:
    // `stringTables`: the table files every key must be in, such as
    // "configs/vi.lproj/strings.plist".
    explicit ContentCheck(std::vector<std::string> stringTables);

    // One line per problem of the layout document (includes are checked as
    // files of their own).
    std::vector<std::string> check(const nlohmann::json& document);

private:
    void checkNode(const nlohmann::json& node, std::vector<std::string>& problems);
    void checkSpriteFrame(const nlohmann::json& value, std::vector<std::string>& problems);
    void checkTextKey(const nlohmann::json& value, std::vector<std::string>& problems);
    // Frame names of a sheet; nullopt when the sheet does not read.
    const std::optional<std::set<std::string>>& framesOf(const std::string& sheet);

    std::vector<std::string> tableNames_;
    std::vector<std::optional<std::set<std::string>>> tables_;
    std::map<std::string, std::optional<std::set<std::string>>> sheets_;
};
