#pragma once

/// Simulation time in seconds not yet stepped. Process-wide: it starts at 0 and survives
/// scene changes, so the remainder of the last frame of one level carries into the next.
extern double stepAccumulator;

/// The fixed physics step: the single-precision 1/60 s, used in double precision.
constexpr double fixedPhysicsStep = static_cast<double>(1.0f / 60.0f);
/// Most steps one frame may take; a longer stall is dropped down to one step.
constexpr int maxStepsPerFrame = 5;

/// Adds `dt` to `accumulator` and takes out the whole steps of `fixedPhysicsStep` it holds;
/// after a stall, when it holds more than `stallSeconds`, it keeps exactly one step. Returns
/// the number of steps to run; the remainder stays in `accumulator`. The default allows
/// `maxStepsPerFrame` steps.
int takeFixedSteps(double& accumulator, double dt,
                   double stallSeconds = maxStepsPerFrame * fixedPhysicsStep);
