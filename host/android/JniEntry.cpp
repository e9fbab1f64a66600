// The natives of the Java host: the library-load entry and the static natives of its renderer
// class com.quillmoor.morvalen.engine.EngineRenderer, all called on the host's rendering
// thread. Touch positions are surface pixels, origin top-left. The host's GLSurfaceView makes
// an OpenGL ES 1.1 context current before it calls nativeInit, and makes a new one (all GPU
// objects gone) whenever the surface is created again.

#include <EGL/egl.h>
#include <jni.h>

#include <memory>

#include "app/LanguageSetting.h"
#include "app/SurfaceEntry.h"
#include "data/HostBridge.h"
#include "data/ReplayEvents.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRendererFactory.h"
#include "engine/KeptRecords.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "host/android/JniAudioBackend.h"
#include "host/android/JniHelper.h"
#include "host/android/JniHostBridge.h"

namespace {

constexpr double frameSeconds = 1.0 / 60;

/// Without a GL context (a test host) frames are counted, not drawn.
engine::NullRenderer& nullRenderer() {
    static engine::NullRenderer renderer;
    return renderer;
}

/// Whether the Java host has named the asset folder before the first surface.
bool assetPathSet = false;
bool assetPathChecked = false;

/// Made at the first surface with a context and never deleted: it would delete its
/// textures in whatever context is current when the process ends.
engine::Renderer* glesRenderer = nullptr;

/// Gives the director its renderer for the surface just created: the ES 1.1 one while a
/// context is current, else the null one.
void prepareRenderer() {
    engine::Director* director = engine::Director::sharedDirector();
    if (glesRenderer) {
        // A later surface comes with a new context; surfaceInit then uploads again.
        glesRenderer->contextLost();
        return;
    }
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        glesRenderer = engine::createGLES1Renderer().release();
        director->setRenderer(glesRenderer);
        return;
    }
    if (!director->getRenderer()) {
        engine::log("jni: no GL context current at nativeInit, so frames are not drawn");
        director->setRenderer(&nullRenderer());
    }
}

using TouchHandler = void (engine::Director::*)(int, const int[], const float[], const float[]);

/// One finger's event, as the director takes a set of them.
void deliverTouch(TouchHandler handler, int id, float x, float y) {
    (engine::Director::sharedDirector()->*handler)(1, &id, &x, &y);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jniHelper::setJavaVM(vm);
    setHostBridgeBackend(std::make_unique<JniHostBridge>());
    engine::AudioEngine::shared().setBackend(std::make_unique<JniAudioBackend>());
    // The phone writes no report: keeping log lines and calls would only cost memory.
    engine::setRecordsKept(false);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeSetAssetPath(
    JNIEnv* env, jclass, jstring path) {
    const char* text = path ? env->GetStringUTFChars(path, nullptr) : nullptr;
    if (!text || text[0] == '\0') {
        engine::log("jni: nativeSetAssetPath without a folder; ignored");
    } else {
        engine::FileUtils::shared().setAssetDirectory(text);
        assetPathSet = true;
    }
    if (text)
        env->ReleaseStringUTFChars(path, text);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                    jint width,
                                                                                    jint height) {
    if (!assetPathChecked)
        setLanguage(languageSetting());
    if (!assetPathChecked && !assetPathSet) {
        // The library knows no folder of its own: the phone app unpacks its assets somewhere.
        engine::log("jni: no asset folder set (nativeSetAssetPath); looking in the working folder");
    }
    assetPathChecked = true;
    prepareRenderer();
    surfaceInit(width, height);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeRender(JNIEnv*,
                                                                                      jclass) {
    engine::Director::sharedDirector()->mainLoop(frameSeconds);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    deliverTouch(&engine::Director::handleTouchesBegin, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    deliverTouch(&engine::Director::handleTouchesMove, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    deliverTouch(&engine::Director::handleTouchesEnd, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeAccelerometer(
    JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) {
    engine::Acceleration sample;
    sample.x = tiltWithinReach(x);
    sample.y = tiltWithinReach(y);
    sample.z = tiltWithinReach(z);
    engine::Director::sharedDirector()->handleAcceleration(sample);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeBackKey(JNIEnv*,
                                                                                       jclass) {
    engine::Director::sharedDirector()->handleBackKey();
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeOnPause(JNIEnv*,
                                                                                       jclass) {
    if (engine::Application* application = engine::Application::sharedApplication())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeOnResume(JNIEnv*,
                                                                                        jclass) {
    if (engine::Application* application = engine::Application::sharedApplication())
        application->applicationWillEnterForeground();
}

JNIEXPORT jboolean JNICALL
Java_com_quillmoor_morvalen_engine_EngineRenderer_nativeHasEnded(JNIEnv*, jclass) {
    return engine::Director::sharedDirector()->hasEnded() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
