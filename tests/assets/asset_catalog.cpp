/*
 * Lists the asset names that other tests walk through and turns a bare name into a path. Fixed
 * names are written out, while numbered ones are built from ranges, so a new picture or a longer
 * range must be entered here before a test that walks the lists will see it. The lists are built
 * on the first call and then shared by reference.
 */
#include "asset_catalog.h"

namespace assets_test {
namespace {

// Pictures the game names one by one.
const char* const kFixedPictures[] = {
    "Default.png",
    "adbanner.png",
    "background_game.png",
    "background_level.png",
    "background_menu.png",
    "background_shop.png",
    "background_wall.png",
    "big_dot.png",
    "board1.png",
    "board2.png",
    "board3.png",
    "cargo.png",
    "clearscores.png",
    "clock.png",
    "clockvip.png",
    "coins.png",
    "congratulations.png",
    "dest_bg.png",
    "effectOffNormal.png",
    "effectOnNormal.png",
    "exit.png",
    "exitnotice.png",
    "facebookNormal.png",
    "fire.png",
    "foreground_game_0.png",
    "gameover_crash.png",
    "gameover_less_item.png",
    "garage.png",
    "go.png",
    "goodjob.png",
    "greystar.png",
    "greystarbig.png",
    "help.png",
    "levelboard1.png",
    "lock.png",
    "menu.png",
    "mission_completed.png",
    "more_games.png",
    "moregames.png",
    "morvalen_icon.png",
    "morvalen_title.png",
    "play.png",
    "progress_board.png",
    "progress_truck.png",
    "rearlight.png",
    "restart.png",
    "reward.png",
    "reward2.png",
    "shelf.png",
    "shop_current.png",
    "shop_left.png",
    "shop_right.png",
    "shop_truck.png",
    "shop_wheel.png",
    "small_dot.png",
    "stars.png",
    "stop.png",
    "twitterNormal.png",
    "vipcard.png",
    "vipcard2.png",
    "yellowstar.png",
    "yellowstarbig.png",
    // The desktop's variants of the pictures with words, one language each.
    "congratulations_zh.png",
    "exitnotice_zh.png",
    "gameover_crash_zh.png",
    "gameover_less_item_en.png",
    "gameover_less_item_zh.png",
    "garage_zh.png",
    "goodjob_zh.png",
    "help_zh.png",
    "mission_completed_zh.png",
    "moregames_zh.png",
    "morvalen_title_zh.png",
    "play_zh.png",
    "Default_zh.png",
    "background_shop_zh.png",
    "dest_bg_zh.png",
    "go_zh.png",
    "stop_zh.png",
    "vipcard_zh.png",
    "vipcard2_zh.png",
};

// A run of numbered pictures; `first` and `last` are both included, so {"tree", 1, 18} gives 18
// names.
struct Family {
    const char* prefix;
    int first;
    int last;
};

// Names built with "%d": goods%d, tree%d, terrain%d, ad%d.
const Family kFamilies[] = {{"goods", 1, 20}, {"tree", 1, 18}, {"terrain", 1, 2}, {"ad", 1, 14}};

}  // namespace

// The folder comes from a macro that must expand to a string. The path is only joined, with no
// check that the file exists, so a missing asset shows up when it is opened.
std::string assetPath(const std::string& name) {
    return std::string(MORVALEN_ASSET_DIR) + "/" + name;
}

// The first picture carries no number: 1 gives "truck.png" and 2 gives "truck2.png". The index is
// not checked, so 0 would give "truck0.png".
std::string truckName(int index) {
    return index == 1 ? "truck.png" : "truck" + std::to_string(index) + ".png";
}

std::string wheelName(int index) {
    return index == 1 ? "wheel.png" : "wheel" + std::to_string(index) + ".png";
}

const std::vector<std::string>& pictureNames() {
    // A static local is filled once, even with several threads calling, and lives until the
    // program ends, so callers may keep the reference. Building it in a lambda lets the finished
    // list be const.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v(std::begin(kFixedPictures), std::end(kFixedPictures));
        // The four ranges add 20 + 18 + 2 + 14 = 54 names to the fixed ones.
        for (const Family& f : kFamilies) {
            for (int i = f.first; i <= f.last; ++i) {
                v.push_back(f.prefix + std::to_string(i) + ".png");
            }
        }
        // Trucks and wheels cannot be a `Family`, because that would ask for "truck1.png" where
        // the file is "truck.png".
        for (int i = 1; i <= 8; ++i) {
            v.push_back(truckName(i));
        }
        for (int i = 1; i <= 7; ++i) {
            v.push_back(wheelName(i));
        }
        return v;
    }();
    return names;
}

const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = {"accel.mp3",  "beep.mp3", "brake.mp3",
                                                   "click.mp3",  "drop.mp3", "engine.mp3",
                                                   "expose.mp3", "star.mp3"};
    return names;
}

const std::vector<std::string>& tuneNames() {
    static const std::vector<std::string> names = {"menubgaudio.mp3", "bgaudio.mp3"};
    return names;
}

}  // namespace assets_test
