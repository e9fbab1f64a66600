/*
 * Swaps a picture's file name for the variant in the caption language, by a linear search of a
 * constant table. The edition is checked first, so the table matters only on the desktop. The
 * language is asked for at each lookup and not remembered.
 */
#include "data/WordPictures.h"

#include <cstring>

#include "data/Captions.h"
#include "data/Edition.h"

namespace {

/// A picture with words and what the desktop loads instead, in each language.
struct WordPicture {
    const char* name;
    const char* zh;
    // Not always the same as name: the failure notice "gameover_less_item.png" has both languages
    // on it, so English gets "gameover_less_item_en.png".
    const char* en;
};

// The phone's pictures are English but for the failure notice, which says it in both.
constexpr WordPicture wordPictures[] = {
    {"help.png", "help_zh.png", "help.png"},
    {"morvalen_title.png", "morvalen_title_zh.png", "morvalen_title.png"},
    {"play.png", "play_zh.png", "play.png"},
    {"moregames.png", "moregames_zh.png", "moregames.png"},
    {"garage.png", "garage_zh.png", "garage.png"},
    {"exitnotice.png", "exitnotice_zh.png", "exitnotice.png"},
    {"congratulations.png", "congratulations_zh.png", "congratulations.png"},
    {"gameover_crash.png", "gameover_crash_zh.png", "gameover_crash.png"},
    {"gameover_less_item.png", "gameover_less_item_zh.png", "gameover_less_item_en.png"},
    {"goodjob.png", "goodjob_zh.png", "goodjob.png"},
    {"mission_completed.png", "mission_completed_zh.png", "mission_completed.png"},
    {"Default.png", "Default_zh.png", "Default.png"},
    {"go.png", "go_zh.png", "go.png"},
    {"stop.png", "stop_zh.png", "stop.png"},
    {"dest_bg.png", "dest_bg_zh.png", "dest_bg.png"},
    {"background_shop.png", "background_shop_zh.png", "background_shop.png"},
    {"vipcard.png", "vipcard_zh.png", "vipcard.png"},
    {"vipcard2.png", "vipcard2_zh.png", "vipcard2.png"},
};

}  // namespace

const char* wordPicture(const char* name) {
    if (edition() != Edition::desktop)
        return name;
    for (const WordPicture& row : wordPictures) {
        // The match is exact, case included. Any language but zh takes the en column: "play.png"
        // gives "play_zh.png" in Chinese and "play.png" otherwise.
        if (std::strcmp(row.name, name) == 0)
            return currentLanguage() == Language::zh ? row.zh : row.en;
    }
    // A name without a row is no error, so callers need not know which pictures carry words.
    return name;
}
