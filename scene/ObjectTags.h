#pragma once

// Object tags of body-bound sprites: contact processing and scoring tell bodies apart by them.

constexpr int truckBodyTag = 1;
constexpr int leftWheelTag = 2;
constexpr int rightWheelTag = 3;
/// Tree decorations on the ground and on terrain modules; they have no body.
constexpr int decorationTag = 4;
/// Reward coins: the small one pays 5 coins, the big one 10.
constexpr int smallRewardTag = 7;
constexpr int bigRewardTag = 8;
/// A goods item's tag is its goods type (1..20) plus this.
constexpr int goodsTagBase = 9;
constexpr int lastGoodsTag = goodsTagBase + 20;

/// Chassis or one of the wheels.
constexpr bool isTruckPart(int tag) {
    return tag >= truckBodyTag && tag <= rightWheelTag;
}
constexpr bool isReward(int tag) {
    return tag == smallRewardTag || tag == bigRewardTag;
}
/// Goods tags are 9..29 (9 would be goods type 0, which no level creates).
constexpr bool isGoods(int tag) {
    return tag >= goodsTagBase && tag <= lastGoodsTag;
}
