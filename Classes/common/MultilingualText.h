#pragma once

#include <string>

#include "common/MultilingualDelegate.h"
#include "platform/layout/LayoutOwner.h"

namespace rokka {

// A text holder that a layout file sets up: the custom property
// "multilingual_key" gives its key, with ten empty arguments so that up to ten
// placeholders show as nothing until code calls setFormat. It binds no
// members, and once loaded it must have a key (a logged assertion otherwise).
class MultilingualText : public MultilingualDelegate,
                         public platform::MemberAssigner,
                         public platform::CustomPropertyReceiver,
                         public platform::NodeLoadedListener {
public:
    static constexpr const char* kKeyProperty = "multilingual_key";

    bool onAssignMember(platform::Ref* target, const std::string& memberName,
                        platform::Node* node) override;
    // Takes "multilingual_key" when it is meant for this holder; other names are left.
    bool onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                const platform::Value& value) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;
};

}  // namespace rokka
