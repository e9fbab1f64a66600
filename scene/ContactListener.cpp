#include "scene/ContactListener.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

void ContactListener::BeginContact(b2Contact* contact) {
    // The list is emptied only while a level runs; after its end contacts keep coming, so a
    // full list records no more rather than write past its end.
    if (pairCount >= capacity) {
        return;
    }
    pairs[pairCount] = {contact->GetFixtureA(), contact->GetFixtureB()};
    ++pairCount;
}

bool isBodyTouching(const b2Body* body, const b2Body* other) {
    if (!body || !other)
        return false;
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->other == other && edge->contact->IsTouching())
            return true;
    }
    return false;
}
