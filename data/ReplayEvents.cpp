/*
 * Packs touches, tilts, timings and random states into a compact byte stream and unpacks them
 * again. Writer and reader keep matching state (last frame, last tilt, last touch began) and
 * change it by the same rules, because much is stored as a difference from it; a change to one
 * side needs its twin on the other. Consecutive tilts wait in an open run, which other events
 * close before they write themselves, so the order stays as it came. An overflow stops the writer
 * until `clear`, and a fault stops the reader for good.
 */
#include "data/ReplayEvents.h"

#include <cmath>
#include <cstring>

#include "data/ReplayBytes.h"

namespace {

// Compares bits, not values: `==` would take -0 for +0 and would refuse a NaN identical to itself,
// while playback has to give back the very double recorded.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr std::int32_t kMaxQuarterPoints = 1000000;

/// A touch coordinate in quarter points, within what a screen can have.
std::int32_t quarterPoints(float value) {
    const float scaled = std::round(value * replayTouchScale);
    // Written as a negation so that NaN gives 0 too. A value of 10.3 points scales to 41.2 and is
    // kept as 41, which reads back as 10.25.
    if (!(scaled > 0))
        return 0;
    return scaled < 1e6f ? static_cast<std::int32_t>(scaled) : kMaxQuarterPoints;
}

}  // namespace

void ReplayEventWriter::reserve(std::size_t bytes) {
    buffer_.allocate(bytes);
    clear();
}

void ReplayEventWriter::clear() {
    size_ = 0;
    overflowed_ = false;
    lastFrame_ = 0;
    hasTilt_ = false;
    lastTilt_ = 0;
    lastTiltFrame_ = 0;
    runCount_ = 0;
    ramp_ = false;
    touchX_ = touchY_ = 0;
}

// Callers change the last frame, tilt and touch position after this has succeeded, because a
// dropped event must not shift the base that later differences are taken from.
template <typename Write>
void ReplayEventWriter::write(Write&& write) {
    // An event goes in whole or not at all, so a full buffer still ends on an event.
    replayBytes::Sink sink(buffer_.data() + size_, buffer_.capacity() - size_);
    write(sink);
    if (sink.overflowed()) {
        overflowed_ = true;
    } else {
        size_ += sink.size();
    }
}

void ReplayEventWriter::writeTilt(std::uint32_t frame, double x) {
    write([&](replayBytes::Sink& sink) {
        sink.u8(static_cast<std::uint8_t>(ReplayEventKind::tilt));
        // A frame before the last one is stored as a difference of 0 and so reads back on the last
        // frame; the unsigned subtraction would otherwise wrap to a huge gap.
        sink.varint(frame > lastFrame_ ? frame - lastFrame_ : 0);
        sink.f64(x);
    });
    if (overflowed_)
        return;
    if (frame > lastFrame_)
        lastFrame_ = frame;
    hasTilt_ = true;
    lastTilt_ = x;
}

void ReplayEventWriter::flushRun() {
    if (runCount_ == 0 || overflowed_)
        return;
    const std::uint32_t count = runCount_;
    runCount_ = 0;
    if (ramp_ && count == 1) {
        // A ramp of one tilt is a tilt, and two bytes shorter.
        writeTilt(runFrame_, rampSamples_[0]);
        return;
    }
    const std::uint32_t delta = runFrame_ > lastFrame_ ? runFrame_ - lastFrame_ : 0;
    write([&](replayBytes::Sink& sink) {
        sink.u8(static_cast<std::uint8_t>(ramp_ ? ReplayEventKind::tiltRamp
                                                : ReplayEventKind::tiltAgain));
        sink.varint(delta);
        if (ramp_)
            sink.f64(rampStep_);
        sink.varint(count);
    });
    if (overflowed_)
        return;
    // The reader ends a run on its last frame, so the writer must too: after frame 10, a run of 5
    // from frame 11 stores a difference of 1 and leaves `lastFrame_` at 10 + 1 + 5 - 1 = 15.
    lastFrame_ += delta + count - 1;
    if (ramp_)
        lastTilt_ = rampSamples_[count - 1];
}

// Writes nothing itself; the run reaches the buffer in `flushRun`. The previous run must be
// flushed first, so that `lastTilt_` is the value the reader will start from.
bool ReplayEventWriter::openRun(std::uint32_t frame, double x) {
    if (!hasTilt_ || frame < lastFrame_)
        return false;
    if (sameBits(x, lastTilt_)) {
        ramp_ = false;
    } else {
        const double step = x - lastTilt_;
        // The subtraction rounds, so adding `step` back can miss `x`; the ramp opens only when the
        // sum is exact. With 0.25 on frame 4 and 0.5 on frame 5 the step is 0.25, and 0.75 on
        // frame 6 extends the ramp.
        if (frame != lastTiltFrame_ + 1 || !sameBits(lastTilt_ + step, x))
            return false;
        ramp_ = true;
        rampBase_ = lastTilt_;
        rampStep_ = step;
        rampSamples_[0] = x;
    }
    runFrame_ = frame;
    runCount_ = 1;
    return true;
}

