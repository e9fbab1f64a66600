#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A PNG to take of the frame that starts at or after `seconds` of game time.
struct ScreenshotRequest {
    std::string path;
    double seconds = 0;
};

/// What one run of `morvalen` is asked to do, as the command line says it.
struct RunOptions {
    enum class Graphics { none, offscreen };

    bool headless = false;
    /// How a headless run draws: not at all, or with software GL into an offscreen buffer.
    Graphics graphics = Graphics::none;
    bool graphicsGiven = false;
    /// Surface size in pixels, as a phone's would be.
    int widthPixels = 1136;
    int heightPixels = 640;
    /// --size was given; otherwise a feature may pick the size (a replay takes its own).
    bool sizeGiven = false;
    /// Frames to run before a clean exit; unset runs until the game ends (desktop) or the
    /// headless default.
    std::optional<long long> frames;
    std::string scriptFile;
    std::vector<ScreenshotRequest> screenshots;
    /// Where the JSON report goes at exit: a file, "-" for stdout, empty for none.
    std::string reportFile;
    std::string dataDir;
    std::string assetsDir;
    /// Echo the game's log lines to stderr (the desktop's default is not to).
    bool verbose = false;
    /// Keep the game's log lines off stderr (the headless default is to echo them).
    bool quiet = false;
    /// Language of the captions, "zh" or "en"; empty: as the settings file says.
    std::string language;
    /// Screens of "phone" or "desktop"; empty: the window's desktop, headless the phone's.
    std::string edition;
    /// --fullscreen (true) or --window (false); unset: as the settings file says.
    std::optional<bool> fullscreen;
    /// Seed of the game's random numbers; unset: a fixed one headless, the clock's otherwise.
    std::optional<std::uint32_t> seed;
    bool help = false;
    bool version = false;

    // Features the game side plugs in (see RunnerFeatures.h); 0 or empty when not asked for.
    int level = 0;
    int dumpLevel = 0;
    /// --dump-level FILE: the level file to print instead of a built-in level.
    std::string dumpLevelFile;
    /// --level-file: the level file to play.
    std::string levelFile;
    bool autopilot = false;
    /// "--autopilot keys|average|rhythm": a player that only presses the desktop keys, as a
    /// person would (the keyboard bot's expert or average hand, or a fixed beat); empty for
    /// the autopilot.
    std::string keyPlayer;
    /// "rhythm:ON,OFF,TILT": seconds Right is held and let go (0: held throughout), and the
    /// tilt key held: -1 Down, 0 none, 1 Up.
    double rhythmOn = 0;
    double rhythmOff = 0;
    int rhythmTilt = 0;
    std::string screen;
    /// --replay: the replay file to play back.
    std::string replayFile;
    /// The feature flags given, in order, without repeats ("--level", "--autopilot", ...).
    std::vector<std::string> features;
};
