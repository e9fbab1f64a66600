// The JNI natives as a phone's GLSurfaceView calls them: an OpenGL ES 1.1 context is current at
// nativeInit, and a surface made again comes with a new context that nobody else announces.

#include <gtest/gtest.h>

#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "host/android/JniHelper.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                    jint, jint);
JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeRender(JNIEnv*,
                                                                                      jclass);
}

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 320;

void nativeInit() {
    Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeInit(nullptr, nullptr, kWidth, kHeight);
}

void render(int frames) {
    for (int i = 0; i < frames; ++i)
        Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeRender(nullptr, nullptr);
}

/// A 16 × 16 magenta picture of no cache's, as a label's is: only the renderer's contextLost
/// tells it that its GPU copy went with the old context.
engine::Texture2D* loosePicture() {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 16 * 16; ++i)
        rgba.insert(rgba.end(), {255, 0, 255, 255});
    return engine::Texture2D::createWithPixels(std::move(rgba), 16, 16, "loose");
}

int magentaPixels(const std::vector<unsigned char>& rgba) {
    int count = 0;
    for (size_t i = 0; i + 2 < rgba.size(); i += 4)
        count += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
    return count;
}

TEST(JniSurfaceTest, DrawsWithGLES1AndAgainOnANewSurface) {
    std::unique_ptr<engine::OffscreenGLContext> context = engine::OffscreenGLContext::create(
        kWidth, kHeight, engine::OffscreenGLContext::Api::openGLES1);
    if (!context)
        GTEST_SKIP() << "no OpenGL ES 1.1 context on this machine: the GL path was not checked";
    const std::string shot = MORVALEN_TEST_SHOT;

    // This test's host never names an asset folder: one line says so, once.
    const std::string noFolder =
        "jni: no asset folder set (nativeSetAssetPath); looking in the working folder";
    nativeInit();
    EXPECT_TRUE(engine::logContains(noFolder));
    engine::Director* director = engine::Director::sharedDirector();
    engine::Renderer* renderer = director->getRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(dynamic_cast<engine::NullRenderer*>(renderer), nullptr) << "a GL renderer draws";
    render(1);
    ASSERT_NE(director->getRunningScene(), nullptr);
    engine::Texture2D* loose = loosePicture();
    engine::Sprite* mark = engine::Sprite::createWithTexture(loose);
    mark->setPosition(40, 40);
    director->getRunningScene()->addChild(mark, 100);

    render(59);  // one second into the splash, which stands still
    const std::vector<unsigned char> before = capturedFrame(*renderer, shot, kWidth, kHeight);
    ASSERT_FALSE(before.empty());
    EXPECT_GT(magentaPixels(before), 0) << "the picture is drawn over the splash";
    EXPECT_FALSE(loose->needsUpload());

    ASSERT_TRUE(context->recreate(nullptr));
    nativeInit();
    EXPECT_EQ(director->getRenderer(), renderer) << "the renderer stays, its context is new";
    EXPECT_TRUE(loose->needsUpload()) << "the natives told the renderer its context is gone";
    render(1);
    const std::vector<unsigned char> after = capturedFrame(*renderer, shot, kWidth, kHeight);
    EXPECT_TRUE(before == after) << "the new surface shows the same splash and picture";
    EXPECT_EQ(std::count(engine::logLines().begin(), engine::logLines().end(), noFolder), 1);
    std::remove(shot.c_str());
}

// Text from outside (an edited settings file's link) must never reach the VM malformed: a
// checking VM aborts the app on it.
TEST(JniTextTest, OnlyWellFormedUtf8UpToUFFFFGoesToJava) {
    const struct {
        const char* text;
        bool fits;
    } cases[] = {
        {"https://links.example/more?id=7", true},
        {"\xe5\x85\xb3\xe5\x8d\xa1", true},  // 关卡
        {"caf\xc3\xa9", true},
        {"", true},
        {"\xff", false},              // no such lead byte
        {"\x80z", false},             // a continuation byte alone
        {"\xe5\x85", false},          // cut short
        {"\xc0\xaf", false},          // overlong '/'
        {"\xed\xa0\x80", false},      // a surrogate half
        {"\xf0\x9f\x9a\x9a", false},  // U+1F69A, beyond U+FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(jniHelper::fitsJavaString(c.text), c.fits) << c.text;
}

}  // namespace