// Tries the 16 doubles just above the current step, then the 16 just below. When none fits,
// `rampStep_` is unchanged and still gives the tilts already in the run, so `tilt` can close it as
// it stands.
bool ReplayEventWriter::refitRamp(double x) {
    // The first difference is rounded to the tilts' precision, the ramp's own step is not:
    // the step that makes the whole run lies a few units of the last place away.
    constexpr int kTries = 16;
    for (int way : {1, -1}) {
        double step = rampStep_;
        for (int i = 0; i < kTries; ++i) {
            step = std::nextafter(step, way * HUGE_VAL);
            double value = rampBase_;
            bool fits = true;
            // Adds step by step because the reader does; multiplying the step by `k` rounds
            // differently and could pass here yet play back other bits.
            for (std::uint32_t k = 0; k < runCount_ && fits; ++k) {
                value += step;
                fits = sameBits(value, rampSamples_[k]);
            }
            if (fits && sameBits(value + step, x)) {
                rampStep_ = step;
                return true;
            }
        }
    }
    return false;
}

void ReplayEventWriter::touchBegan(std::uint32_t frame, float x, float y) {
    flushRun();
    if (overflowed_)
        return;
    const std::int32_t qx = quarterPoints(x);
    const std::int32_t qy = quarterPoints(y);
    write([&](replayBytes::Sink& sink) {
        // Fingers mostly go down where one went down before.
        sink.u8(static_cast<std::uint8_t>(ReplayEventKind::touchBegan));
        sink.varint(frame > lastFrame_ ? frame - lastFrame_ : 0);
        sink.signedVarint(qx - touchX_);
        sink.signedVarint(qy - touchY_);
    });
    if (overflowed_)
        return;
    if (frame > lastFrame_)
        lastFrame_ = frame;
    touchX_ = qx;
    touchY_ = qy;
}

// Leaves `touchX_` and `touchY_` alone: the next touch is measured from where the last one began,
// and the reader keeps to the same rule.
void ReplayEventWriter::touchesEnded(std::uint32_t frame, float x, float y) {
    flushRun();
    if (overflowed_)
        return;
    // A finger mostly lifts where it went down: the change is a byte or two.
    write([&](replayBytes::Sink& sink) {
        sink.u8(static_cast<std::uint8_t>(ReplayEventKind::touchesEnded));
        sink.varint(frame > lastFrame_ ? frame - lastFrame_ : 0);
        sink.signedVarint(quarterPoints(x) - touchX_);
        sink.signedVarint(quarterPoints(y) - touchY_);
    });
    if (!overflowed_ && frame > lastFrame_)
        lastFrame_ = frame;
}

void ReplayEventWriter::tilt(std::uint32_t frame, double x) {
    if (overflowed_)
        return;
    // A tilt held still, or one a held key ramps on, is delivered every frame; a run of them
    // costs a few bytes.
    if (runCount_ > 0 && frame == runFrame_ + runCount_) {
        // A ramp stops at the room in `rampSamples_`, and the next tilt may open another from
        // there. Repeats store no samples and have no such cap.
        const bool extends =
            ramp_ ? runCount_ < kRampSamples &&
                        (sameBits(rampSamples_[runCount_ - 1] + rampStep_, x) || refitRamp(x))
                  : sameBits(x, lastTilt_);
        if (extends) {
            if (ramp_)
                rampSamples_[runCount_] = x;
            ++runCount_;
            lastTiltFrame_ = frame;
            return;
        }
    }
    flushRun();
    if (overflowed_)
        return;
    if (!openRun(frame, x))
        writeTilt(frame, x);
    lastTiltFrame_ = frame;
}

template <typename Put>
void ReplayEventWriter::event(ReplayEventKind kind, std::uint32_t frame, Put&& put) {
    flushRun();
    if (overflowed_)
        return;
    write([&](replayBytes::Sink& sink) {
        sink.u8(static_cast<std::uint8_t>(kind));
        sink.varint(frame > lastFrame_ ? frame - lastFrame_ : 0);
        put(sink);
    });
    if (!overflowed_ && frame > lastFrame_)
        lastFrame_ = frame;
}

void ReplayEventWriter::frameTime(std::uint32_t frame, double seconds) {
    event(ReplayEventKind::frameTime, frame, [&](replayBytes::Sink& sink) { sink.f64(seconds); });
}

void ReplayEventWriter::stepRemainder(std::uint32_t frame, double seconds) {
    event(ReplayEventKind::stepRemainder, frame,
          [&](replayBytes::Sink& sink) { sink.f64(seconds); });
}

void ReplayEventWriter::randomState(std::uint32_t frame, const std::uint16_t (&words)[3]) {
    event(ReplayEventKind::randomState, frame, [&](replayBytes::Sink& sink) {
        for (std::uint16_t word : words)
            sink.u16(word);
    });
}

// Until this is called, `size` leaves out the tilts of an open run. A second call adds nothing,
// since flushing sets `runCount_` to 0.
void ReplayEventWriter::finish() {
    flushRun();
}

