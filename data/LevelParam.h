#pragma once

/// What a level asks of the player.
struct LevelParam {
    /// Least number of goods items that must reach the destination.
    int requiredGoods = 0;
    /// Level clock in seconds, before any time card.
    int timeLimit = 0;
};
