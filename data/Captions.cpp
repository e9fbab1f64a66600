#include "data/Captions.h"

#include <cstring>
#include <iterator>

namespace {

// The Chinese texts are exactly those the screens draw by default; each English one beside
// it keeps the Chinese one's conversions, in order.
constexpr CaptionPair table[] = {
    {"关卡%d", "Level %d"},
    {"-%lld 金", "-%lld coins"},
    {"+%lld 金", "+%lld coins"},
    {"时间到", "Time's up"},
    {"继续", "Continue"},
    {"重试", "Retry"},
    {"车库", "Garage"},
    {"选择关卡", "Levels"},
    {"菜单", "Menu"},
    {"是", "Yes"},
    {"否", "No"},
    {"返回", "Back"},
    {"选定", "Chosen"},
    {"买", "Buy"},
    {"%d 金币", "%d coins"},
    // The desktop's caption while an attempt is watched again, with the key that ends it.
    {"回放", "Replay"},
    {"回放  %s 返回", "Replay  %s: back"},
    // The line under level 1's help picture on the desktop, with the keys in use.
    {"按键：", "KEYS: "},
    {"，", ", "},
    {"%s 倾斜", "%s TILT"},
    {"%s 前进", "%s DRIVES"},
    {"%s 刹车", "%s BRAKES"},
    {"第一个坡：车头抬起时松开 %s", "FIRST CLIMB: LET GO OF %s AS THE NOSE LIFTS"},
    // Level select's question before every score is cleared.
    {"清除全部成绩？", "Clear every score?"},
    {"自制关卡", "Your levels"},
    {"关卡文件有误", "This level file can not be played"},
    // The desktop's captions: the game stands still; the settings file had lines it skipped.
    {"暂停", "paused"},
    {"settings.ini 第 %d 行已略过", "settings.ini line %d ignored"},
    {"settings.ini 有 %d 行已略过", "settings.ini: %d lines ignored"},
    // The desktop's figures of an ended attempt, and the cargo board's label.
    {"得分 %d", "Score %d"},
    {"剩余时间 %d 秒", "Time left %d s"},
    {"送达 %d / %d", "Delivered %d / %d"},
    {"最高分 %d", "Best %d"},
    {"幽灵剩余 %d 秒", "Ghost had %d s left"},
    // The window's notice that another copy holds the data folder.
    {"另一个游戏正在用存档，不保存", "Not saving: another copy is open"},
    {"车上 / 需要", "in bed / needed"},
    // The desktop's options screen and the main menu's buttons that lead to it and out.
    {"选项", "Options"},
    {"退出", "Quit"},
    {"音乐", "Music"},
    {"音效", "Effects"},
    {"语言", "Language"},
    {"幽灵车", "Ghost"},
    {"全屏", "Fullscreen"},
    {"按键", "Keys"},
    {"开", "On"},
    {"关", "Off"},
    {"静音", "Mute"},
    {"开启", "Unmute"},
    {"默认按键", "Defaults"},
    {"按新键，Esc 取消", "Press the new key (Esc: cancel)"},
    {"%s 已从「%s」移来", "%s taken from %s"},
    {"手柄：%s", "Pad: %s"},
    // The controls whose keys the options screen sets.
    {"向右", "Right"},
    {"向左", "Left"},
    {"向上", "Up"},
    {"向下", "Down"},
    {"油门", "Throttle"},
    {"刹车", "Brake"},
    {"确定", "Press"},
    {"暂停游戏", "Pause"},
    {"看回放", "Watch again"},
    {"截图", "Screenshot"},
};

Language language = Language::zh;

}  // namespace

std::optional<Language> parseLanguage(std::string_view code) {
    if (code == "zh")
        return Language::zh;
    if (code == "en")
        return Language::en;
    return std::nullopt;
}

const char* languageCode(Language which) {
    return which == Language::en ? "en" : "zh";
}

void setLanguage(Language which) {
    language = which;
}

Language currentLanguage() {
    return language;
}

const char* caption(const char* chinese) {
    if (language == Language::zh || !chinese)
        return chinese;
    for (const CaptionPair& pair : table) {
        if (std::strcmp(pair.zh, chinese) == 0)
            return pair.en;
    }
    return chinese;
}

std::span<const CaptionPair> captionTable() {
    return table;
}
