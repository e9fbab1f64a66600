// A damaged or missing asset is logged and the game goes on through every screen, with the
// player's profile whole.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "WholeGameFixture.h"
#include "app/GameScene.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

struct AssetDamage {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // Called on the private copy before boot, so the game meets the damage at its first load.
    std::function<void(const AssetCopy&)> damage;
    /// Part of the log line that must name the damage.
    const char* logged;
};

// The names are collected before the loop starts, so `change` may remove files without disturbing
// it.
void forEach(const AssetCopy& assets, const char* suffix,
             const std::function<void(const std::string&)>& change) {
    for (const std::string& name : assets.names(suffix))
        change(name);
}

// Where a row damages many files, one expected line stands for them all; truck.png serves for the
// pictures because the walk drives a level.
const AssetDamage damages[] = {
    {"EveryPictureMissing",
     [](const AssetCopy& a) { forEach(a, ".png", [&](const std::string& n) { a.remove(n); }); },
     "can not load image truck.png"},
    {"EveryPictureNotAPng",
     [](const AssetCopy& a) {
         // The file exists and can be read but lacks the PNG signature, so this fails in decoding
         // and not in opening.
         forEach(a, ".png", [&](const std::string& n) { a.write(n, "GIF89a not a picture"); });
     },
     "can not load image truck.png"},
    {"EveryPictureCutShort",
     [](const AssetCopy& a) {
         // A PNG's signature (8 bytes) and header chunk (25) end at byte 33, so 60 bytes keep a
         // valid header while the picture data is cut off.
         forEach(a, ".png", [&](const std::string& n) { a.truncate(n, 60); });
     },
     "can not load image truck.png"},
    {"FontMissing", [](const AssetCopy& a) { a.remove("Moire.ttf"); },
     "can not load font Moire.ttf"},
    {"FontNotAFont", [](const AssetCopy& a) { a.write("Moire.ttf", "not a font"); },
     "can not load font Moire.ttf"},
    {"DirtSprayMissing", [](const AssetCopy& a) { a.remove("dirty.plist"); },
     "can not load particle file dirty.plist"},
    {"DirtSprayNotXml", [](const AssetCopy& a) { a.write("dirty.plist", "<plist><dict><key>"); },
     "can not load particle file dirty.plist: not XML"},
    {"DirtSprayAsksForTooManyParticles",
     [](const AssetCopy& a) {
         // The XML is well formed and 1e300 is a valid double, but far beyond any int, so only a
         // range check on the value can reject it.
         a.write("dirty.plist",
                 "<plist><dict><key>maxParticles</key><real>1e300</real>"
                 "<key>textureFileName</key><string>dirt.png</string></dict></plist>");
     },
     "can not load particle file dirty.plist: maxParticles"},
    {"DirtSprayWithoutItsPicture", [](const AssetCopy& a) { a.remove("dirt.png"); },
     "can not load particle file dirty.plist: missing texture dirt.png"},
    {"EverySoundMissing",
     [](const AssetCopy& a) { forEach(a, ".mp3", [&](const std::string& n) { a.remove(n); }); },
     "can not open sound"},
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const AssetDamage& damage, std::ostream* out) {
    *out << damage.name;
}

class AssetFaultTest : public WholeGameFixture,
                       public ::testing::WithParamInterface<AssetDamage> {};

TEST_P(AssetFaultTest, IsLoggedAndTheGameGoesOnWithTheProfileWhole) {
    // Font rows are known by the word "font" in their expected log text. A new font row must keep
    // that word, or it would run with the font already cached.
    const bool aboutTheFont = std::string(GetParam().logged).find("font") != std::string::npos;
    if (aboutTheFont && bootCount > 0)
        GTEST_SKIP() << "the font is cached for the process: run this case on its own (ctest does)";
    // Saved before the walk boots the game, so the profile is read back from the file while the
    // assets are damaged.
    savePlayedProfile();
    GetParam().damage(assets());
    walkEveryScreen();
    EXPECT_TRUE(logMentions(GetParam().logged)) << "no log line with: " << GetParam().logged;
    EXPECT_TRUE(keepsPlayedProfile());
    // The file is compared with memory and not with the starting profile, since the drive may
    // change coins and scores.
    EXPECT_EQ(profileBytes(), encodedProfile()) << "the file is whole and as in memory";
}

INSTANTIATE_TEST_SUITE_P(Damage, AssetFaultTest, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<AssetDamage>& param) {
                             return std::string(param.param.name);
                         });

using AssetFaultGameTest = WholeGameFixture;

TEST_F(AssetFaultGameTest, ALevelWithoutItsTruckPictureChargesNoRepairFee) {
    assets().remove("truck.png");
    boot();
    stepFrames(3 * 60 + 2);
    show(createScene(1));
    stepFrames(4 * 60);
    EXPECT_TRUE(logMentions("can not load image truck.png"));
    // No truck can be driven, so the attempt ends; the player never wrecked anything.
    EXPECT_EQ(GameManager::sharedGameManager()->levelResult, LevelOutcome::failed);
    // A fresh profile holds 100 coins and a repair costs 10, so a fee charged here would leave 90.
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 100);
    EXPECT_FALSE(logMentions("No nomey pay for repairing."));
}

TEST_F(AssetFaultGameTest, WithoutTheExitQuestionsPictureTheBackKeyStillBringsTheMenuBack) {
    assets().remove("board3.png");
    boot();
    // The splash's three seconds, then the menu's fade-in before its back key works.
    stepFrames(3 * 60 + 2 + 72);
    mainMenuLayer* menu = shownLayer<mainMenuLayer>();
    ASSERT_NE(menu, nullptr);
    const float h = winSize().height;
    // Each press of the back key toggles the menu. With a height of 320 it moves to -121.6, back
    // to 121.6, then to -121.6 again; the 31 frames give each slide just over half a second.
    for (const float menuY : {-0.38f * h, 0.38f * h, -0.38f * h}) {
        backKey();
        stepFrames(31);
        EXPECT_NEAR(menu->mainMenu->getPositionY(), menuY, 1e-3);
    }
    // Shows that the presses above really ran without the question's button, not with a picture
    // loaded from elsewhere.
    EXPECT_EQ(menu->exitYesButton, nullptr);
}

}  // namespace
