/*
 * Turns the program's arguments into a RunOptions value or a single error text, and builds the
 * help text from the same table of flags. The parser walks the arguments once from left to right,
 * looks each name up in the table, works out its value and hands it to that row's reader, which
 * checks the value and writes it into the options. An empty string from a reader means success;
 * other text is joined to the flag's name and the rejected value. Rules that involve several flags
 * are checked after the last argument, so the order of flags does not matter to them. Adding a row
 * to the table is enough for a flag to be parsed and listed in the help.
 */
#include "host/runner/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

#include "data/Edition.h"
#include "host/runner/Script.h"
#include "host/runner/StrictNumber.h"

namespace {

/// Reads a flag's value into the options; returns what is wrong with it, or empty.
using ValueReader = std::function<std::string(RunOptions&, std::string_view)>;

// One row of the flag table. The reader is called for flags without a value too, with an empty
// view, so those readers ignore their second parameter.
struct Flag {
    const char* name;
    const char* valueName;  ///< null for a flag without a value
    const char* help;
    ValueReader read;
    bool feature = false;  ///< provided by the game side (RunnerFeatures.h)
    /// The value may be left out: only a next argument that is no flag is taken as it.
    bool valueOptional = false;
};

// The frame and pixel limits are also spelled out as digits in the error texts below, so a changed
// limit needs its text changed as well.
constexpr long long maxFrames = 1000000000;
constexpr int maxSurfacePixels = 16384;
constexpr double maxSeconds = 1e7;

// Shared by --level and --dump-level, so both accept the same range. The range is tested on the
// long long before the narrowing cast, and out keeps its old value when the text is refused.
std::string readLevel(std::string_view value, int& out) {
    std::optional<long long> level = parseInteger(value);
    if (!level || *level < 1 || *level > 50)
        return "expects a level number 1..50";
    out = static_cast<int>(*level);
    return "";
}

std::string readSize(RunOptions& options, std::string_view value) {
    // "800x480" splits at index 3 into "800" and "480". Without a cross both optionals stay empty
    // and end in the same error as a bad number.
    size_t cross = value.find_first_of("xX");
    std::optional<long long> width, height;
    if (cross != std::string_view::npos) {
        width = parseInteger(value.substr(0, cross));
        height = parseInteger(value.substr(cross + 1));
    }
    // The two emptiness tests must come first, since the comparisons after them dereference the
    // optionals. The upper limit also guarantees that both casts to int fit.
    if (!width || !height || *width < 1 || *height < 1 || *width > maxSurfacePixels ||
        *height > maxSurfacePixels) {
        return "expects WIDTHxHEIGHT in pixels, each 1..16384";
    }
    options.widthPixels = static_cast<int>(*width);
    options.heightPixels = static_cast<int>(*height);
    // Recorded separately so that a size typed by the user can be told from the default even when
    // the two are equal.
    options.sizeGiven = true;
    return "";
}

// Accepts an empty value, a named key player or a rhythm pattern. The key player is cleared first
// so that a repeated flag replaces the earlier choice: "--autopilot keys --autopilot" ends with
// none.
std::string readAutopilot(RunOptions& options, std::string_view value) {
    options.autopilot = true;
    options.keyPlayer.clear();
    if (value.empty())
        return "";
    if (value == "keys" || value == "average") {
        options.keyPlayer = std::string(value);
        return "";
    }
    constexpr std::string_view rhythm = "rhythm:";
    const char* wrong =
        "expects nothing, keys, average or rhythm:ON,OFF,TILT (seconds 0..60, "
        "ON above 0; TILT up, down or none)";
    // substr shortens its count at the end of the text, so a value shorter than the prefix simply
    // compares unequal.
    if (value.substr(0, rhythm.size()) != rhythm)
        return wrong;
    const std::string_view pattern = value.substr(rhythm.size());
    const size_t first = pattern.find(',');
    // A missing first comma makes the second position npos too, so the one test below covers both.
    // For "rhythm:0.5,0.2,up" the pattern is "0.5,0.2,up", the commas are at 3 and 7, and the
    // parts are "0.5", "0.2" and "up".
    const size_t second = first == std::string_view::npos ? first : pattern.find(',', first + 1);
    if (second == std::string_view::npos)
        return wrong;
    const std::optional<double> on = parseDecimal(pattern.substr(0, first));
    const std::optional<double> off = parseDecimal(pattern.substr(first + 1, second - first - 1));
    const std::string_view tilt = pattern.substr(second + 1);
    // Any further comma stays in the tilt text, which then matches none of the three words. The
    // ranges are written as negated positive tests so that a value that compares false with
    // everything, such as NaN, is refused too.
    if (!on || !off || !(*on > 0 && *on <= 60) || !(*off >= 0 && *off <= 60) ||
        (tilt != "up" && tilt != "down" && tilt != "none")) {
        return wrong;
    }
    // The three rhythm fields are written only after the whole pattern has been accepted, and they
    // go with the key player "rhythm".
    options.keyPlayer = "rhythm";
    options.rhythmOn = *on;
    options.rhythmOff = *off;
    // Up becomes 1, down -1 and none 0.
    options.rhythmTilt = tilt == "up" ? 1 : tilt == "down" ? -1 : 0;
    return "";
}

std::string readScreenshot(RunOptions& options, std::string_view value) {
    // The last '@' splits, so a file name may hold one.
    size_t at = value.rfind('@');
    if (at == std::string_view::npos || at == 0)
        return "expects FILE@SECONDS";
    std::optional<double> seconds = parseDecimal(value.substr(at + 1));
    if (!seconds || *seconds < 0 || *seconds > maxSeconds)
        return "expects FILE@SECONDS with SECONDS a number of seconds >= 0";
    // Appends instead of replacing, which is what makes the flag repeatable.
    options.screenshots.push_back({std::string(value.substr(0, at)), *seconds});
    return "";
}

// An empty value can arrive as "--script=" or as an empty argument. It is refused here and out is
// left untouched.
std::string readNonEmpty(std::string_view value, std::string& out) {
    if (value.empty())
        return "expects a non-empty value";
    out = std::string(value);
    return "";
}

// The table is built on the first call and kept until the program ends, so findFlag can hand out
// pointers into it. Its order is the order of the help text. The optional last two values of a row
// are feature and valueOptional. The lambdas write std::string at each return because a lambda
// with a deduced return type needs the same type from all of them.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window or audio device, 1/60 s per frame",
         [](RunOptions& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--gl", "offscreen|none",
         "headless drawing: software GL into an offscreen buffer, or none (default)",
         [](RunOptions& o, std::string_view v) {
             // Set even for "none", so that checkTogether can refuse --gl without --headless
             // whichever value was given.
             o.graphicsGiven = true;
             if (v == "offscreen") {
                 o.graphics = RunOptions::Graphics::offscreen;
             } else if (v == "none") {
                 o.graphics = RunOptions::Graphics::none;
             } else {
                 return std::string("expects offscreen or none");
             }
             return std::string();
         }},
        {"--size", "WxH", "surface size in pixels, as a phone reports it (default 1136x640)",
         readSize},
        {"--frames", "N",
         "run N frames, then exit cleanly (headless default: 600 or the script's end)",
         [](RunOptions& o, std::string_view v) {
             std::optional<long long> n = parseInteger(v);
             if (!n || *n < 0 || *n > maxFrames)
                 return std::string("expects a frame count 0..1000000000");
             // Zero is a valid count and differs from leaving the flag out, which keeps the
             // optional empty.
             o.frames = *n;
             return std::string();
         }},
        {"--script", "FILE",
         "input events, one a line: SECONDS down|move X Y, up, tap X Y, back, tilt AX, "
         "background, foreground, surface",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.scriptFile); }},
        {"--screenshot", "FILE@SECONDS",
         "write a PNG of the frame at SECONDS (repeatable; headless needs --gl offscreen)",
         readScreenshot},
        {"--report", "FILE", "write a JSON report at exit to FILE, or to stdout for -",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.reportFile); }},
        {"--data-dir", "DIR", "folder of the player profile instead of the default",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.dataDir); }},
        {"--assets", "DIR", "folder to load pictures, sounds and fonts from",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.assetsDir); }},
        {"--lang", "zh|en",
         "language of the captions (default: the settings file's; else, on the desktop, "
         "$LC_ALL, $LC_MESSAGES or $LANG; else zh)",
         [](RunOptions& o, std::string_view v) {
             if (v != "zh" && v != "en")
                 return std::string("expects zh or en");
             o.language = std::string(v);
             return std::string();
         }},
        {"--edition", "phone|desktop",
         "screens of the phone or of the desktop window (default: the window's desktop, "
         "headless the phone's)",
         [](RunOptions& o, std::string_view v) {
             // The parsed edition is used only as a test; the options keep the text itself.
             if (!parseEdition(v))
                 return std::string("expects phone or desktop");
             o.edition = std::string(v);
             return std::string();
         }},
        {"--fullscreen", nullptr,
         "start the window fullscreen (default: as the options screen left it)",
         [](RunOptions& o, std::string_view) {
             // --fullscreen and --window write the same optional, so the later one wins and an
             // empty optional means that neither was given.
             o.fullscreen = true;
             return std::string();
         }},
        {"--window", nullptr, "start in a window, not fullscreen",
         [](RunOptions& o, std::string_view) {
             o.fullscreen = false;
             return std::string();
         }},
        {"--verbose", nullptr, "echo the game's log lines to stderr (also MORVALEN_LOG=1)",
         [](RunOptions& o, std::string_view) {
             o.verbose = true;
             return std::string();
         }},
        {"--quiet", nullptr, "keep the game's log lines off stderr (headless echoes them)",
         [](RunOptions& o, std::string_view) {
             o.quiet = true;
             return std::string();
         }},
        {"--level", "N", "start level N (1..50) once the game has launched",
         [](RunOptions& o, std::string_view v) { return readLevel(v, o.level); }, true},
        {"--level-file", "FILE",
         "play the level file FILE (docs/levels.md) once the game has launched; its score is "
         "not kept",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.levelFile); }, true},
        {"--dump-level", "N|FILE", "print level N's (or a level file's) geometry as JSON and exit",
         [](RunOptions& o, std::string_view v) {
             // Whatever reads as an integer is taken as a level number, so "60" is refused as out
             // of range and not tried as a file name.
             if (!parseInteger(v))
                 return readNonEmpty(v, o.dumpLevelFile);
             return readLevel(v, o.dumpLevel);
         },
         true},
        {"--autopilot", "[keys|average|rhythm:ON,OFF,TILT]",
         "drive the truck in the game scene automatically; the others only press the desktop "
         "keys as a person would: keys an expert (150 ms, 8 changes a second), average an "
         "average player (200-300 ms, 6 a second, sight to a pixel and a degree), rhythm a "
         "fixed beat after the loading: Right held ON seconds, let go OFF (0: never), tilt "
         "key up, down or none held",
         readAutopilot, true, true},
        {"--replay", "FILE",
         "play a replay back (replays/levelNN.best or replays/last of the data folder) and "
         "check that it ends as recorded",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.replayFile); }, true},
        {"--seed", "N",
         "seed of the game's random numbers, 0..4294967295 (default: 0 headless, the clock "
         "in a window)",
         [](RunOptions& o, std::string_view v) {
             std::optional<long long> n = parseInteger(v);
             // The range is checked before the cast, which would otherwise wrap: 4294967296 would
             // become seed 0.
             if (!n || *n < 0 || *n > 0xFFFFFFFFll)
                 return std::string("expects a number 0..4294967295");
             o.seed = static_cast<std::uint32_t>(*n);
             return std::string();
         }},
        {"--screen", "NAME", "start on the named screen after the splash (menu, levels, garage)",
         [](RunOptions& o, std::string_view v) { return readNonEmpty(v, o.screen); }, true},
        {"--help", nullptr, "print this help and exit",
         [](RunOptions& o, std::string_view) {
             // Only notes the request. Parsing goes on, so a bad argument after --help is still
             // reported as an error.
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "print the game's version and exit",
         [](RunOptions& o, std::string_view) {
             o.version = true;
             return std::string();
         }},
    };
    return table;
}

