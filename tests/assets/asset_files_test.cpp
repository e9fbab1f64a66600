// Every asset the game can ask for by name is shipped and decodes.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "asset_catalog.h"
#include "mp3_frames.h"
#include "png_image.h"

namespace assets_test {
namespace {

// Uses a non-fatal check, so one run names each broken picture instead of stopping at the first.
TEST(AssetFiles, EveryPictureDecodes) {
    for (const std::string& name : pictureNames()) {
        SCOPED_TRACE(name);
        const PngImage img = readPng(assetPath(name));
        EXPECT_TRUE(img.ok()) << img.error;
    }
}

// Holds each effect to one channel and a length strictly between 0.03 and 2.5 s. The scan's error
// is checked first because it explains why the numbers after it are off.
TEST(AssetFiles, EffectsAreShortMonoMp3) {
    for (const std::string& name : effectNames()) {
        SCOPED_TRACE(name);
        const Mp3Scan scan = scanMp3(assetPath(name));
        EXPECT_TRUE(scan.error.empty()) << scan.error;
        EXPECT_GE(scan.frames, 2);
        EXPECT_EQ(scan.channels, 1);
        EXPECT_GT(scan.seconds, 0.03);
        EXPECT_LT(scan.seconds, 2.5);
    }
}

// Here both limits are included: a tune of exactly 30 or 61 s passes.
TEST(AssetFiles, TunesLoopForHalfAMinuteToAMinute) {
    for (const std::string& name : tuneNames()) {
        SCOPED_TRACE(name);
        const Mp3Scan scan = scanMp3(assetPath(name));
        EXPECT_TRUE(scan.error.empty()) << scan.error;
        EXPECT_EQ(scan.channels, 1);
        EXPECT_GE(scan.seconds, 30.0);
        EXPECT_LE(scan.seconds, 61.0);
    }
}

// Shows that the scanner does report errors, without which the empty-error checks in the two sound
// tests would prove nothing. It covers a file that exists but holds a picture, and a file that is
// not there.
TEST(AssetFiles, Mp3ScanRejectsFilesWithoutFrames) {
    const Mp3Scan png = scanMp3(assetPath("lock.png"));
    EXPECT_FALSE(png.error.empty());
    EXPECT_EQ(png.frames, 0);
    EXPECT_FALSE(scanMp3(assetPath("no_such_file.mp3")).error.empty());
}

TEST(AssetFiles, FontLoadsInFreeType) {
    FT_Library lib = nullptr;
    // Fatal, because nothing below can run without the library. The face is loaded under a
    // non-fatal check instead, so that a failure still reaches `FT_Done_FreeType`.
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(lib, assetPath("Moire.ttf").c_str(), 0, &face), 0);
    // The face stays null when loading fails. A loaded one is released before the library it
    // belongs to.
    if (face != nullptr) {
        EXPECT_TRUE(FT_IS_SCALABLE(face));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}

TEST(AssetFiles, FontLicenceShipsBesideIt) {
    // The licence is also used as a file that is no picture: `readPng` must refuse it, which gives
    // the `ok()` checks on real pictures their meaning.
    const PngImage notAPicture = readPng(assetPath("Moire.LICENSE.txt"));
    EXPECT_FALSE(notAPicture.ok());
    FILE* f = std::fopen(assetPath("Moire.LICENSE.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char head[4096] = {};
    // Reads at most 4,095 bytes, so the licence title has to stand within that much of the start.
    // The string is built from the count `n`, not from a terminator.
    const std::size_t n = std::fread(head, 1, sizeof head - 1, f);
    std::fclose(f);
    EXPECT_NE(std::string(head, n).find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

// Reads the <dict> of a property list into key -> text of its value element.
std::map<std::string, std::pair<std::string, std::string>> readPlist(const std::string& path,
                                                                     std::string& error) {
    // Maps each key to a pair: the name of the value's element and its text.
    // `<key>speed</key><real>5</real>` becomes "speed" -> {"real", "5"}.
    std::map<std::string, std::pair<std::string, std::string>> out;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    // A failure sets `error` and returns an empty map. Success leaves `error` untouched, so the
    // caller must pass it in empty.
    if (!parsed) {
        error = parsed.description();
        return out;
    }
    // pugixml returns a null node for a missing child and allows further calls on it, so one check
    // covers both levels.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return out;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever element follows the key. This works because pugixml's default
        // parsing drops comments and text that is only white space. A key with nothing after it
        // yields an empty name and text, and a repeated key keeps its last value.
        const pugi::xml_node value = key.next_sibling();
        out[key.text().get()] = {value.name(), value.text().get()};
    }
    return out;
}

// Works in three passes: each listed key must be present and numeric, a few values must lie in the
// ranges that give the wanted look, and the texture named in the file must decode.
TEST(AssetFiles, DirtSprayDescriptionIsComplete) {
    std::string error;
    const auto values = readPlist(assetPath("dirty.plist"), error);
    ASSERT_TRUE(error.empty()) << error;
    const char* const numeric[] = {"maxParticles",
                                   "duration",
                                   "emitterType",
                                   "gravityx",
                                   "gravityy",
                                   "speed",
                                   "speedVariance",
                                   "radialAcceleration",
                                   "radialAccelVariance",
                                   "tangentialAcceleration",
                                   "tangentialAccelVariance",
                                   "angle",
                                   "angleVariance",
                                   "sourcePositionx",
                                   "sourcePositiony",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "particleLifespan",
                                   "particleLifespanVariance",
                                   "startParticleSize",
                                   "startParticleSizeVariance",
                                   "finishParticleSize",
                                   "finishParticleSizeVariance",
                                   "startColorRed",
                                   "startColorGreen",
                                   "startColorBlue",
                                   "startColorAlpha",
                                   "startColorVarianceRed",
                                   "startColorVarianceGreen",
                                   "startColorVarianceBlue",
                                   "startColorVarianceAlpha",
                                   "finishColorRed",
                                   "finishColorGreen",
                                   "finishColorBlue",
                                   "finishColorAlpha",
                                   "finishColorVarianceRed",
                                   "finishColorVarianceGreen",
                                   "finishColorVarianceBlue",
                                   "finishColorVarianceAlpha",
                                   "rotationStart",
                                   "rotationStartVariance",
                                   "rotationEnd",
                                   "rotationEndVariance",
                                   "blendFuncSource",
                                   "blendFuncDestination"};
    std::map<std::string, double> v;
    for (const char* key : numeric) {
        SCOPED_TRACE(key);
        const auto it = values.find(key);
        // Fatal, since the iterator is dereferenced on the next line.
        ASSERT_NE(it, values.end());
        EXPECT_TRUE(it->second.first == "real" || it->second.first == "integer");
        char* end = nullptr;
        v[key] = std::strtod(it->second.second.c_str(), &end);
        // The number has to reach the end of the text: "12px" stops at the p and fails. `isfinite`
        // turns away "inf" and "nan", which `strtod` accepts.
        EXPECT_TRUE(end != nullptr && *end == '\0' && std::isfinite(v[key]));
    }
    // From here on `v[...]` may be used only with keys listed in `numeric`; a misspelt one would
    // quietly be added as 0 and compared as such.
    EXPECT_EQ(v["emitterType"], 0);
    EXPECT_GT(v["maxParticles"], 0);
    // A short burst the truck restarts, not an endless stream.
    EXPECT_GT(v["duration"], 0);
    EXPECT_LT(v["duration"], 2);
    // Thrown backwards (the truck faces right) and up, then pulled down.
    EXPECT_GT(v["angle"], 90);
    EXPECT_LT(v["angle"], 180);
    EXPECT_LT(v["gravityy"], 0);
    // The truck clears the start colour, so the dirt must show in the finish colour.
    EXPECT_GT(v["finishColorAlpha"], 0.5);
    // Less blue than red keeps the finish colour on the warm, earthy side.
    EXPECT_LT(v["finishColorBlue"], v["finishColorRed"]);

    // The texture entry is text, so it is looked up in `values` rather than among the converted
    // numbers.
    const auto tex = values.find("textureFileName");
    ASSERT_NE(tex, values.end());
    EXPECT_EQ(tex->second.first, "string");
    // The name is resolved against the asset folder, like the pictures in the catalogue.
    const PngImage img = readPng(assetPath(tex->second.second));
    EXPECT_TRUE(img.ok()) << img.error;
}

}  // namespace
}  // namespace assets_test
