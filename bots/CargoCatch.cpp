/*
 * Counts frames since the last drop and frames of stillness to decide when loading ends.
 */
#include "bots/CargoCatch.h"

bool CargoCatch::over(const Rule& rule, int goods, bool dropping, bool still) {
    sinceDrop_ = dropping ? 0 : sinceDrop_ + 1;
    calmFrames_ = still ? calmFrames_ + 1 : 0;
    const bool settled = goods >= rule.goodsExpected && sinceDrop_ >= rule.calmFrames &&
                         calmFrames_ >= rule.calmFrames;
    // With patience 300, restless goods end loading 301 frames after the last drop; zero goods
    // never do.
    return settled || (goods > 0 && sinceDrop_ > rule.patience);
}
