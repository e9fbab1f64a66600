/*
 * Turns the text of a level file into a `LevelFile` whose `LevelData` points into the file's own
 * storage, or into a single message naming the line at fault. `readLevelFile` loads the bytes and
 * `parseLevelFile` runs a parser over them line by line; what a line may hold depends on whether
 * the version has been read and whether a block is open. Vertices of all blocks gather in one
 * vector and each block keeps only its start index. Pointers are set at the very end, once the
 * rules that need the whole file hold and the vectors have reached their final owner.
 */
#include "levels/LevelFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/FileUtils.h"
#include "scene/mainSceneLayer.h"

namespace {

namespace limits = levelFileLimits;

// Stored vertices are metres; frames are points.
constexpr float kPointsPerMetre = 32;
// A vertex may stand this far outside its frame and still be handed over as it is.
constexpr float kFrameSlack = 16;
// Heights a piece may reach, points either side of its frame's centre.
constexpr float kMaxHeight = 10000;
// The refusal text in `beginBlock` spells out "1 or 2", so it has to change along with this.
constexpr int kMaxModuleType = 2;
// The terrain builder bridges gaps wider than W/8 with points W/16 apart; the narrower logical
// screen (480 points wide) needs the most of them.
constexpr float kNarrowScreen = 480;
// Before the stretch, the start (truck, chute, the go sign) takes most of a screen; a level
// must run on past it.
constexpr float kMinLength = 600;
// The version in this text, and in the one `finish` gives for an empty file, is written out and
// does not follow `limits::version`.
constexpr const char* kNotALevelFile = "not a level file: it must begin with \"morvalen-level 1\"";

/// Splits a line at blanks into at most `max` words; false when it has more.
bool splitWords(std::string_view line, std::string_view* words, int max, int& count) {
    count = 0;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            return true;
        // A word that runs to the end of the line gives npos, which the minimum turns into the
        // line's length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        // Tested before the store, so `words[max]` is never written. Blanks after the last allowed
        // word do no harm, as the search above ends the loop first.
        if (count == max)
            return false;
        words[count++] = line.substr(at, end - at);
        at = end;
    }
}

// Takes a word only when all of it is one finite number: "12x" stops before the end and is
// refused. `from_chars` ignores the locale, so the decimal sign is a point on every system, but it
// accepts "inf" and "nan", hence the finite test. A leading + is refused.
std::optional<float> parseNumber(std::string_view word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whole numbers only: "1.5" stops at the point and a value too large for an int sets the error. A
// minus sign is accepted, so callers check the range themselves.
std::optional<int> parseCount(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Compares against ASCII ranges, so the result does not depend on the locale and a name with any
// accented letter is refused.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(limits::nameLength))
        return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-')
            return false;
    }
    return true;
}

/// The hill points the terrain builder makes of `pieces` on the narrow screen: one for the
/// level's left end, the bridged vertices, one for the destination.
int hillPointsOf(const std::vector<GroundPieceData>& pieces, const std::vector<LevelVertex>& all,
                 const std::vector<int>& starts, float scale, float& length) {
    // On the 480 point screen a gap over 60 points is bridged in steps of 30.
    const float gapLimit = kNarrowScreen / 8;
    const float gapStep = kNarrowScreen / 16;
    // Begins at 2 for the left end and the destination, which have no vertex in `pieces`.
    long long points = 2;
    float left = 0;
    float last = 0;
    bool first = true;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const GroundPieceData& piece = pieces[p];
        const float width = piece.frameWidth * scale;
        for (int v = 0; v < piece.count; ++v) {
            // Stored x counts from the frame's centre, so half the scaled width and the frame's
            // left edge are added. At scale 0.5, x = -7.5 m in a first frame 960 wide gives -120 +
            // 240 + 0 = 120 points.
            const float x =
                all[static_cast<std::size_t>(starts[p] + v)].x * scale * kPointsPerMetre +
                width / 2 + left;
            const float dx = x - last;
            // The count includes the vertex itself: a gap of 100 points gives 100 / 30 + 1 = 4.3,
            // cut to 4, while a gap of exactly 60 gives 1. The first vertex of the level has
            // nothing before it to bridge from. `last` carries over between pieces, so a gap
            // across two frames is bridged too.
            points += !first && dx > gapLimit ? static_cast<long long>(dx / gapStep + 1) : 1;
            first = false;
            last = x;
        }
        // Frames stand 2 points apart, and the last one adds its 2 to the length as well.
        left += width + 2;
    }
    length = left;
    return static_cast<int>(std::min<long long>(points, 1 << 30));
}

