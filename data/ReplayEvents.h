#pragma once

#include <cstddef>
#include <cstdint>

#include "data/ReplayBytes.h"

/// What the frame loop consumed, in the order it came. Each event is a kind byte, a varint of
/// frames since the previous event (a frame is one run of the level's frame loop; input that
/// arrives before run n belongs to frame n), then its payload:
///
///     1 touch began     signed varint x, y: the change since the last touch began (the
///                       first from 0, 0), in screen points × 4, rounded; negative as 0
///     2 touches ended   signed varint x, y: the change since the last touch began (× 4)
///     3 tilt            f64 accelerometer x (g)
///     4 tilt again      varint n ≥ 1: the last tilt once on each of n frames from this one on
///     5 frame time      f64 seconds, for a frame whose time step is not exactly 1/60 s
///     6 step remainder  f64 seconds: the physics step accumulator before this frame, on the
///                       first frame and whenever something besides this level changed it
///     7 random state    u16[3]: lrand48's state before this frame's callbacks, whenever
///                       something besides this level drew from it (a level fading out)
///     8 tilt ramp       f64 step, varint n ≥ 1: on each of n frames from this one on, the
///                       last tilt plus step (a held key tilts a little more every frame)
enum class ReplayEventKind : std::uint8_t {
    touchBegan = 1,
    touchesEnded = 2,
    tilt = 3,
    tiltAgain = 4,
    frameTime = 5,
    stepRemainder = 6,
    randomState = 7,
    tiltRamp = 8,
};

/// Touch positions are kept to a quarter point: far finer than a finger, and a point still
/// lands on the same half of the screen and the same button.
inline constexpr float replayTouchScale = 4;

/// The largest tilt a replay may hold, g either way: more than any host sends (a phone
/// held still gives at most 1 g, the desktop's keys 0.3 g); far beyond it the physics
/// breaks down.
inline constexpr double replayMaxTilt = 2;

/// A sensor's reading brought within `replayMaxTilt` (a shaken phone reads more), 0 when it is
/// not a number, so that every attempt a host plays can be kept and played back.
inline float tiltWithinReach(float g) {
    constexpr float reach = static_cast<float>(replayMaxTilt);
    if (!(g == g))
        return 0;
    return g < -reach ? -reach : (g > reach ? reach : g);
}

/// Why an event stream was refused.
enum class ReplayEventFault {
    none,
    malformed,       ///< cut, unknown, or a value no writer gives
    tiltOutOfRange,  ///< a tilt, or a tilt of a ramp's run, beyond `replayMaxTilt`
};

/// One event as a playback uses it ("tilt again" and "tilt ramp" come out as one tilt a
/// frame).
struct ReplayEvent {
    ReplayEventKind kind = ReplayEventKind::tilt;
    std::uint32_t frame = 0;
    double x = 0;                 ///< touch x, tilt or frame time
    double y = 0;                 ///< touch y
    std::uint16_t words[3] = {};  ///< random state
};

/// Encodes events into a buffer sized once (`reserve`); a full buffer drops the rest and says
/// so. No allocation after `reserve`.
class ReplayEventWriter {
  public:
    /// Room for `bytes`; clears what was written.
    void reserve(std::size_t bytes);
    void clear();
    void touchBegan(std::uint32_t frame, float x, float y);
    void touchesEnded(std::uint32_t frame, float x, float y);
    void tilt(std::uint32_t frame, double x);
    void frameTime(std::uint32_t frame, double seconds);
    void stepRemainder(std::uint32_t frame, double seconds);
    void randomState(std::uint32_t frame, const std::uint16_t (&words)[3]);
    /// Writes out a run of repeated tilts still open; call before reading `bytes`.
    void finish();

    const unsigned char* bytes() const { return buffer_.data(); }
    std::size_t size() const { return size_; }
    /// True once something did not fit.
    bool overflowed() const { return overflowed_; }

  private:
    /// Tilts of one ramp the writer keeps to find its step again when rounding breaks it.
    static constexpr int kRampSamples = 128;

    void writeTilt(std::uint32_t frame, double x);
    void flushRun();
    /// Opens a run at `frame` from the last tilt: repeats when `x` is the last tilt again, a
    /// ramp when it follows on the frame after it. False when neither fits.
    bool openRun(std::uint32_t frame, double x);
    /// A step near the ramp's that gives every tilt of the run and then `x`; false if none.
    bool refitRamp(double x);
    /// An event of `kind` at `frame` with a payload `put` writes.
    template <typename Put>
    void event(ReplayEventKind kind, std::uint32_t frame, Put&& put);
    template <typename Write>
    void write(Write&& write);

    replayBytes::Room buffer_;
    std::size_t size_ = 0;
    bool overflowed_ = false;
    std::uint32_t lastFrame_ = 0;
    bool hasTilt_ = false;
    double lastTilt_ = 0;  ///< as the reader has it once the open run is written
    std::uint32_t lastTiltFrame_ = 0;
    // Tilts on consecutive frames not yet written: repeats of the last tilt written, or a
    // ramp of `rampStep_` from `rampBase_` through `rampSamples_`.
    std::uint32_t runFrame_ = 0;
    std::uint32_t runCount_ = 0;
    bool ramp_ = false;
    double rampBase_ = 0;
    double rampStep_ = 0;
    double rampSamples_[kRampSamples] = {};
    std::int32_t touchX_ = 0, touchY_ = 0;  ///< the last touch began, quarter points
};

/// Reads an event stream; never reads past its end.
class ReplayEventReader {
  public:
    ReplayEventReader(const unsigned char* bytes, std::size_t size);
    /// The next event; false at the end and at the first malformed one (then `failed`).
    bool next(ReplayEvent& event);
    bool failed() const { return fault_ != ReplayEventFault::none; }
    ReplayEventFault fault() const { return fault_; }
    /// Of a tilt out of range: the frame it belongs to and the tilt (g).
    std::uint32_t faultFrame() const { return faultFrame_; }
    double faultTilt() const { return faultTilt_; }

  private:
    /// False, with the fault noted, when `tilt` on `frame` is out of range.
    bool tiltInRange(double tilt, std::uint32_t frame);

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    ReplayEventFault fault_ = ReplayEventFault::none;
    std::uint32_t faultFrame_ = 0;
    double faultTilt_ = 0;
    std::uint32_t frame_ = 0;
    bool hasTilt_ = false;
    double lastTilt_ = 0;
    std::uint32_t runLeft_ = 0;
    bool rampRun_ = false;  ///< the run left adds `runStep_`; otherwise it repeats
    double runStep_ = 0;
    std::int64_t touchX_ = 0, touchY_ = 0;
};
