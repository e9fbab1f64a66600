#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

/// What a monkey run did.
struct MonkeyStats {
    long events = 0;
    long long frames = 0;
    /// Times the player said yes to the exit question and the game was started again.
    int relaunches = 0;
    /// Frames spent on each screen ("splash", "menu", "levels", "game", "result", "garage").
    std::map<std::string, long long> framesOn;
    /// Profile problems found at a relaunch or at the end; empty when every check passed.
    std::vector<std::string> profileProblems;
};

/// A seeded random player over the whole game, from the splash on: taps on the buttons on
/// show and anywhere else, drags,
/// either half of the screen held (or both), the back key, tilts, going to the background and
/// back, and the drawing surface made again, with a few frames between events, delivered as
/// a host delivers them. When the game ends (the exit question answered yes) it is started
/// again as a fresh launch would, reading the profile back. The same seed gives the same run.
/// The caller sets up a headless engine (renderer, private data folder) before `run`.
class Monkey {
  public:
    explicit Monkey(uint32_t seed);

    /// Launches the game and plays `events` events; returns what happened.
    MonkeyStats run(long events);

  private:
    void launch();
    void frames(int count);
    void playOneEvent();
    /// A position on the surface in host pixels (origin top left).
    void randomPixel(float& x, float& y);
    void checkProfile(const char* when);

    std::mt19937 random_;
    MonkeyStats stats_;
};

/// Why the bytes of a profile file are not a sane profile, or empty when they are: 724 bytes,
/// level 1 open, scores locked, unscored or a score, products owned or not with the first
/// wheels and truck among them, the truck and wheels in use in range, no negative balance.
std::string profileProblem(const std::vector<unsigned char>& bytes);
