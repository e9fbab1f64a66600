/*
 * Plays the game with random input and reports what it saw. run() launches the app, plays weighted
 * gestures through the Director's input handlers and relaunches whenever the director has ended.
 * Time passes only through frames(), which also counts the frames spent on each screen. At each
 * relaunch and at the end, the saved profile is read back and checked by profileProblem(). The
 * director, view, texture cache and game state are process-wide, so launch() resets them before
 * starting again.
 */
#include "Monkey.h"

#include "app/SurfaceEntry.h"
#include "app/splashLayer.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

// Touches are sent in pixels of this surface, so positions given in points must be converted
// first.
constexpr int surfaceWidth = 1136;
constexpr int surfaceHeight = 640;
constexpr double frameSeconds = 1.0 / 60;

enum class Gesture { tap, button, drag, holdLeft, holdRight, holdBoth, back, tilt, pause, surface };

// How often each gesture comes, out of the sum: mostly touches, as a player's hands give.
constexpr struct {
    Gesture gesture;
    int weight;
} gestureWeights[] = {
    {Gesture::tap, 25},       {Gesture::button, 20},  {Gesture::drag, 10}, {Gesture::holdLeft, 8},
    {Gesture::holdRight, 14}, {Gesture::holdBoth, 3}, {Gesture::back, 8},  {Gesture::tilt, 10},
    {Gesture::pause, 4},      {Gesture::surface, 3},
};

// Searches depth first, the root included. The test is a plain function pointer so that an isA<T>
// can be passed directly.
bool hasNode(engine::Node* root, bool (*is)(engine::Node*)) {
    if (is(root))
        return true;
    for (engine::Node* child : root->getChildren()) {
        if (hasNode(child, is))
            return true;
    }
    return false;
}

template <class T>
bool isA(engine::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

std::string screenName() {
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene)
        return "none";
    // The result overlay is looked for only within a scene that holds the game layer. A scene with
    // none of the known layers counts as "fade".
    if (hasNode(scene, isA<mainSceneLayer>))
        return hasNode(scene, isA<PassLevelLayer>) ? "result" : "game";
    if (hasNode(scene, isA<mainMenuLayer>))
        return "menu";
    if (hasNode(scene, isA<levelLayer>))
        return "levels";
    if (hasNode(scene, isA<PurchaseLayer>))
        return "garage";
    if (hasNode(scene, isA<splashLayer>))
        return "splash";
    return "fade";
}

/// Every visible, enabled button of the scene on show, so taps find their way around as a
/// player's do and not only by chance.
void collectButtons(engine::Node* node, std::vector<engine::MenuItem*>& buttons) {
    // A hidden node hides its whole subtree, so the search stops here even if children are marked
    // visible.
    if (!node->isVisible())
        return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled())
            buttons.push_back(item);
        // Nothing below a menu item is searched, whether or not the item is enabled.
        return;
    }
    for (engine::Node* child : node->getChildren())
        collectButtons(child, buttons);
}

// The handlers take arrays of touches; the addresses of the parameters serve as arrays of length
// one.
void touch(void (engine::Director::*handler)(int, const int[], const float[], const float[]),
           int id, float x, float y) {
    (engine::Director::sharedDirector()->*handler)(1, &id, &x, &y);
}

}  // namespace

// Every random choice here draws from random_, so the seed fixes the sequence of draws.
Monkey::Monkey(uint32_t seed) : random_(seed) {}

MonkeyStats Monkey::run(long events) {
    launch();
    for (long i = 0; i < events; ++i) {
        playOneEvent();
        ++stats_.events;
        if (engine::Director::sharedDirector()->hasEnded()) {
            // The player left through the exit question; the ended director takes the scene
            // down in one more frame, and a new launch starts from scratch.
            engine::Director::sharedDirector()->mainLoop(0);
            // Read before launch() so that the file is still as the ended session left it.
            checkProfile("at a relaunch");
            // Has to be raised before launch(), which uses the count to know that there is an old
            // session to clear.
            ++stats_.relaunches;
            launch();
        }
    }
    checkProfile("at the end");
    return stats_;
}

