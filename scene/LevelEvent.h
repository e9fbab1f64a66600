#pragma once

#include "engine/Types.h"

/// What the report lists of a level's play: a goods item counted lost, a reward picked up,
/// a delivered item scored.
enum class LevelEventKind { goodsDropped, rewardPicked, goodsScored };

/// One counted event; `frame` is the director's frame number when it was counted.
struct LevelEvent {
    LevelEventKind kind;
    long long frame;
    int tag;                 ///< object tag of the item
    int coins;               ///< coins it paid (0 for drops)
    engine::Point position;  ///< level points
};