/// Seconds as the shortest text that reads back the same ("50", "1.66").
std::string formatSeconds(double seconds) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, hence the string is built from the two pointers.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// Names must match exactly; shortened forms are not recognised. Returns null for an unknown name.
const Flag* findFlag(std::string_view name) {
    for (const Flag& flag : flags()) {
        if (name == flag.name)
            return &flag;
    }
    return nullptr;
}

/// Combinations that no single flag can judge.
std::string checkTogether(const RunOptions& options) {
    if (options.verbose && options.quiet)
        return "--verbose and --quiet contradict each other";
    if (options.graphicsGiven && !options.headless)
        return "--gl only applies with --headless";
    // Tests whether either window flag was given, not its value. The value then tells which of the
    // two to name in the error.
    if (options.fullscreen && options.headless)
        return std::string(*options.fullscreen ? "--fullscreen" : "--window") +
               " only applies to the window, not with --headless";
    if (options.headless && !options.screenshots.empty() &&
        options.graphics != RunOptions::Graphics::offscreen) {
        return "--screenshot needs --gl offscreen when headless";
    }
    // Refused up front: a run that ends before the picture would succeed without writing it.
    if (options.frames) {
        for (const ScreenshotRequest& shot : options.screenshots) {
            const long long frame = frameForSeconds(shot.seconds);
            // Frames count from 0, so with --frames 100 a picture on frame 99 is accepted and one
            // on frame 100 is refused.
            if (frame >= *options.frames) {
                return "--screenshot " + shot.path + "@" + formatSeconds(shot.seconds) +
                       " falls on frame " + std::to_string(frame) + ", after the " +
                       std::to_string(*options.frames) + " frames of --frames";
            }
        }
    }
    return "";
}

}  // namespace

