#pragma once

namespace engine_rokka::core {

// Where and how a card is drawn, in world space: rotation in degrees, scale,
// and the position of the sprite's anchor point.
struct Transformation {
    float rotation = 0.0f;
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// What a transformation is asked for (a card, for a seat).
class TransformationArgumentProtocol {
public:
    virtual ~TransformationArgumentProtocol() = default;
};

// Answers where the thing an argument names is drawn.
class TransformationProtocol {
public:
    virtual ~TransformationProtocol() = default;
    virtual Transformation getTransformation(
        const TransformationArgumentProtocol& argument) const = 0;
};

}  // namespace engine_rokka::core