/// `path` as messages give it: one line whatever the file's name holds.
std::string shownName(std::string path) {
    // Without the cast, bytes of UTF-8 names would be negative where char is signed, and would all
    // turn into question marks.
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return path;
}

/// Twice the signed area of an outline, y up: negative when it runs clockwise.
double doubleArea(const LevelVertex* vertices, int count) {
    // The shoelace sum, taken in double to lose less when large products cancel. For (0,0), (0,1),
    // (1,0), which runs clockwise, the terms are 0, -1 and 0: the sum is -1 for an area of one
    // half. The modulo joins the last vertex back to the first.
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const LevelVertex& a = vertices[i];
        const LevelVertex& b = vertices[(i + 1) % count];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

}  // namespace

/// Reads a level file line by line; the first fault found is the answer.
class LevelFileParser {
  public:
    // Keeps only a view of `text`, which must stay alive until `run` returns. Values go straight
    // into the `LevelFile` that will be handed out, so its zero defaults serve as "not given yet".
    LevelFileParser(std::string_view text, const std::string& path)
        : text_(text), level_(std::make_unique<LevelFile>()) {
        level_->path_ = path;
    }

    // Good for one call: success moves the level and its vectors out of the parser.
    LevelFileRead run() {
        if (text_.size() > limits::fileBytes)
            return fail(0, "larger than " + std::to_string(limits::fileBytes / 1024) + " KiB");
        std::size_t at = 0;
        while (at < text_.size()) {
            std::size_t end = text_.find('\n', at);
            if (end == std::string_view::npos)
                end = text_.size();
            ++line_;
            if (!readLine(text_.substr(at, end - at)))
                return fail(line_, error_);
            // When the last line has no newline this lands one past the size, which the loop
            // condition still ends on.
            at = end + 1;
        }
        if (!finish()) {
            const int line = errorLine_ ? errorLine_ : block_ != Block::none ? blockLine_ : line_;
            return fail(line, error_);
        }
        return {std::move(level_), {}};
    }

  private:
    enum class Block { none, piece, module };

    LevelFileRead fail(int line, const std::string& what) const {
        return {nullptr, shownName(level_->path_) + ":" + std::to_string(line) + ": " + what};
    }

    // Returns false so that a reading method can store its message and stop in one statement.
    bool wrong(std::string what) {
        error_ = std::move(what);
        return false;
    }

    /// A fault found once the whole file is read, told at the line it belongs to.
    bool wrongAt(int line, std::string what) {
        errorLine_ = line;
        return wrong(std::move(what));
    }

