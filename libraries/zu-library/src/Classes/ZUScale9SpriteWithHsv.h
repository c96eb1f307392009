#pragma once

#include <string>

#include "ZUHsvProtocol.h"
#include "platform/gl/GlProgramState.h"
#include "platform/sprites/Scale9Sprite.h"

namespace zu {

// A nine-slice sprite drawn through its own colour matrix. At the neutral
// values it draws with the renderer's default program, so it batches with
// the sprites around it; otherwise it draws with its own state of the
// colour-matrix program, whose "u_hsv" is brought up to date on every draw.
class Scale9SpriteWithHsv : public platform::Scale9Sprite, public HsvProtocol {
public:
    static platform::RefPtr<Scale9SpriteWithHsv> create();
    static platform::RefPtr<Scale9SpriteWithHsv> create(const std::string& file);
    static platform::RefPtr<Scale9SpriteWithHsv> create(const std::string& file,
                                                        const platform::Rect& capInsets);
    static platform::RefPtr<Scale9SpriteWithHsv> createWithSpriteFrame(
        platform::SpriteFrame* frame);
    static platform::RefPtr<Scale9SpriteWithHsv> createWithSpriteFrameName(const std::string& name);

    // Only its own colour-matrix state is accepted; anything else is ignored
    // (logged), since the sprite's look depends on that program.
    void setGLProgramState(platform::ProgramState* state);
    platform::GlProgramState* getHsvProgramState() const { return hsvState_; }

    void draw(platform::Renderer& renderer, const platform::Affine& transform) override;

private:
    platform::RefPtr<platform::GlProgramState> hsvState_;
    bool hsvFailed_ = false;  // the program did not build: draw plainly, ask once
};

}  // namespace zu
