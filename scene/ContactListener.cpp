#include "scene/ContactListener.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/Sprite.h"
#include "scene/WorldScale.h"

namespace {

bool hasTag(b2Fixture* fixture, int tag) {
    const engine::Sprite* sprite = bodySprite(fixture->GetBody());
    return sprite && sprite->getTag() == tag;
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    // The list is emptied only while a level runs; after its end contacts keep coming, so a
    // full list records no more rather than write past its end.
    if (pairCount >= capacity) {
        return;
    }
    pairs[pairCount] = {contact->GetFixtureA(), contact->GetFixtureB()};
    ++pairCount;
}

bool isBodyCollidingWithObjectType(b2Body* body, int tag) {
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) {
            continue;
        }
        if (hasTag(contact->GetFixtureA(), tag) || hasTag(contact->GetFixtureB(), tag)) {
            return true;
        }
    }
    return false;
}
