#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One input event of a run script, due at `seconds` of game time.
struct ScriptEvent {
    enum class Kind { down, move, up, tap, back, tilt, background, foreground, surface };
    double seconds = 0;
    Kind kind = Kind::back;
    /// Touch position in points, origin bottom-left (down, move, tap); tilt's x in g.
    float x = 0;
    float y = 0;
    int line = 0;  ///< 1-based line of the script it came from
};

/// A whole script, or where and why it could not be read.
struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    int errorLine = 0;  ///< 1-based; 0 when the script is good
    std::string error;
    bool ok() const { return errorLine == 0; }
};

/// Reads a script: one event a line ("SECONDS down X Y", "SECONDS move X Y", "SECONDS up",
/// "SECONDS tap X Y", "SECONDS back", "SECONDS tilt AX", "SECONDS background",
/// "SECONDS foreground", "SECONDS surface"), blank lines and '#' comments allowed, times never
/// going back. The first bad line fails the whole script.
ScriptParseResult parseScript(std::string_view text);

/// The first frame (counting from 0, 1/60 s each) that starts at or after `seconds`.
long long frameForSeconds(double seconds);