// Keeps the pointer and copies nothing, so the bytes must outlive the reader.
ReplayEventReader::ReplayEventReader(const unsigned char* bytes, std::size_t size)
    : bytes_(bytes), size_(size) {}

bool ReplayEventReader::tiltInRange(double tilt, std::uint32_t frame) {
    // Also false for NaN.
    if (std::fabs(tilt) <= replayMaxTilt)
        return true;
    fault_ = ReplayEventFault::tiltOutOfRange;
    faultFrame_ = frame;
    faultTilt_ = tilt;
    runLeft_ = 0;
    return false;
}

bool ReplayEventReader::next(ReplayEvent& event) {
    if (fault_ != ReplayEventFault::none)
        return false;
    // The rest of a run comes from state, as `at_` already stands after it. The frame can not wrap
    // here, because the count was checked when the run was read.
    if (runLeft_ > 0) {
        --runLeft_;
        ++frame_;
        if (rampRun_) {
            lastTilt_ += runStep_;
            if (!tiltInRange(lastTilt_, frame_))
                return false;
        }
        event = {ReplayEventKind::tilt, frame_, lastTilt_, 0};
        return true;
    }
    if (at_ == size_)
        return false;
    replayBytes::Source source(bytes_ + at_, size_ - at_);
    const std::uint8_t kind = source.u8();
    const std::uint32_t delta = source.varint();
    // A sum too big for 32 bits wraps and comes out below `frame_`, which is how an impossible
    // difference is caught.
    if (source.failed() || frame_ + delta < frame_) {
        fault_ = ReplayEventFault::malformed;
        return false;
    }
    const std::uint32_t frame = frame_ + delta;
    event = {static_cast<ReplayEventKind>(kind), frame, 0, 0};
    bool inRange = true;
    bool malformed = false;
    switch (static_cast<ReplayEventKind>(kind)) {
        case ReplayEventKind::touchBegan: {
            const std::int64_t x = touchX_ + source.signedVarint();
            const std::int64_t y = touchY_ + source.signedVarint();
            malformed = x < 0 || y < 0 || x > kMaxQuarterPoints || y > kMaxQuarterPoints;
            if (!source.failed() && !malformed) {
                touchX_ = x;
                touchY_ = y;
            }
            event.x = static_cast<double>(x) / replayTouchScale;
            event.y = static_cast<double>(y) / replayTouchScale;
            break;
        }
        case ReplayEventKind::touchesEnded: {
            const std::int64_t x = touchX_ + source.signedVarint();
            const std::int64_t y = touchY_ + source.signedVarint();
            event.x = static_cast<double>(x) / replayTouchScale;
            event.y = static_cast<double>(y) / replayTouchScale;
            break;
        }
        case ReplayEventKind::tilt:
            event.x = source.f64();
            inRange = source.failed() || tiltInRange(event.x, frame);
            hasTilt_ = true;
            lastTilt_ = event.x;
            break;
        case ReplayEventKind::tiltAgain:
        case ReplayEventKind::tiltRamp: {
            rampRun_ = kind == static_cast<std::uint8_t>(ReplayEventKind::tiltRamp);
            runStep_ = rampRun_ ? source.f64() : 0;
            const std::uint32_t count = source.varint();
            // A run needs an earlier tilt to start from, and a count of 0 would make `count - 1`
            // wrap. From frame 4294967290 a run of 6 ends on 4294967295 and passes; one of 7 would
            // wrap to frame 0 and is refused.
            malformed =
                !hasTilt_ || count == 0 || frame + (count - 1) < frame || !std::isfinite(runStep_);
            if (malformed || source.failed())
                break;
            // Adding a zero would turn a -0 tilt into +0.
            if (rampRun_)
                lastTilt_ += runStep_;
            inRange = tiltInRange(lastTilt_, frame);
            event.kind = ReplayEventKind::tilt;
            event.x = lastTilt_;
            runLeft_ = count - 1;
            break;
        }
        // The range tests here and for the step remainder are negated so that NaN fails them as
        // well.
        case ReplayEventKind::frameTime:
            event.x = source.f64();
            // The director takes no negative or endless frame; a recorded one is a real frame.
            malformed = !(event.x >= 0 && event.x <= 1);
            break;
        case ReplayEventKind::stepRemainder:
            event.x = source.f64();
            // What the accumulator can hold: less than five steps.
            malformed = !(event.x >= 0 && event.x < 0.1);
            break;
        case ReplayEventKind::randomState:
            for (std::uint16_t& word : event.words)
                word = source.u16();
            break;
        default:
            malformed = true;
    }
    if (source.failed())
        malformed = true;
    if (malformed) {
        fault_ = ReplayEventFault::malformed;
        runLeft_ = 0;
        return false;
    }
    if (!inRange)
        return false;
    // Moves on by what the source consumed: at byte 40 of 100 with 49 left, that is 100 - 40 - 49
    // = 11 bytes. A run does this once, with its first tilt.
    at_ += size_ - at_ - source.left();
    frame_ = frame;
    return true;
}
