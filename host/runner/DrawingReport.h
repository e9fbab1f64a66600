#pragma once

namespace engine {
class Renderer;
}

/// Takes the figures of the frame `renderer` has just finished (draw calls, pixels filled and
/// blended) into the run's record, under the screen on show: the class of its main layer, or
/// "fade" while a fade runs. The report's section "drawing" gives each screen's mean and
/// maximum; only the GL renderer counts pixels, so they read 0 without one.
void recordDrawnFrame(const engine::Renderer& renderer);
