#pragma once

#include <string>
#include <vector>

#include "platform/data/Value.h"

#include "platform/layout/LayoutOwner.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// The game's logo with a light sweeping through it now and then. The sweep
// is clipped to the logo's shape by a stencil of horizontal strokes read from
// "logo-stencil.plist", or the file named by the layout's custom property
// "stencil" (the sister games' logos share one). The layout ("common/LogoROKKA"
// at launch) binds the logo picture as "background".
class LogoSprite : public platform::Widget,
                   public platform::MemberAssigner,
                   public platform::CustomPropertyReceiver {
public:
    static constexpr float kSweepSeconds = 4.0f;
    static constexpr float kRestSeconds = 2.0f;
    static constexpr const char* kStencilFile = "logo-stencil.plist";

    // One stroke of the stencil, in thousandths of the logo's width and
    // height, y from the top.
    struct Stroke {
        int x0, x1, y;
    };

    static platform::RefPtr<LogoSprite> create();
    // Reads the layout; null when it cannot be read or its root is no logo.
    static platform::RefPtr<LogoSprite> openNode(const std::string& layout);

    // The strokes of a stencil file (each read once); empty, and logged,
    // when the file is missing or malformed.
    static const std::vector<Stroke>& getStencilStrokes(const std::string& file = kStencilFile);

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    bool onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                const platform::Value& value) override;
    void onEnter() override;
    void cleanup() override;

    platform::Sprite* getBackground() const { return background_; }
    // The sweep's clipping node and light (null before the first entry).
    platform::ClippingNode* getClipper() const { return clipper_; }
    platform::Sprite* getLight() const { return light_; }

private:
    void addSweep();

    std::string stencilFile_ = kStencilFile;
    platform::Sprite* background_ = nullptr;
    platform::ClippingNode* clipper_ = nullptr;
    platform::Sprite* light_ = nullptr;
};

}  // namespace rokka
