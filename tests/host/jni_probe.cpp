// Natives of the Java test's probe: they call the functions of libmorvalen_jni the game uses,
// so the test reaches openURLJNI and showADJNI without depending on a screen's layout.

#include <jni.h>

#include "data/HostBridge.h"
#include "host/android/JniHelper.h"
#include "host/android/JniHostBridge.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_test_JniProbe_nativeOpenURL(JNIEnv* env, jclass,
                                                                               jstring url) {
    const char* text = env->GetStringUTFChars(url, nullptr);
    if (!text)
        return;
    openURLJNI(text);
    env->ReleaseStringUTFChars(url, text);
}

JNIEXPORT void JNICALL Java_com_quillmoor_morvalen_test_JniProbe_nativeShowAD(JNIEnv*, jclass) {
    showADJNI();
}

JNIEXPORT jboolean JNICALL Java_com_quillmoor_morvalen_test_JniProbe_nativeCallMissing(JNIEnv*,
                                                                                       jclass) {
    const bool missingClass =
        jniHelper::callStaticVoidMethod("com/quillmoor/morvalen/NoSuchActivity", "hideAD", "()V");
    const bool missingMethod =
        jniHelper::callStaticVoidMethod(javaHost::activityClass, "noSuchMethod", "()V");
    return missingClass || missingMethod ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
