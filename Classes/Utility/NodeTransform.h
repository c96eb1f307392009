#pragma once

#include "engine/core/Transformation.h"

namespace platform {
class Node;
}

namespace rokka {

// Rotations and scales of a node chain, for flying a card from one node to
// another across parents. They add up rotations and multiply (x) scales, which
// is exact for the table's nodes: uniform scales and no skew.

// r plus the rotation of the node and of every ancestor.
float convertToWorldRotation(const platform::Node* node, float rotation);
// s times the scale of the node and of every ancestor.
float convertToWorldScale(const platform::Node* node, float scale);
// The same, stopping below `ancestor` (which is not counted); the whole chain
// when it is not an ancestor.
float convertToAncestorRotation(const platform::Node* node, float rotation,
                                const platform::Node* ancestor);
float convertToAncestorScale(const platform::Node* node, float scale,
                             const platform::Node* ancestor);
// The inverses: a world rotation or scale as seen inside the node.
float convertToNodeRotation(const platform::Node* node, float rotation);
float convertToNodeScale(const platform::Node* node, float scale);

// Where and how the node is drawn in world space: its anchor point's world
// position, its world rotation and scale.
engine_rokka::core::Transformation getWorldTransformation(const platform::Node* node);

// Puts the node at a world transformation, converted into its parent's
// space: at once for a duration of 0, otherwise moving, scaling and turning
// there together over the duration. A node without a parent is a logged
// assertion and stays as it is.
void transformNode(platform::Node* node, const engine_rokka::core::Transformation& world,
                   float duration);

}  // namespace rokka
