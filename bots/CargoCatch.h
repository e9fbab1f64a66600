#pragma once

/// The loading phase both bots go through before they drive: the chute drops the goods one
/// by one, the truck stands with its bed where they come down, and the drive begins once
/// they are in and lie still. The bots watch the goods in their own ways (the autopilot reads
/// the bodies, the keyboard bot the picture); where the goods should land in the bed, and
/// when loading is over, is the same for both and kept here.
class CargoCatch {
  public:
    /// Where in the bed a falling item should come down, points from the chassis' centre.
    static constexpr float bedX = -14;
    static constexpr float bedY = 4;
    /// The bed stands close enough to the landing place within this many points.
    static constexpr float tolerance = 6;

    /// When a bot takes loading to be over.
    struct Rule {
        /// Items that must be in before their lying still counts.
        int goodsExpected = 1;
        /// Frames in a row every item must lie still, and at least as many since the last drop.
        int calmFrames = 20;
        /// More frames than this since the last drop end loading, still or not.
        int patience = 300;
    };

    /// Counts one frame of loading: `goods` items are in, `dropping` when one came this
    /// frame or more are still to come, `still` when every item lies still. True once
    /// loading is over by `rule`. Call once a frame; a fresh object starts a fresh level.
    bool over(const Rule& rule, int goods, bool dropping, bool still);

  private:
    int sinceDrop_ = 0;   ///< frames since the last drop
    int calmFrames_ = 0;  ///< frames in a row with every item still
};
