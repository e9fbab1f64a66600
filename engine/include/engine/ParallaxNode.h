#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

/// Moves each child by its ratio of the node's own movement: a child shows at
/// offset + (node's world position) × ratio, so ratio (0, 0) stays put on screen.
class ParallaxNode : public Node {
  public:
    static ParallaxNode* create();
    void addChild(Node* child, int zOrder, Point ratio, Point offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void visit(Renderer& renderer) override;

  private:
    using Node::addChild;
    struct Entry {
        Node* child;
        Point ratio;
        Point offset;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
