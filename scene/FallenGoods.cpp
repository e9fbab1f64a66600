#include "scene/FallenGoods.h"

#include <box2d/box2d.h>

namespace {

/// The collision category of every fixture of the truck.
constexpr uint16 kTruckCategory = 0x0002;

}  // namespace

void fallenGoods::clearTruckPath(b2Body& goods) {
    for (b2Fixture* fixture = goods.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.maskBits &= static_cast<uint16>(~kTruckCategory);
        fixture->SetFilterData(filter);
    }
}
