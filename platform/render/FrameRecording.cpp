/*
 * Records a frame's renderer calls as a flat list of items that share one vertex array and one
 * index array. The add functions append in call order, and each draw item remembers its range in
 * those arrays along with facts worked out once, such as bounds and opacity. The comparison
 * functions then walk two recordings item by item to tell whether a frame repeats the one before.
 * start must come before the add functions, since it drops the old items and sets the sizes and
 * clear colour that comparisons rely on.
 */
#include "platform/render/FrameRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/ProgramState.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// With a source alpha of 1 both blends come to source * 1 + destination * 0, so the source simply
// replaces what is below.
bool isPlainBlend(BlendFunc blend) {
    return blend == BlendFunc::kPremultiplied || blend == BlendFunc::kNonPremultiplied;
}

}  // namespace

void FrameRecording::start(Size area, Color4F clear, int pixelsWide, int pixelsHigh) {
    this->clear();
    // Only a zero or negative side becomes 1; 0.5 stays 0.5.
    designSize = {area.width > 0 ? area.width : 1, area.height > 0 ? area.height : 1};
    clearColor = clear;
    framebufferWidth = pixelsWide;
    framebufferHeight = pixelsHigh;
}

// Leaves the sizes and clear colour as they were. The vectors keep their capacity, so the next
// frame can fill them without growing them again.
void FrameRecording::clear() {
    items.clear();
    vertices.clear();
    indices.clear();
    held.clear();
    hasTargets = false;
}

