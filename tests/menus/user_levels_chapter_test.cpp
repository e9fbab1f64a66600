// The player's own level files on level select: a sixth chapter on the desktop, all open,
// stars from their own scores file, and a notice instead of a game for a file that is bad.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScreenTest.h"
#include "data/Edition.h"
#include "data/UserLevelScores.h"
#include "engine/FileUtils.h"
#include "levels/PlayedLevelFile.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

// A file the game accepts: the tests read its name "meadow" and its level 12 back after a tap. The
// name line, not the file name, is also the key of its best score.
const char* const kGood =
    "morvalen-level 1\nname meadow\nlevel 12\nscale 0.5\ncargo 3\n"
    "piece 2000 979\n-31.1875 0.8\n31.1875 0.8\nend\n";

class UserLevelsChapterTest : public ScreenTest {
  protected:
    // The played level file and the edition are global state that outlives a test, so each test
    // starts with no file chosen and on the desktop, where the extra chapter can appear.
    void SetUp() override {
        ScreenTest::SetUp();
        setEdition(Edition::desktop);
        setPlayedLevelFile(nullptr);
    }
    // Undoes SetUp in reverse order, so tests in other files find the phone edition and no
    // player's file chosen.
    void TearDown() override {
        setPlayedLevelFile(nullptr);
        setEdition(Edition::phone);
        ScreenTest::TearDown();
    }

    // The folder has to exist first, because an ofstream does not create folders. The unnamed
    // stream closes at the end of its statement, so the text is on disk before a test goes on to
    // build level select.
    void addFile(const std::string& name, const std::string& text) {
        engine::FileUtils::createFolders(dataDir() + "levels");
        std::ofstream(dataDir() + "levels/" + name) << text;
    }

    // Each call builds a fresh layer and points layer_ at it, so userBoard then searches the
    // newest screen. Tests add their files before this call.
    levelLayer* showLevels() {
        layer_ = levelLayer::create();
        showLayer(layer_);
        return layer_;
    }

    // Finds the board of the index-th player's file, counted from 0, by its tag. Gives nullptr
    // when there is no such board, which tests use to show that a file was left out.
    ZoomButton* userBoard(int index) const {
        for (ZoomButton* button : engine_test::collectNodes<ZoomButton>(layer_)) {
            if (button->getTag() == levelLayer::userBoardTag + index)
                return button;
        }
        return nullptr;
    }

    levelLayer* layer_ = nullptr;
};

TEST_F(UserLevelsChapterTest, FilesMakeASixthChapterOfOpenBoards) {
    addFile("a-meadow.txt", kGood);
    addFile("b-broken.txt", "morvalen-level 7\n");
    addFile("notes.md", "not a level");
    showLevels();
    EXPECT_EQ(layer_->shownChapters, levelLayer::maxChapters);
    ASSERT_NE(userBoard(0), nullptr);
    ASSERT_NE(userBoard(1), nullptr);
    EXPECT_EQ(userBoard(2), nullptr) << "only .txt files are levels";
    EXPECT_TRUE(userBoard(1)->isEnabled());
    // The dots count from 0, so index chapterCount is the one after the built-in chapters.
    EXPECT_NE(layer_->chapterDots[levelLayer::chapterCount], nullptr);
}

// Both conditions are needed for the extra chapter: the desktop without files lacks it, and so
// does the phone with one.
TEST_F(UserLevelsChapterTest, NoFilesOrThePhoneKeepFiveChapters) {
    showLevels();
    EXPECT_EQ(layer_->shownChapters, levelLayer::chapterCount);
    addFile("a.txt", kGood);
    setEdition(Edition::phone);
    showLevels();
    EXPECT_EQ(layer_->shownChapters, levelLayer::chapterCount);
    EXPECT_EQ(userBoard(0), nullptr);
}

TEST_F(UserLevelsChapterTest, AGoodFilePlaysUnderItsLevelsRules) {
    addFile("a.txt", kGood);
    showLevels();
    tapOn(userBoard(0));
    ASSERT_NE(playedLevelFile(), nullptr);
    EXPECT_STREQ(playedLevelFile()->data().name, "meadow");
    EXPECT_EQ(session().currentLevel, 12);
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
}

// The piece added after the closing "end" makes the file bad. It still gets a board, and the tap
// brings up the notice.
TEST_F(UserLevelsChapterTest, ABadFileShowsANoticeAndStays) {
    addFile("a.txt", std::string(kGood) + "piece 2000 979\n0 0\n");
    showLevels();
    tapOn(userBoard(0));
    EXPECT_EQ(playedLevelFile(), nullptr);
    ASSERT_NE(layer_->levelFileNotice, nullptr);
    EXPECT_TRUE(staysPut());
}

TEST_F(UserLevelsChapterTest, ABuiltInBoardPlaysTheBuiltInLevelAgain) {
    addFile("a.txt", kGood);
    showLevels();
    tapOn(userBoard(0));
    ASSERT_NE(playedLevelFile(), nullptr);
    showLevels();
    // Stands in for the board of level 1: actionEnterGame takes the level number from the tag of
    // the node it is given.
    engine::Node* levelOne = engine::Node::create();
    levelOne->setTag(1);
    layer_->actionEnterGame(levelOne);
    EXPECT_EQ(playedLevelFile(), nullptr);
    EXPECT_EQ(session().currentLevel, 1);
}

// A lower score does not replace a better one, so 200 after 300 leaves 300, and a name without a
// score gives 0.
TEST_F(UserLevelsChapterTest, BestScoresAreKeptApartFromTheProfile) {
    userLevelScores::keep("meadow", 300);
    userLevelScores::keep("meadow", 200);
    userLevelScores::keep("hills", 9000);
    EXPECT_EQ(userLevelScores::best("meadow"), 300);
    EXPECT_EQ(userLevelScores::best("hills"), 9000);
    EXPECT_EQ(userLevelScores::best("none"), 0);
    // Damaged lines are skipped; the good ones still count.
    std::ofstream(userLevelScores::path(), std::ios::app) << "junk\n meadow 5\nmeadow x\n";
    EXPECT_EQ(userLevelScores::best("meadow"), 300);
    addFile("a.txt", kGood);
    showLevels();
    int yellow = 0;
    for (engine::Sprite* star : userBoard(0)->starSprites)
        yellow += pictureOf(star) == "yellowstar.png";
    EXPECT_EQ(yellow, GameManager::sharedGameManager()->getStarsCount(300));
}

}  // namespace
