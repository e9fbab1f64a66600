// Every caption the game writes in Moire.ttf has a real glyph for each of its characters.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "asset_catalog.h"

namespace assets_test {
namespace {

// Captions as the game prints them, numbers filled in.
const char* const kCaptions[] = {
    "关卡1",
    "关卡50",
    "0",
    "5 / 3",
    "0:31",
    "      8 / 3",
    "      90",
    "      12345",
    "-10 金",
    "+1 COIN",
    "+5 金",
    "+10 金",
    "时间到",
    "继续",
    "重试",
    "车库",
    "选择关卡",
    "菜单",
    "是",
    "否",
    "返回",
    "买",
    "选定",
    "Choose",
    // The desktop's options screen.
    "选项 退出 音乐 音效 语言 幽灵车 全屏 按键 开 关 静音 开启 默认按键 中文",
    "按新键，Esc 取消",
    "D 已从「向右」移来",
    "手柄：dpright",
    "向左 向上 向下 油门 刹车 确定 暂停游戏 看回放 截图",
    "2000 金币",
    "3000 金币",
    "回放  Escape 返回",
    "清除全部成绩？",
    "暂停",
    "settings.ini 第 12 行已略过",
    "settings.ini 有 3 行已略过",
    "另一个游戏正在用存档，不保存",
    // The line under level 1's help picture.
    "按键：UP / DOWN 倾斜，RIGHT 前进，LEFT 刹车",
    "第一个坡：车头抬起时松开 RIGHT",
    // The desktop's result figures and the level files' chapter.
    "得分 206 剩余时间 12 秒 送达 6 / 2 最高分 206 幽灵剩余 12 秒 车上 / 需要",
    "自制关卡",
    "关卡文件有误",
    "0123456789",
    "-+/: ",
    // The English captions beside them.
    "Level 50",
    "-10 coins",
    "+10 coins",
    "Time's up",
    "Continue",
    "Retry",
    "Garage",
    "Levels",
    "Menu",
    "Yes",
    "No",
    "Back",
    "Chosen",
    "Buy",
    "2000 coins",
    "Replay  Escape: back",
    "Clear every score?",
    "paused",
    "settings.ini line 12 ignored",
    "settings.ini: 3 lines ignored",
    "KEYS: UP / DOWN TILT, RIGHT DRIVES, LEFT BRAKES",
    "FIRST CLIMB: LET GO OF RIGHT AS THE NOSE LIFTS",
};

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&lib_), 0);
        ASSERT_EQ(FT_New_Face(lib_, assetPath("Moire.ttf").c_str(), 0, &face_), 0);
    }
    void TearDown() override {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        FT_Done_FreeType(lib_);
    }

    // Renders one character; returns an empty string or what went wrong.
    std::string render(char32_t cp) {
        const FT_UInt glyph = FT_Get_Char_Index(face_, cp);
        if (glyph == 0) {
            return "no glyph";
        }
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) {
            return "glyph does not load";
        }
        const FT_Bitmap& bm = face_->glyph->bitmap;
        if (cp != U' ' && (bm.width == 0 || bm.rows == 0)) {
            return "glyph renders empty";
        }
        if (face_->glyph->advance.x <= 0) {
            return "glyph has no advance";
        }
        return {};
    }

    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST_F(FontTest, EveryCaptionRendersAtTheGameSizes) {
    // 14 is the captions' size, 20 the level numbers and floating texts.
    for (const int px : {14, 20}) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, px), 0);
        for (const char* caption : kCaptions) {
            for (const char32_t cp : decodeUtf8(caption)) {
                SCOPED_TRACE(std::string(caption) + " U+" + std::to_string(cp) + " at " +
                             std::to_string(px));
                EXPECT_EQ(render(cp), "");
            }
        }
    }
}

TEST_F(FontTest, CoversPrintableAscii) {
    ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, 14), 0);
    for (char32_t cp = 0x20; cp < 0x7f; ++cp) {
        SCOPED_TRACE(static_cast<int>(cp));
        EXPECT_EQ(render(cp), "");
    }
}

TEST_F(FontTest, MissingCharacterIsReportedNotRendered) {
    // A character outside the subset must not pass for a glyph.
    EXPECT_EQ(render(U'龙'), "no glyph");
}

}  // namespace
}  // namespace assets_test