bool FrameRecording::addDraw(const TriangleBatch& batch, const DrawFacts& facts) {
    // 65535 vertices are accepted, with 65534 as the highest index; 65536 are refused.
    if (batch.vertices.empty() || batch.indices.empty() || batch.vertices.size() > 0xFFFF) {
        return false;
    }
    FrameItem item;
    item.kind = FrameItem::Kind::Draw;
    item.blend = batch.blend;
    item.texture = batch.texture;
    item.program = batch.program;
    item.textureStamp = facts.textureStamp;
    item.programStamp = facts.programStamp;
    item.changing = facts.changing;
    bool opaqueColors = true;
    bool whiteColors = true;
    // Reading vertex 0 relies on the check for an empty batch above.
    float minX = batch.vertices[0].position.x, maxX = minX;
    float minY = batch.vertices[0].position.y, maxY = minY;
    for (const Vertex& v : batch.vertices) {
        opaqueColors = opaqueColors && v.color.a == 255;
        whiteColors = whiteColors && v.color.r == 255 && v.color.g == 255 && v.color.b == 255;
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    item.bounds = {minX, minY, maxX - minX, maxY - minY};
    item.opaque = opaqueColors && batch.program == nullptr && isPlainBlend(batch.blend) &&
                  (batch.texture == nullptr || facts.opaqueTexture);
    // Speaks of the vertex colours alone: a white draw may still have a translucent texture or
    // another blend, so white does not imply opaque.
    item.white = opaqueColors && whiteColors && batch.program == nullptr;
    // Both starts are taken before appending. Indices stay relative to the batch, so index 2 of an
    // item with firstVertex 8 means vertices[10], and equal draws compare equal wherever they sit
    // in their recordings.
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(batch.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    for (const std::uint16_t i : batch.indices) {
        if (i < batch.vertices.size()) {
            indices.push_back(i);
        }
    }
    // Counted from what was appended, because the loop may have skipped some of the batch's
    // indices.
    item.indexCount = static_cast<std::uint32_t>(indices.size()) - item.firstIndex;
    for (Ref* object : {static_cast<Ref*>(const_cast<Texture*>(batch.texture)),
                        static_cast<Ref*>(const_cast<ProgramState*>(batch.program))}) {
        // Compares with the last entry only: a run of draws with one texture holds it once, while
        // alternating objects are held again, which costs an entry but does no harm.
        if (object != nullptr && (held.empty() || held.back() != object)) {
            held.emplace_back(object);
        }
    }
    items.push_back(item);
    return true;
}

void FrameRecording::addClipShape(bool inverted, float alphaThreshold) {
    FrameItem item;
    item.kind = FrameItem::Kind::ClipShape;
    item.inverted = inverted;
    item.alphaThreshold = alphaThreshold;
    items.push_back(item);
}

void FrameRecording::addClipContent() {
    FrameItem item;
    item.kind = FrameItem::Kind::ClipContent;
    items.push_back(item);
}

void FrameRecording::addEndClip() {
    FrameItem item;
    item.kind = FrameItem::Kind::EndClip;
    items.push_back(item);
}

void FrameRecording::addBeginTarget(Texture& target, std::uint64_t stamp, Color4F clear) {
    FrameItem item;
    item.kind = FrameItem::Kind::BeginTarget;
    item.changing = true;
    item.texture = &target;
    item.textureStamp = stamp;
    item.clearColor = clear;
    // Makes comparableFrames refuse this frame as a whole, beyond this item being marked as
    // changing.
    hasTargets = true;
    held.emplace_back(&target);
    items.push_back(item);
}

void FrameRecording::addEndTarget() {
    FrameItem item;
    item.kind = FrameItem::Kind::EndTarget;
    items.push_back(item);
}

bool FrameRecording::axisRectangle(const FrameItem& item, Rect& rect) const {
    if (item.kind != FrameItem::Kind::Draw || item.vertexCount != 4 || item.indexCount != 6) {
        return false;
    }
    const Vertex* v = vertices.data() + item.firstVertex;
    // rect is written before the remaining checks, so it means something only when the result is
    // true.
    rect = item.bounds;
    constexpr float kSlack = 1e-3f;
    auto near = [](float a, float b) { return std::abs(a - b) <= kSlack; };
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = near(v[i].position.x, rect.getMinX());
        const bool right = near(v[i].position.x, rect.getMaxX());
        const bool bottom = near(v[i].position.y, rect.getMinY());
        const bool top = near(v[i].position.y, rect.getMaxY());
        if (!(left || right) || !(bottom || top)) {
            return false;
        }
        // One bit per corner: bottom left 1, bottom right 2, top left 4, top right 8. Four
        // distinct corners give 15; a repeated corner leaves a bit unset.
        corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
    }
    if (corners != 0xF) {
        return false;
    }
    // Two triangles that together cover the box, neither folded over the other.
    const std::uint16_t* in = indices.data() + item.firstIndex;
    // The indices can be used unchecked, as addDraw stored only those below the vertex count. In a
    // 10 by 4 box each triangle has area 20, 40 together; one with a repeated corner adds 0 and
    // the sum falls short.
    float area = 0;
    for (int t = 0; t < 2; ++t) {
        const Vec2 a = v[in[t * 3]].position, b = v[in[t * 3 + 1]].position,
                   c = v[in[t * 3 + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    const float box = rect.size.width * rect.size.height;
    return box > 0 && std::abs(area - box) <= box * 1e-4f;
}

bool FrameRecording::startsWithCover() const {
    Rect first;
    return !items.empty() && items[0].kind == FrameItem::Kind::Draw && items[0].opaque &&
           axisRectangle(items[0], first) && first.getMinX() <= 0 && first.getMinY() <= 0 &&
           first.getMaxX() >= designSize.width && first.getMaxY() >= designSize.height;
}

bool itemsEqual(const FrameRecording& a, const FrameItem& x, const FrameRecording& b,
                const FrameItem& y) {
    // A changing item is unequal even to itself, so a frame holding one never counts as repeated.
    if (x.changing || y.changing || x.kind != y.kind) {
        return false;
    }
    switch (x.kind) {
        case FrameItem::Kind::ClipShape:
            return x.inverted == y.inverted && x.alphaThreshold == y.alphaThreshold;
        case FrameItem::Kind::ClipContent:
        case FrameItem::Kind::EndClip:
        case FrameItem::Kind::EndTarget:
            return true;
        case FrameItem::Kind::BeginTarget:
            return false;
        case FrameItem::Kind::Draw:
            break;
    }
    // The counts are compared before the bytes, so both memcmp calls read equal lengths inside
    // both arrays. Bounds and white need no test, as they follow from the vertices and program.
    // Comparing bytes is strict: 0.0 and -0.0 differ.
    return x.texture == y.texture && x.textureStamp == y.textureStamp && x.program == y.program &&
           x.programStamp == y.programStamp && x.blend == y.blend &&
           x.vertexCount == y.vertexCount && x.indexCount == y.indexCount &&
           std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                       x.indexCount * sizeof(std::uint16_t)) == 0;
}

bool comparableFrames(const FrameRecording& a, const FrameRecording& b) {
    return !a.hasTargets && !b.hasTargets && a.designSize == b.designSize &&
           a.clearColor == b.clearColor && a.framebufferWidth == b.framebufferWidth &&
           a.framebufferHeight == b.framebufferHeight;
}

// Items are matched by position, so one inserted at the front makes the frames differ. Two empty
// frames with equal settings are the same.
bool sameFrames(const FrameRecording& was, const FrameRecording& now) {
    if (!comparableFrames(was, now) || was.items.size() != now.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.items.size(); ++i) {
        if (!itemsEqual(was, was.items[i], now, now.items[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
