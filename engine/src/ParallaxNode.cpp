#include "engine/ParallaxNode.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

ParallaxNode* ParallaxNode::create() {
    return createAutoreleased<ParallaxNode>();
}

void ParallaxNode::addChild(Node* child, int zOrder, Point ratio, Point offset) {
    if (!child || child->getParent()) {
        log("ParallaxNode::addChild: no child, or it already has a parent");
        return;
    }
    Node::addChild(child, zOrder, child->getTag());
    entries_.push_back(Entry{child, ratio, offset});
    child->setPosition(offset);
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [child](const Entry& e) { return e.child == child; }),
                   entries_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::visit(Renderer& renderer) {
    // Our place on screen is the sum of the positions up to the root; each child cancels
    // that and takes back its ratio of it.
    Point absolute;
    for (const Node* n = this; n; n = n->getParent())
        absolute = absolute + n->getPosition();
    for (const Entry& e : entries_) {
        const Point at(-absolute.x + absolute.x * e.ratio.x + e.offset.x,
                       -absolute.y + absolute.y * e.ratio.y + e.offset.y);
        if (!(e.child->getPosition() == at))
            e.child->setPosition(at);
    }
    Node::visit(renderer);
}

}  // namespace engine
