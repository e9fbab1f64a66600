#pragma once

#include <memory>

#include "engine/Layer.h"

class b2Body;
class b2World;
class ZoomButton;

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

/// The garage shop: two strips of products (trucks; wheel sets and time cards) shown one
/// item at a time, bought with coins or put into use with one button, under a coin sign that
/// swings on a hinge in the shop's own little world.
class PurchaseLayer : public engine::Layer {
  public:
    static constexpr int stripCount = 2;
    static constexpr int maxStripItems = 128;

    /// A new initialised layer, autoreleased; null when initialisation fails.
    static PurchaseLayer* create();
    /// A new scene holding a new shop; null on failure.
    static engine::Scene* scene();

    PurchaseLayer();
    /// Logs "PurchaseLayer dealloc" and deletes the world.
    ~PurchaseLayer() override;
    bool init() override;

    /// The shop's world and its static ground body.
    void initBox2dWorld();
    /// Hangs `sign` on a hinge at the middle of its top edge and sets it swinging.
    void addCurrentCoinsInBox2d(ZoomButton* sign);
    /// The go-back button, bottom right: to level select.
    void showGoback();
    /// The menu button, bottom left: to the main menu.
    void showMenu();
    /// The two arrows and the buy / choose button.
    void showArrow();
    /// The two strip buttons.
    void showCategories();
    /// Every product picture, waiting right of the shop front.
    void initProducts();
    /// The price line and the lock.
    void showPrice();

    /// Product number of the item on show.
    int currentProductId() const;
    /// Whether the product on show is in use (time cards always are).
    bool productIsActive() const;
    /// Caption and state of the buy / choose button and the lock, then the price line.
    void setBuyBtnState();
    /// The price line: "%d 金币", or empty for a free item.
    void updatePrice();

    /// Slides the next item of the strip in; nothing on the last item or while sliding.
    void actionNext(engine::Ref* sender = nullptr);
    /// Slides the previous item in; nothing on the first item or while sliding.
    void actionPrev(engine::Ref* sender = nullptr);
    /// Shows the truck strip from its first item.
    void actionTruck(engine::Ref* sender);
    /// Shows the wheel and time-card strip from its first item.
    void actionWheel(engine::Ref* sender);
    /// Buys the item on show, or puts an owned truck or wheel set into use.
    void actionChoose(engine::Ref* sender);
    /// To level select.
    void actionGoback(engine::Ref* sender);
    /// To the main menu.
    void actionMenu(engine::Ref* sender);
    /// The coin sign's callback; does nothing.
    void actionCoins(engine::Ref* sender);

    /// The end of a slide: the arrows work again.
    void afterMoving();
    /// Every item of the strip on show back to its waiting place.
    void resetProducts();
    /// Every frame: the sign's world by the frame's own dt.
    void tick(float dt);
    /// Turns the back key on.
    void setKeypad();
    /// To the main menu.
    void keyBackClicked() override;

    int currentCategory = 0;  ///< 0 trucks, 1 wheel sets and time cards
    /// Product pictures per strip in display order (children; null when missing).
    engine::Sprite* productSprites[stripCount][maxStripItems] = {};
    int productCounts[stripCount] = {};
    /// 1-based index of the item on show per strip; 0 before the first has slid in.
    int shownIndex[stripCount] = {};
    ZoomButton* chooseButton = nullptr;
    std::unique_ptr<b2World> world;
    b2Body* groundBody = nullptr;  ///< owned by `world`
    ZoomButton* coinsSign = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* lockSprite = nullptr;
    float productY = 0.38f;  ///< fraction of the window height
    bool sliding = false;

  private:
    /// Changes to `strip`, starting again from its first item.
    void showStrip(int strip);
    /// Moves item `index` (1-based) of the current strip from x `fromX` to x `toX` in 0.5 s;
    /// `arrives` ends the slide when it gets there.
    void slideItem(int index, float fromX, float toX, bool arrives);
    void showBalance();
};
