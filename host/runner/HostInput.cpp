/*
 * Hands each host event straight to the shared director, passing a single finger as a batch of
 * one: the count is 1, and the id and coordinates are pointers to parameters that live only until
 * the call returns.
 */
#include "host/runner/HostInput.h"

#include "engine/Director.h"
#include "engine/Touch.h"

namespace hostInput {

void touchDown(int id, engine::Point pixels) {
    engine::Director::sharedDirector()->handleTouchesBegin(1, &id, &pixels.x, &pixels.y);
}

void touchMove(int id, engine::Point pixels) {
    engine::Director::sharedDirector()->handleTouchesMove(1, &id, &pixels.x, &pixels.y);
}

void touchUp(int id, engine::Point pixels) {
    engine::Director::sharedDirector()->handleTouchesEnd(1, &id, &pixels.x, &pixels.y);
}

void tilt(double x) {
    engine::Acceleration sample;
    sample.x = x;
    engine::Director::sharedDirector()->handleAcceleration(sample);
}

void backKey() {
    engine::Director::sharedDirector()->handleBackKey();
}

}  // namespace hostInput
