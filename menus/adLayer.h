#pragma once

#include <string>

#include "engine/Layer.h"

/// The more-games strip along the top of the main menu: a banner picture, a more-games
/// button and four link buttons drawn at random from a fixed table, sliding out of view and
/// back every 10 seconds. Its buttons answer touches only, never a key's or pad's focus.
class adLayer : public engine::Layer {
  public:
    /// Entries of the link table; entry 0 is empty and never used.
    static constexpr int linkCount = 29;
    static constexpr int bannerTag = 101;
    static constexpr int moreGamesTag = 100;

    /// A new initialised layer, autoreleased; null when initialisation fails.
    static adLayer* create();
    bool init() override;

    /// Picture of table entry `tag` (1..28); empty for any other tag.
    static const char* pictureForTag(int tag);
    /// The link a button of the strip opens; empty for a tag that opens nothing.
    static std::string linkForTag(int tag);

    /// Builds the strip with one of the three sets of table buttons.
    void showAD();
    /// Every 10 s: slides the strip up by 0.15 × the window height, or back down.
    void clockIt(float elapsed);
    /// Opens the link of the tapped button.
    void actionAd(engine::Ref* sender);

    ~adLayer() override;

  private:
    /// The two slides, made once and rerun every 10 s; retained.
    engine::Action* slideUp = nullptr;
    engine::Action* slideDown = nullptr;
};