void Monkey::launch() {
    engine::Director* director = engine::Director::sharedDirector();
    // A first launch on an unused director skips the clearing. The count covers a relaunch where
    // the ended director has no running scene left.
    if (stats_.relaunches > 0 || director->getRunningScene()) {
        // Fetched before the purge and set again after it, so the new session draws with the same
        // renderer.
        engine::Renderer* renderer = director->getRenderer();
        director->purge();
        director->setRenderer(renderer);
        engine::TextureCache::sharedTextureCache()->removeAllTextures();
        GameState::resetForTests();
        GameManager::resetForTests();
    }
    director->setOpenGLView(nullptr);
    surfaceInit(surfaceWidth, surfaceHeight);
    frames(1);
}

void Monkey::frames(int count) {
    engine::Director* director = engine::Director::sharedDirector();
    // Stops as soon as the director ends, so a gesture that quits the game runs no further frames
    // and run() sees the end right after it.
    for (int i = 0; i < count && !director->hasEnded(); ++i) {
        director->mainLoop(frameSeconds);
        ++stats_.frames;
        ++stats_.framesOn[screenName()];
    }
}

void Monkey::randomPixel(float& x, float& y) {
    x = std::uniform_real_distribution<float>(0, surfaceWidth)(random_);
    y = std::uniform_real_distribution<float>(0, surfaceHeight)(random_);
}

void Monkey::playOneEvent() {
    int total = 0;
    for (const auto& entry : gestureWeights)
        total += entry.weight;
    // Picks by weight: each entry that does not match takes its weight off the pick. The weights
    // add up to 105; a pick of 50 leaves 25 after tap and 5 after button, which is below 10 and
    // gives drag.
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
    Gesture gesture = Gesture::tap;
    for (const auto& entry : gestureWeights) {
        if (pick < entry.weight) {
            gesture = entry.gesture;
            break;
        }
        pick -= entry.weight;
    }
    auto frameCount = [this](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    };
    engine::Director* director = engine::Director::sharedDirector();
    float x = 0;
    float y = 0;
    switch (gesture) {
        case Gesture::tap:
            randomPixel(x, y);
            touch(&engine::Director::handleTouchesBegin, 0, x, y);
            frames(frameCount(1, 6));
            touch(&engine::Director::handleTouchesEnd, 0, x, y);
            break;
        case Gesture::button: {
            std::vector<engine::MenuItem*> buttons;
            if (engine::Scene* scene = director->getRunningScene())
                collectButtons(scene, buttons);
            // With nothing to press, the event still counts and passes the closing frames below.
            if (buttons.empty())
                break;
            engine::MenuItem* item =
                buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
            const engine::Size size = item->getContentSize();
            // The centre is worked out before any frame runs and used again for the release,
            // because the frames in between may replace the scene and its items.
            const engine::Point pixels = engine::GLView::sharedOpenGLView()->pointsToPixels(
                item->convertToWorldSpace({size.width / 2, size.height / 2}));
            touch(&engine::Director::handleTouchesBegin, 0, pixels.x, pixels.y);
            frames(frameCount(1, 6));
            touch(&engine::Director::handleTouchesEnd, 0, pixels.x, pixels.y);
            break;
        }
        case Gesture::drag: {
            randomPixel(x, y);
            touch(&engine::Director::handleTouchesBegin, 0, x, y);
            const int moves = frameCount(2, 20);
            for (int m = 0; m < moves; ++m) {
                randomPixel(x, y);
                touch(&engine::Director::handleTouchesMove, 0, x, y);
                frames(1);
            }
            // Now and then the system takes the touch away instead of the finger lifting.
            if (frameCount(0, 9) == 0) {
                touch(&engine::Director::handleTouchesCancel, 0, x, y);
            } else {
                touch(&engine::Director::handleTouchesEnd, 0, x, y);
            }
            break;
        }
        case Gesture::holdLeft:
        case Gesture::holdRight:
        case Gesture::holdBoth: {
            // The touches land in the middle of each half, at x = 284 and x = 852. Ids 1 and 2 let
            // both be held at once and differ from the 0 used by taps and drags.
            const float half = surfaceWidth * 0.5f;
            const float y0 = surfaceHeight * 0.6f;
            const bool left = gesture != Gesture::holdRight;
            const bool right = gesture != Gesture::holdLeft;
            if (left)
                touch(&engine::Director::handleTouchesBegin, 1, half * 0.5f, y0);
            if (right)
                touch(&engine::Director::handleTouchesBegin, 2, half * 1.5f, y0);
            // Up to 240 frames, four seconds of game time.
            frames(frameCount(10, 240));
            if (left)
                touch(&engine::Director::handleTouchesEnd, 1, half * 0.5f, y0);
            if (right)
                touch(&engine::Director::handleTouchesEnd, 2, half * 1.5f, y0);
            break;
        }
        case Gesture::back:
            director->handleBackKey();
            break;
        case Gesture::tilt: {
            engine::Acceleration sample;
            // A quarter of the samples are exactly zero, which a continuous draw would hardly ever
            // give.
            sample.x = frameCount(0, 3) == 0
                           ? 0.0
                           : std::uniform_real_distribution<double>(-1, 1)(random_);
            director->handleAcceleration(sample);
            break;
        }
        case Gesture::pause:
            engine::Application::sharedApplication()->applicationDidEnterBackground();
            // Frames go on between the two calls, so the game is also driven while it believes
            // itself in the background.
            frames(frameCount(1, 30));
            engine::Application::sharedApplication()->applicationWillEnterForeground();
            break;
        case Gesture::surface:
            // Unlike launch(), this leaves the view in place, so the surface is set up again under
            // a running game.
            surfaceInit(surfaceWidth, surfaceHeight);
            break;
    }
    // Gives each gesture 1 to 30 frames to take effect before the next one.
    frames(frameCount(1, 30));
}

