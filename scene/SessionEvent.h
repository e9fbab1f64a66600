#pragma once

#include "data/GameManager.h"
#include "engine/Types.h"

/// What the rules of an attempt decided in one call of `LevelSession`: the game layer reacts
/// to each (sounds, HUD, actions, the result screen) and decides nothing itself.
enum class SessionEventKind {
    goodsLost,     ///< a goods item was left far behind the truck
    goodsDropped,  ///< a goods item touched the ground
    rewardPicked,  ///< the truck took a coin; its body is gone
    arrived,       ///< the truck reached the destination
    goodsScored,   ///< a delivered item was counted; its body is gone
    passed,        ///< every delivered item is counted: the level is passed
    timeUp,        ///< the clock ran out
    failed,        ///< the attempt failed for `reason`
    truckWrecked,  ///< the truck turned over or fell below the level; its joints are gone
};

/// One decision, with what the reaction needs to find and place its pictures.
struct SessionEvent {
    SessionEventKind kind = SessionEventKind::arrived;
    int goods = -1;          ///< index in the session's goods, for goods events
    int coins = 0;           ///< coins it pays (rewards, scored goods)
    engine::Point position;  ///< level points: the item's place when it happened
    int reward = -1;         ///< the picked reward's `BodyId::index`
    FailReason reason = FailReason::otherFailure;  ///< for `failed`
};

/// The decisions of one call, in the order they were taken; a fixed array so a frame
/// allocates nothing.
struct SessionEvents {
    /// Six contacts, every goods item lost and an arrival fit with room to spare.
    static constexpr int capacity = 32;
    SessionEvent items[capacity] = {};
    int count = 0;
    void add(const SessionEvent& event) {
        if (count < capacity)
            items[count++] = event;
    }
    /// An event that carries nothing but its kind.
    void add(SessionEventKind kind) {
        SessionEvent event;
        event.kind = kind;
        add(event);
    }
    const SessionEvent* begin() const { return items; }
    const SessionEvent* end() const { return items + count; }
};
