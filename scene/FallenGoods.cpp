/*
 * Clears the truck's bit in the collision mask of each of an item's fixtures: 0xFFFF becomes
 * 0xFFFD.
 */
#include "scene/FallenGoods.h"

#include <box2d/box2d.h>

#include "scene/CollisionFilter.h"

void fallenGoods::clearTruckPath(b2Body& goods) {
    for (b2Fixture* fixture = goods.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.maskBits &= static_cast<uint16>(~collisionFilter::truck);
        // Setting the filter also makes Box2D filter the fixture's existing contacts again.
        fixture->SetFilterData(filter);
    }
}
