#pragma once

/// Turns the real time between a window's frames into the game's frame steps. A frame within
/// a quarter frame of 1/60 s gets exactly 1/60 s, however the swap or the frame limiter
/// jitters, which a replay of the attempt need not store (a replay keeps every other step);
/// any other frame gets a whole number of 1/600 s. What is left over is carried to the next
/// frame, so the game's clock never strays from the real one by more than a quarter frame.
/// Physics steps at 1/60 s regardless; the clock only decides the frame a step falls in.
class FrameClock {
  public:
    static constexpr int kStepsPerSecond = 600;
    static constexpr double kFrame = 1.0 / 60;
    /// How far the game's clock may run behind or ahead of the real one.
    static constexpr double kSlack = 1.0 / 240;

    /// The game's step for a frame that took `realSeconds` (never negative).
    double step(double realSeconds);

  private:
    /// Real time not yet handed to the game.
    double owed_ = 0;
};