// Stops at the first problem. The options then hold whatever was read up to that point, so a
// caller has to look at the error before using them.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    RunOptions& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> joined;
        // Splits at the first '=', so the value may contain more of them. The optional keeps
        // "--lang=", an empty value, apart from "--lang", whose value is still to come.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            joined = arg.substr(eq + 1);
        }
        const Flag* flag = findFlag(name);
        if (!flag) {
            result.error = arg.starts_with("-") ? "unknown flag '" + std::string(name) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            result.error += " (see --help)";
            return result;
        }
        std::string_view value;
        if (flag->valueName) {
            if (joined) {
                value = *joined;
            } else if (flag->valueOptional) {
                // "--autopilot keys" takes the next argument, while "--autopilot --headless"
                // leaves the value empty and --headless is read on the next turn.
                if (i + 1 < args.size() && !args[i + 1].starts_with("-"))
                    value = args[++i];
            } else if (i + 1 < args.size()) {
                // A required value is taken whatever it looks like, which lets "--report -" name
                // stdout. The increment keeps the loop from reading the value as a flag.
                value = args[++i];
            } else {
                result.error = std::string(flag->name) + " needs a value " + flag->valueName;
                return result;
            }
        } else if (joined) {
            // A value joined to a plain switch, as in "--headless=1", is an error and is not
            // silently dropped.
            result.error = std::string(flag->name) + " takes no value";
            return result;
        }
        if (std::string problem = flag->read(options, value); !problem.empty()) {
            result.error =
                std::string(flag->name) + " " + problem + ", got '" + std::string(value) + "'";
            return result;
        }
        // Each feature flag is listed once, at its first appearance. "--level 3 --level 5" gives
        // one entry, while the level itself is 5 because the reader overwrites it.
        if (flag->feature) {
            bool seen = false;
            for (const std::string& f : options.features)
                seen = seen || f == flag->name;
            if (!seen)
                options.features.push_back(flag->name);
        }
    }
    result.error = checkTogether(options);
    return result;
}