    bool readLine(std::string_view line) {
        // Runs before the comment test, so lines starting with # are held to it too, and a message
        // quoting a word can not break its line. The carriage return is let through for files with
        // CRLF line ends.
        for (char c : line) {
            if (c == '\0' || (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r'))
                return wrong("holds a control character");
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        // Blank and comment lines may stand anywhere, also before the version and inside a block.
        // A # after a value is no comment: it counts as another word.
        if (first == std::string_view::npos || line[first] == '#')
            return true;
        // Room for the longest statement, a module with its 6 words, and a little more, so that a
        // slightly overlong line still gets the message of its own statement.
        std::string_view words[8];
        int count = 0;
        if (!splitWords(line, words, 8, count))
            return wrong(versionSeen_ ? "too many words" : kNotALevelFile);
        if (!versionSeen_)
            return readVersion(words, count);
        // Inside a block a line is either its end or a vertex; statements such as `name` are not
        // recognised until the block is closed.
        if (block_ != Block::none)
            return words[0] == "end" ? endBlock(count) : readVertex(words, count);
        return readStatement(words, count);
    }

    bool readVersion(const std::string_view* words, int count) {
        if (words[0] != "morvalen-level" || count != 2)
            return wrong(kNotALevelFile);
        const std::optional<int> version = parseCount(words[1]);
        if (!version)
            return wrong("the version must be a whole number");
        if (*version != limits::version) {
            // The word comes from the file and may be very long, so the message shows at most 16
            // characters of it.
            return wrong("version " + std::string(words[1].substr(0, 16)) +
                         ": this game reads version " + std::to_string(limits::version));
        }
        versionSeen_ = true;
        return true;
    }

    bool readStatement(const std::string_view* words, int count) {
        const std::string_view key = words[0];
        // Blocks go first because they take more than the single value asked for below.
        if (key == "piece" || key == "module")
            return beginBlock(key == "piece" ? Block::piece : Block::module, words, count);
        if (key == "end")
            return wrong("end without a piece or module");
        if (count != 2)
            return wrong(std::string(key) + " takes one value");
        if (key == "name") {
            // An empty `name_` means none was given, which works because `validName` refuses an
            // empty name.
            if (!name_.empty())
                return wrong("a second name");
            if (!validName(words[1]))
                return wrong("a name is 1..31 letters, digits, _ or -");
            name_ = std::string(words[1]);
            return true;
        }
        if (key == "level")
            return readWhole(words[1], data().number, 1, 50, "level");
        if (key == "cargo")
            return readWhole(words[1], data().cargo, 1, limits::cargo, "cargo");
        if (key == "scale") {
            const std::optional<float> scale = parseNumber(words[1]);
            if (!scale || *scale <= 0 || *scale > 2)
                return wrong("scale must be a number over 0, up to 2");
            // Zero marks a scale not given yet; the range above keeps a real one from being zero.
            if (data().scale != 0)
                return wrong("a second scale");
            data().scale = *scale;
            return true;
        }
        return wrong("unknown statement \"" + std::string(key.substr(0, 32)) + "\"");
    }

    // Reads a value that may be given once. Zero in `out` means not given, so `low` has to be at
    // least 1.
    bool readWhole(std::string_view word, int& out, int low, int high, const char* what) {
        if (out != 0)
            return wrong(std::string("a second ") + what);
        const std::optional<int> value = parseCount(word);
        if (!value || *value < low || *value > high) {
            return wrong(std::string(what) + " must be a whole number " + std::to_string(low) +
                         ".." + std::to_string(high));
        }
        out = *value;
        return true;
    }

    bool beginBlock(Block block, const std::string_view* words, int count) {
        const int values = block == Block::piece ? 2 : 5;
        const char* what = block == Block::piece ? "piece" : "module";
        if (count != values + 1) {
            return wrong(block == Block::piece
                             ? "piece takes its frame: WIDTH HEIGHT"
                             : "module takes its frame and place: WIDTH HEIGHT X Y TYPE");
        }
        if (block == Block::piece && pieceCount_ == limits::pieces)
            return wrong("more than " + std::to_string(limits::pieces) + " pieces");
        if (block == Block::module && moduleCount_ == limits::modules)
            return wrong("more than " + std::to_string(limits::modules) + " modules");
        float numbers[4] = {};
        // A module's fifth value, its type, is left out here and read as a whole number further
        // down.
        for (int i = 0; i < std::min(values, 4); ++i) {
            const std::optional<float> n = parseNumber(words[i + 1]);
            if (!n)
                return wrong(std::string(what) + " value " + std::to_string(i + 1) +
                             " is not a number");
            numbers[i] = *n;
        }
        for (int i = 0; i < 2; ++i) {
            if (numbers[i] <= 0 || numbers[i] > limits::frameSize)
                return wrong("a frame is over 0 and up to 4000 points each way");
        }
        // `blockLine_` serves messages given after later lines were read; `blockStart_` is the
        // index in `vertices_` where this block's own begin.
        blockLine_ = line_;
        blockStart_ = static_cast<int>(vertices_.size());
        block_ = block;
        frameWidth_ = numbers[0];
        frameHeight_ = numbers[1];
        if (block == Block::module) {
            if (std::fabs(numbers[2]) > 100000 || std::fabs(numbers[3]) > 100000)
                return wrong("a module's place is within 100000 points");
            const std::optional<int> type = parseCount(words[5]);
            if (!type || *type < 1 || *type > kMaxModuleType)
                return wrong("a module's type is 1 or 2");
            offsetX_ = numbers[2];
            offsetY_ = numbers[3];
            type_ = *type;
        }
        return true;
    }

    bool readVertex(const std::string_view* words, int count) {
        if (count != 2)
            return wrong("a vertex is X Y in metres (or end)");
        const std::optional<float> x = parseNumber(words[0]);
        const std::optional<float> y = parseNumber(words[1]);
        if (!x || !y)
            return wrong("a vertex is two numbers");
        // Checked before the push, so a block holds 64 vertices at most. `scaleVertices` in the
        // level layer cuts off at the same count, so a file's outline reaches the builders whole.
        if (static_cast<int>(vertices_.size()) - blockStart_ == limits::vertices)
            return wrong("more than " + std::to_string(limits::vertices) + " vertices");
        // A frame 960 points wide allows 480 + 16 = 496 points either side of the centre, which is
        // 15.5 m.
        const float halfWidth = frameWidth_ / 2 + kFrameSlack;
        if (std::fabs(*x * kPointsPerMetre) > halfWidth)
            return wrong("the vertex lies outside its frame's width");
        // Ground may rise far beyond its frame, up to 10000 / 32 = 312.5 m either way; a module
        // has to stay within its own.
        const float halfHeight =
            block_ == Block::piece ? kMaxHeight : frameHeight_ / 2 + kFrameSlack;
        if (std::fabs(*y * kPointsPerMetre) > halfHeight)
            return wrong("the vertex lies outside its frame's height");
        if (block_ == Block::piece) {
            if (pieceVertices_ == limits::pieceVertices) {
                return wrong("more than " + std::to_string(limits::pieceVertices) +
                             " ground vertices in all");
            }
            // The size test keeps a piece's first vertex from being compared with the last one of
            // the block before. Equal x is allowed, so the ground may have a vertical step.
            if (static_cast<int>(vertices_.size()) > blockStart_ && *x < vertices_.back().x)
                return wrong("the ground runs back: vertices go left to right");
            ++pieceVertices_;
        }
        vertices_.push_back({*x, *y});
        return true;
    }

    bool endBlock(int count) {
        if (count != 1)
            return wrong("end takes nothing");
        const int n = static_cast<int>(vertices_.size()) - blockStart_;
        if (block_ == Block::piece) {
            if (n < 2)
                return wrong("a piece has at least 2 vertices");
            // The vertex pointer stays null for now: `vertices_` may still grow and move its
            // storage. `starts_` gets the index in step with `pieces_`, and `finish` turns it into
            // the pointer.
            pieces_.push_back({nullptr, n, frameWidth_, frameHeight_});
            starts_.push_back(blockStart_);
            lastPieceLine_ = blockLine_;
            ++pieceCount_;
        } else {
            if (n < 3)
                return wrong("a module has at least 3 vertices");
            // A clockwise outline that encloses ground; any other does not close on it.
            if (doubleArea(vertices_.data() + blockStart_, n) >= 0)
                return wrong("the module's outline does not close clockwise around an area");
            modules_.push_back({nullptr, n, frameWidth_, frameHeight_, offsetX_, offsetY_, type_});
            moduleStarts_.push_back(blockStart_);
            ++moduleCount_;
        }
        block_ = Block::none;
        return true;
    }

    // Checks what no single line can show, in a fixed order, and only then fills the level. The
    // zero and empty tests find statements that were never given.
    bool finish() {
        if (!versionSeen_)
            return wrong("empty: a level file begins with \"morvalen-level 1\"");
        if (block_ != Block::none)
            return wrong(std::string(block_ == Block::piece ? "piece" : "module") +
                         " is not closed by end");
        if (name_.empty())
            return wrong("no name");
        if (data().number == 0)
            return wrong("no level (the built-in level whose rules apply)");
        if (data().scale == 0)
            return wrong("no scale");
        if (data().cargo == 0)
            return wrong("no cargo");
        if (pieceCount_ == 0)
            return wrong("no piece of ground");
        // `length` is set by the call below and is also where the ground ends.
        float length = 0;
        const int hillPoints = hillPointsOf(pieces_, vertices_, starts_, data().scale, length);
        if (hillPoints > sceneLimits::hillPoints) {
            return wrongAt(lastPieceLine_, "the ground needs " + std::to_string(hillPoints) +
                                               " hill points, the game holds " +
                                               std::to_string(sceneLimits::hillPoints));
        }
        // One piece with a frame 1000 wide at scale 0.5 is 1000 * 0.5 + 2 = 502 points long and is
        // refused.
        if (length < kMinLength) {
            return wrongAt(lastPieceLine_, "the destination lies before the start: the ground is " +
                                               std::to_string(static_cast<int>(length)) +
                                               " points long, at least 600");
        }
        LevelFile& level = *level_;
        // Everything is moved before a pointer is taken. For the name this matters most: a short
        // string keeps its characters inside the string object, so `c_str` must come from the one
        // that stays. The level lives on the heap and can not be copied, so the pointers hold as
        // long as it does.
        level.vertices_ = std::move(vertices_);
        level.pieces_ = std::move(pieces_);
        level.modules_ = std::move(modules_);
        level.name_ = std::move(name_);
        for (std::size_t i = 0; i < level.pieces_.size(); ++i)
            level.pieces_[i].vertices = level.vertices_.data() + starts_[i];
        for (std::size_t i = 0; i < level.modules_.size(); ++i)
            level.modules_[i].vertices = level.vertices_.data() + moduleStarts_[i];
        data().name = level.name_.c_str();
        data().pieces = level.pieces_.data();
        data().pieceCount = pieceCount_;
        data().modules = level.modules_.empty() ? nullptr : level.modules_.data();
        data().moduleCount = moduleCount_;
        return true;
    }

    LevelData& data() { return level_->data_; }

    std::string_view text_;
    std::unique_ptr<LevelFile> level_;
    std::string error_;
    int line_ = 0;
    bool versionSeen_ = false;
    std::string name_;
    std::vector<LevelVertex> vertices_;
    std::vector<GroundPieceData> pieces_;
    std::vector<ModuleData> modules_;
    // Index of each block's first vertex, in step with `pieces_` and `modules_`.
    std::vector<int> starts_, moduleStarts_;
    int pieceCount_ = 0, moduleCount_ = 0, pieceVertices_ = 0;
    Block block_ = Block::none;
    // Lines count from 1, so 0 in `errorLine_` means that no line was set.
    int blockLine_ = 0, blockStart_ = 0, lastPieceLine_ = 0, errorLine_ = 0;
    float frameWidth_ = 0, frameHeight_ = 0, offsetX_ = 0, offsetY_ = 0;
    int type_ = 0;
};

// `text` is needed only during the call; the level keeps its own copy of what it read.
LevelFileRead parseLevelFile(std::string_view text, const std::string& path) {
    return LevelFileParser(text, path).run();
}

LevelFileRead readLevelFile(const std::string& path) {
    // One byte over the limit is enough to refuse a file; a larger one is not read whole, and
    // a FIFO or device is never opened, so no file can make the game wait.
    std::vector<unsigned char> bytes;
    const engine::RegularFileRead read =
        engine::FileUtils::readRegularFile(path, bytes, limits::fileBytes + 1);
    if (read.notRegular)
        return {nullptr, shownName(path) + ":0: not a regular file"};
    if (read.error != 0 || read.shortRead)
        return {nullptr, shownName(path) + ":0: can not be read"};
    return parseLevelFile(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}
