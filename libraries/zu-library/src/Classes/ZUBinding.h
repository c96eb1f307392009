#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/Ref.h"
#include "platform/layout/PropertyValue.h"
#include "platform/scene/Node.h"

// How an owner binds what a layout file names. Inside the MemberAssigner and
// SelectorResolver of the owner (platform/layout/LayoutOwner.h):
//
//   bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
//       if (target != this) return false;
//       ZU_ASSIGN_MEMBER(name, node, descriptionLabel_);        // binds "descriptionLabel"
//       ZU_ASSIGN_MEMBER_NAMED(name, node, "leftButton", left_);
//       return false;
//   }
//   ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
//       if (target != this) return {};
//       ZU_RESOLVE_HANDLER(selector, "onLeftButtonPressed", zu::bindClick(this, &Me::onPressed,
//       0)); return {};
//   }
//
// A member may only bind to the file's root or to the owner, so a composite
// widget is its own layout file, joined to its screen with "include".

namespace zu {

// The name a member identifier binds under: without leading and trailing
// underscores ("descriptionLabel_" binds "descriptionLabel").
constexpr std::string_view memberNameOf(std::string_view identifier) {
    while (!identifier.empty() && identifier.front() == '_') {
        identifier.remove_prefix(1);
    }
    while (!identifier.empty() && identifier.back() == '_') {
        identifier.remove_suffix(1);
    }
    return identifier;
}

// A click handler that calls the owner's method with the sender and any
// fixed arguments (a button index when one handler serves several buttons).
template <class Owner, class... Bound>
platform::ClickHandler bindClick(Owner* owner, void (Owner::*method)(platform::Ref*, Bound...),
                                 std::type_identity_t<Bound>... bound) {
    return [owner, method, bound...](platform::Ref* sender) { (owner->*method)(sender, bound...); };
}

// The same for a method that does not need the sender.
template <class Owner, class... Bound>
platform::ClickHandler bindClick(Owner* owner, void (Owner::*method)(Bound...),
                                 std::type_identity_t<Bound>... bound) {
    return [owner, method, bound...](platform::Ref*) { (owner->*method)(bound...); };
}

namespace detail {

// The source path a logged assertion names: from "Classes/" (the game) or
// "libraries/" (the library), without the extension.
std::string bindingSource(const char* file);
void reportBadMember(std::string_view name, const char* file, const char* function, int line);

template <class Member>
struct MemberTarget;
template <class T>
struct MemberTarget<T*> {
    using type = T;
};
template <class T>
struct MemberTarget<platform::RefPtr<T>> {
    using type = T;
};

// Stores the node cast to the member's type; a null node or one of another
// type leaves the member null and is a logged assertion. Always handled.
template <class Member>
bool assignMember(Member& member, platform::Node* node, std::string_view name, const char* file,
                  const char* function, int line) {
    auto* cast = dynamic_cast<typename MemberTarget<Member>::type*>(node);
    member = cast;
    if (cast == nullptr) {
        reportBadMember(name, file, function, line);
    }
    return true;
}

}  // namespace detail

}  // namespace zu

#define ZU_ASSIGN_MEMBER_NAMED(memberName, node, name, member) \
    if ((memberName) == (name))                                \
    return ::zu::detail::assignMember((member), (node), (name), __FILE__, __func__, __LINE__)

#define ZU_ASSIGN_MEMBER(memberName, node, member) \
    ZU_ASSIGN_MEMBER_NAMED(memberName, node, ::zu::memberNameOf(#member), member)

#define ZU_RESOLVE_HANDLER(selector, name, handler) \
    if ((selector) == (name))                       \
    return (handler)
