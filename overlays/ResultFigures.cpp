/*
 * Collects an attempt's figures and lays them out as a panel of text, in two separate steps.
 * resultFigures reads the snapshot, the level's parameters and the stored best;
 * makeResultFiguresPanel works from the finished numbers and looks up neither scores nor the
 * attempt. The panel's height follows the number of lines, which is four, or five with a ghost's
 * time.
 */
#include "overlays/ResultFigures.h"

#include <algorithm>
#include <cstdio>

#include "data/Captions.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/ProfileLayout.h"
#include "data/UserLevelScores.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "scene/LevelSnapshot.h"

namespace {

constexpr const char* figuresFont = "Moire.ttf";
constexpr float figuresSize = 12;
constexpr float lineHeight = 17;
constexpr float panelMargin = 8;
/// The panel's centre and width, in window sizes: left of the buttons on both screen widths.
constexpr float panelX = 0.18f;
constexpr float panelY = 0.35f;
constexpr float panelWidth = 0.3f;

}  // namespace

// Call it while GameManager still holds this attempt's outcome: levelResult decides whether the
// score counts towards a level file's best.
ResultFigures resultFigures(const LevelSnapshot& attempt, int level) {
    const GameManager& manager = *GameManager::sharedGameManager();
    ResultFigures figures;
    figures.score = attempt.score;
    // A time-out ends with the clock past zero.
    figures.secondsLeft = std::max(attempt.clock, 0);
    figures.delivered = attempt.goodsDelivered;
    figures.required = manager.getLevelParam(level).requiredGoods;
    if (const char* file = attempt.levelFileName) {
        // A level file's best is kept apart from the profile, and may not have been written.
        const bool passed = manager.levelResult != LevelOutcome::failed;
        // With 300 stored, a pass with 450 gives 450, while a failure with 450 leaves 300.
        figures.best = std::max(userLevelScores::best(file), passed ? attempt.score : 0);
    } else {
        const int best = GameState::sharedGameState()->getScore(level);
        // The marker for a level without a score is shown as 0. The attempt's own score is not
        // merged here, so the best includes it only if the profile was updated before.
        figures.best = best == profile::unscored ? 0 : best;
    }
    figures.ghostSecondsLeft = attempt.ghostSecondsLeft;
    return figures;
}

engine::Node* makeResultFiguresPanel(const ResultFigures& figures) {
    // Room for the optional fifth line; a caption longer than 63 bytes is cut off by snprintf.
    char lines[5][64];
    int count = 0;
    std::snprintf(lines[count++], sizeof lines[0], caption("得分 %d"), figures.score);
    std::snprintf(lines[count++], sizeof lines[0], caption("剩余时间 %d 秒"), figures.secondsLeft);
    std::snprintf(lines[count++], sizeof lines[0], caption("送达 %d / %d"), figures.delivered,
                  figures.required);
    std::snprintf(lines[count++], sizeof lines[0], caption("最高分 %d"), figures.best);
    if (figures.ghostSecondsLeft)
        std::snprintf(lines[count++], sizeof lines[0], caption("幽灵剩余 %d 秒"),
                      *figures.ghostSecondsLeft);

    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const float width = win.width * panelWidth;
    // Four lines give 4 * 17 + 16 = 84 points, five give 101.
    const float height = lineHeight * static_cast<float>(count) + 2 * panelMargin;
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B{0, 0, 0, 150});
    if (!panel)
        return nullptr;
    panel->setContentSize(engine::Size(width, height));
    panel->setPosition(win.width * panelX - width / 2, win.height * panelY - height / 2);
    const float size = figuresSize;
    for (int i = 0; i < count; ++i) {
        engine::Label* label = engine::Label::create(lines[i], figuresFont, size);
        if (!label)
            continue;
        label->setAnchorPoint({0, 0.5f});
        // y grows upwards, so lines are counted down from the top edge, each label centred in its
        // line: in an 84-point panel the first sits at 84 - 8 - 8.5 = 67.5.
        label->setPosition(panelMargin,
                           height - panelMargin - lineHeight * (static_cast<float>(i) + 0.5f));
        panel->addChild(label);
    }
    return panel;
}
