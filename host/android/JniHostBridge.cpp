/*
 * Passes banner and link calls on to Java: each method makes one static void call through
 * jniHelper, and openURL hands over its string.
 */
#include "host/android/JniHostBridge.h"

#include "host/android/JniHelper.h"

void JniHostBridge::hideAD() {
    jniHelper::callStaticVoidMethod(javaHost::activityClass, "hideAD", "()V");
}

void JniHostBridge::showAD() {
    jniHelper::callStaticVoidMethod(javaHost::activityClass, "showAD", "()V");
}

void JniHostBridge::openURL(const char* url) {
    jniHelper::callStaticVoidMethod(javaHost::engineActivityClass, "openURL",
                                    "(Ljava/lang/String;)V", {url});
}
