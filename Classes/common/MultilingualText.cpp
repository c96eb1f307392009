#include "common/MultilingualText.h"

#include <vector>

#include "ZUAssert.h"
#include "common/LanguageSwitcher.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/common/MultilingualText";

const std::vector<std::string>& tenEmptyArguments() {
    static const std::vector<std::string> arguments(10);
    return arguments;
}

}  // namespace

bool MultilingualText::onAssignMember(platform::Ref*, const std::string&, platform::Node*) {
    return false;
}

bool MultilingualText::onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                              const platform::Value& value) {
    // The reader also offers a node's properties to the file's owner, which
    // may be a holder itself: only our own node's key is ours.
    if (name != kKeyProperty || dynamic_cast<MultilingualText*>(target) != this) {
        return false;
    }
    if (!value.isString()) {
        platform::log::error("MultilingualText: \"%s\" is not a string", kKeyProperty);
        ZU_LOG_ASSERTION(kSource);
    }
    setKey(value.asString(), tenEmptyArguments());
    return true;
}

void MultilingualText::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (getKey() == LanguageSwitcher::NullKey) {
        platform::log::error("MultilingualText: a layout holder has no \"%s\"", kKeyProperty);
        ZU_LOG_ASSERTION(kSource);
    }
}

}  // namespace rokka
