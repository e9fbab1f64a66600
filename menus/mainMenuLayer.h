#pragma once

#include <memory>

#include "engine/Layer.h"
#include "scene/TruckBodies.h"

class b2Body;
class b2World;
class Truck;
class ZoomButton;

namespace engine {
class Menu;
class Scene;
class Sprite;
}  // namespace engine

/// Simulation time of the title screen's demonstration not yet stepped, in seconds.
/// Process-wide: starts at 0 and survives rebuilding the menu.
extern double menuStepAccumulator;

/// The title screen: a demonstration truck drives to and fro in a little world of its own
/// under the play, more-games and garage buttons, with the sound toggle, two social links
/// and, on the back key, the exit question.
class mainMenuLayer : public engine::Layer {
  public:
    /// A new initialised layer, autoreleased; null when initialisation fails.
    static mainMenuLayer* create();
    /// A new scene with a new menu and the more-games banner above it; null on failure.
    static engine::Scene* scene();

    mainMenuLayer();
    /// Logs "mainMenuLayer dealloc", lets go of the truck and deletes the world.
    ~mainMenuLayer() override;
    bool init() override;

    /// The demonstration world: gravity (0, −10) m/s² and a valley-shaped ground.
    void initBox2dWorld();
    /// The profile's truck, hidden, left of the screen and driving right.
    void createTruck();
    /// Play, more-games and garage buttons in `mainMenu`.
    void displayMainMenu();
    /// The sound toggle; its state follows the audio engine's music volume.
    void showMusicButton();
    /// The two social-link buttons.
    void showFTMenu();
    /// The desktop's options and quit buttons, side by side at the bottom.
    void showDesktopMenu();
    /// Creates the exit question (picture and the two answers). While it shows, the other
    /// buttons of the scene take no taps or keys.
    void showExitNotice();

    /// Every frame: fixed 1/60 s steps of the demonstration and the truck's turning.
    void tick(float dt);
    /// Slides the main buttons and the title in (true) or out (false) over 0.5 s.
    void setMenuEnabled(bool enabled);
    /// Shows or hides the exit picture and its two answers.
    void setExitNoticeVisible(bool visible);

    /// To level select.
    void actionPlay(engine::Ref* sender);
    /// The more-games button: opens the link base URL.
    void actionScore(engine::Ref* sender);
    /// To the garage shop.
    void actionShop(engine::Ref* sender);
    /// Social links: open the link base URL.
    void actionFacebook(engine::Ref* sender);
    void actionTwitter(engine::Ref* sender);
    /// "是": ends the director, and so the application.
    void actionYes(engine::Ref* sender);
    /// "否": hides the exit question.
    void actionNo(engine::Ref* sender);
    /// The toggle switched: state 0 sound on, state 1 sound off (effects and music alike).
    void musicButtonTapped(engine::Ref* sender);
    /// The toggle's two pictures' own callback; does nothing.
    void actionNod(engine::Ref* sender);
    /// The desktop's options screen, over this one.
    void actionOptions(engine::Ref* sender);
    /// The desktop's quit button: the exit question, as the back key asks it.
    void actionQuit(engine::Ref* sender);
    /// True while the exit question shows.
    bool exitQuestionShown() const { return exitNoticeShown_; }
    /// Turns the back key on.
    void setKeypad();
    /// Shows or hides the exit question; the first press creates it.
    void keyBackClicked() override;

    engine::Menu* mainMenu = nullptr;
    ZoomButton* exitYesButton = nullptr;
    ZoomButton* exitNoButton = nullptr;
    engine::Sprite* exitNotice = nullptr;
    ZoomButton* playButton = nullptr;
    ZoomButton* moreGamesButton = nullptr;
    ZoomButton* garageButton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    std::unique_ptr<b2World> world;
    b2Body* groundBody = nullptr;  ///< owned by `world`
    Truck* demoTruck = nullptr;    ///< one reference held besides the child entry
    TruckBodies demoBodies;        ///< the demo truck's, in `world`

  private:
    /// What the exit question covers: the scene, banner included.
    engine::Node* questionRoot();

    engine::Menu* exitAnswers_ = nullptr;  ///< a child
    // Kept apart from the pictures, any of which may be missing.
    bool exitNoticeMade_ = false;
    bool exitNoticeShown_ = false;
};
