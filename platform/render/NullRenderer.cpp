/*
 * Records the frame's draws and calls instead of drawing; the record is emptied at beginFrame, so
 * it stays readable after endFrame.
 */
#include "platform/render/NullRenderer.h"

namespace platform {

void NullRenderer::beginFrame(Size, Color4F) {
    ++frames_;
    draws_.clear();
    calls_.clear();
    calls_.push_back("frame");
}

void NullRenderer::endFrame() {
    calls_.push_back("end");
}

void NullRenderer::drawTriangles(const TriangleBatch& batch) {
    // The vertices are copied, so the record outlives the batch's own storage; the texture stays a
    // plain pointer.
    draws_.push_back({batch.texture, batch.blend, {batch.vertices.begin(), batch.vertices.end()}});
    calls_.push_back("triangles " + std::to_string(batch.indices.size()));
}

void NullRenderer::beginClipShape(bool inverted, float) {
    calls_.push_back(inverted ? "clip inverted" : "clip");
}

void NullRenderer::beginClippedContent() {
    calls_.push_back("clip content");
}

void NullRenderer::endClip() {
    calls_.push_back("clip end");
}

}  // namespace platform
