#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AssetCopy.h"
#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"

/// The whole game as a phone host starts it (1136 × 640 pixels, 568 × 320 points), headless,
/// with fresh singletons, a private data folder and a private copy of the assets that a test
/// may damage before `boot`.
class WholeGameFixture : public engine_test::EngineFixture {
  protected:
    WholeGameFixture();

    void SetUp() override;
    void TearDown() override;

    /// The host's surface entry: the splash starts.
    void boot();
    /// Replaces the running scene, as a screen's button does, and runs two frames so it shows.
    void show(engine::Scene* scene);
    /// Splash, main menu, level select, level `level` driven for ten seconds with the right
    /// half held, garage and main menu again: every screen and the game scene's frame loop.
    void walkEveryScreen(int level = 1);
    /// The running scene's child of type T, or null.
    template <class T>
    static T* shownLayer() {
        engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (T* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }

    AssetCopy& assets() { return *assets_; }
    std::string profileFile() const { return dataDir() + "profiledata"; }
    /// The profile file's bytes once the saves asked for are written; empty when there is none.
    std::vector<unsigned char> profileBytes() const;
    /// Saves the profile of a player well into the game (levels 1..12 scored, a few products
    /// bought, 500 coins) and forgets it, so the next boot reads it from the file.
    void savePlayedProfile();
    /// True when the profile in memory still has every score and product of the played one.
    static bool keepsPlayedProfile();
    /// The profile in memory as its file holds it: 181 little-endian integers.
    static std::vector<unsigned char> encodedProfile();
    /// True when some log line contains `part`, the save results included.
    static bool logMentions(const std::string& part);

    /// Boots so far in this process. Fonts stay cached for the process, so a case about a
    /// damaged font means something only before the first boot.
    static int bootCount;

  private:
    std::unique_ptr<AssetCopy> assets_;
};
