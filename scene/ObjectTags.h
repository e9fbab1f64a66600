#pragma once

// Object tags of the level's sprites: the report and the level dump tell pictures apart by them,
// and the counted events carry the goods' and the rewards' tags.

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

constexpr bool isReward(int tag) {
    return tag == smallRewardTag || tag == bigRewardTag;
}
