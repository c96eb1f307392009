#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// A renderer that draws nothing and remembers what it was asked, one line
// per call ("frame", "triangles 6", "clip", ...), for headless tests.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size designSize, Color4F clearColor) override;
    void endFrame() override;
    void drawTriangles(const TriangleBatch& batch) override;
    void beginClipShape(bool inverted, float alphaThreshold) override;
    void beginClippedContent() override;
    void endClip() override;

    struct Draw {
        const Texture* texture;
        BlendFunc blend;
        std::vector<Vertex> vertices;
    };

    int getFrameCount() const { return frames_; }
    // Draws of the last frame, in order.
    const std::vector<Draw>& getDraws() const { return draws_; }
    const std::vector<std::string>& getCalls() const { return calls_; }

private:
    int frames_ = 0;
    std::vector<Draw> draws_;
    std::vector<std::string> calls_;
};

}  // namespace platform
