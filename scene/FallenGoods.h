#pragma once

class b2Body;

/// Goods that fell off the truck on the first level get out of its way: a box knocked off in
/// the dip or at the foot of a climb would otherwise stop a new player's truck on the slope,
/// or throw the rest of the load out as the wheels bump over it.
namespace fallenGoods {

/// True on the levels where fallen goods let the truck pass: level 1 only (and a level file
/// played by its rules).
constexpr bool letTruckPass(int level) {
    return level == 1;
}

/// From now on the truck's chassis and wheels go through `goods`, an item that touched the
/// ground; it still lies there, meets the ground and the other goods and counts as before.
/// Call outside the world step.
void clearTruckPath(b2Body& goods);

}  // namespace fallenGoods
