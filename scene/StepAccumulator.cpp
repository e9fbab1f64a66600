#include "scene/StepAccumulator.h"

double stepAccumulator = 0;

int takeFixedSteps(double& accumulator, double dt, double stallSeconds) {
    accumulator += dt;
    // Capping the backlog keeps a slow frame from starting a spiral of ever more steps.
    if (accumulator > stallSeconds)
        accumulator = fixedPhysicsStep;
    int steps = 0;
    while (accumulator >= fixedPhysicsStep) {
        accumulator -= fixedPhysicsStep;
        ++steps;
    }
    return steps;
}
