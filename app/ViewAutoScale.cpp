/*
 * Fits a logical screen size to a surface in two passes: an exact match in either orientation ends
 * the search, otherwise the closest aspect ratio wins.
 */
#include "app/ViewAutoScale.h"

#include <cstdlib>

int ViewAutoScale(engine::GLView* view, void* reserved, int frameWidth, int frameHeight,
                  const engine::Size* designSizes, int count, int reserved2, int reserved3) {
    if (!view)
        return -1;
    const float width = static_cast<float>(frameWidth);
    const float height = static_cast<float>(frameHeight);
    for (int i = 0; i < count; ++i) {
        const engine::Size& size = designSizes[i];
        if ((size.width == width && size.height == height) ||
            (size.width == height && size.height == width)) {
            return i + 1;
        }
    }

    // Cross-multiplied aspect ratios, so no division; the products are truncated before the
    // absolute value. 64 bits keep any frame size a host can report in range.
    int chosen = 0;
    // Also a ceiling: if no candidate's difference falls below it, chosen stays 0 and the first
    // size is used.
    long long best = 1024000;
    for (int i = 0; i < count; ++i) {
        const engine::Size& size = designSizes[i];
        // For a 1136 × 640 frame, 568 × 320 gives 363520 - 363520 = 0 and 480 × 320 gives |307200
        // - 363520| = 56320, so the first wins.
        const long long d =
            std::llabs(static_cast<long long>(height * size.width - width * size.height));
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    if (count > 0) {
        const engine::Size& size = designSizes[chosen];
        view->setDesignResolutionSize(static_cast<float>(static_cast<int>(size.width)),
                                      static_cast<float>(static_cast<int>(size.height)));
    }
    return 0;
}
