#pragma once

/// What the host's renderer calls whenever its drawing surface has been created, with the
/// surface size in pixels. The first call picks the logical screen size, creates the game's
/// application and starts it; a later call (the surface was lost and made again) reloads every
/// texture and the GL defaults and keeps the running scene.
void surfaceInit(int widthPixels, int heightPixels);