void Monkey::checkProfile(const char* when) {
    std::vector<unsigned char> bytes;
    // No file yet is fine: nothing has changed since the first launch.
    if (!engine::FileUtils::shared().readFile(GameState::profilePath(), bytes))
        return;
    // Problems are collected rather than raised, so the run goes on and one run can report
    // several.
    if (std::string problem = profileProblem(bytes); !problem.empty())
        stats_.profileProblems.push_back(std::string(when) + ": " + problem);
}

// Returns the first broken rule as text, or an empty string when all hold. The integers are the
// levels, then the products, and at the very end the wheels, the truck and the balance.
std::string profileProblem(const std::vector<unsigned char>& bytes) {
    // Checked first because at() reads by index without a bounds check.
    if (bytes.size() != size_t{profile::fileBytes})
        return "the file has " + std::to_string(bytes.size()) + " bytes";
    // Reads the integer at an index as four bytes, lowest first: 01 02 00 00 gives 1 + 2 * 256 =
    // 513.
    auto at = [&](int index) {
        uint32_t value = 0;
        for (int b = 0; b < 4; ++b)
            value |= uint32_t{bytes[size_t(index * 4 + b)]} << (8 * b);
        return static_cast<int32_t>(value);
    };
    // Zero marks a locked level, which is allowed for all levels but the first.
    if (at(0) == 0)
        return "level 1 is locked";
    for (int level = 0; level < profile::levelCount; ++level) {
        const int32_t score = at(level);
        // The unscored mark is accepted even if it lies above the 100000 limit.
        if (score < 0 || (score > 100000 && score != profile::unscored))
            return "level " + std::to_string(level + 1) + " has score " + std::to_string(score);
    }
    for (int product = 0; product < profile::productCount; ++product) {
        const int32_t owned = at(profile::levelCount + product);
        if (owned != 0 && owned != 1)
            return "product " + std::to_string(product + 1) + " is " + std::to_string(owned);
    }
    // Products 1 and 9 must be owned in every profile. The loop above would also accept 0 for
    // them.
    if (at(profile::levelCount) != 1 || at(profile::levelCount + 8) != 1)
        return "the first wheels or truck are not owned";
    // Counted from the end of the file; both are indices from zero, with seven wheels and eight
    // trucks allowed.
    const int32_t wheel = at(profile::fileIntCount - 3);
    const int32_t truck = at(profile::fileIntCount - 2);
    if (wheel < 0 || wheel > 6 || truck < 0 || truck > 7)
        return "wheels " + std::to_string(wheel) + ", truck " + std::to_string(truck);
    if (at(profile::fileIntCount - 1) < 0)
        return "the balance is negative";
    return "";
}