std::string commandLineHelp() {
    std::string text = "usage: morvalen [flags]\n";
    for (const Flag& flag : flags()) {
        std::string left = std::string("  ") + flag.name;
        if (flag.valueName)
            left += std::string(" ") + flag.valueName;
        // Pads the left column to 30 characters so that the help texts line up. A longer left part
        // still gets one space: 30 characters grow to 31.
        left.resize(std::max<size_t>(left.size() + 1, 30), ' ');
        text += left + flag.help + "\n";
    }
    // This part is fixed text and not derived from the flag table, so a change to the controls has
    // to be repeated here by hand.
    text +=
        "\ndesktop controls (every key can be changed on the options screen, or in the [keys]\n"
        "section of ~/.config/morvalen/settings.ini, e.g. \"right = Right, L\"; the controls\n"
        "are right, left, up, down, throttle, brake, press, back, pause, watch, fullscreen,\n"
        "screenshot and options):\n"
        "  mouse                       a finger: press, drag, release\n"
        "  Right / D, Left / A         drive, brake and reverse; in menus: move the focus\n"
        "  Up / W, Down / S            tilt back and forward; in menus: move the focus\n"
        "  Return / Keypad Enter       press the focused button\n"
        "  Escape / Backspace          the back key\n"
        "  P                           pause and resume\n"
        "  O                           the options screen (main menu, paused level): volumes,\n"
        "                              mutes, language, ghost, fullscreen, keys, pad buttons\n"
        "  R                           on a level's result screen: watch the attempt again\n"
        "                              (the back key ends it)\n"
        "  F11, F12                    fullscreen (kept for the next start), screenshot\n"
        "  gamepad                     left stick tilt, right trigger or A drive, left\n"
        "                              trigger or B brake, d-pad and A in menus, Back the\n"
        "                              back key, Start pause, Y watch again (buttons can be\n"
        "                              changed too: [pad], e.g. \"pause = start, x\")\n";
    return text;
}
