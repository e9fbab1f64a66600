/*
 * Turns each music and effects request into one static call on the Java sound class, keeping no
 * state of its own. The success flag that callStaticVoidMethod returns is dropped, so a missing
 * class, or a path Java can't take as text, costs the sound and nothing else.
 */
#include "host/android/JniAudioBackend.h"

#include "host/android/JniHelper.h"

void JniAudioBackend::playMusic(const std::string& path, bool loop) {
    // The signature must list the same kinds in the same order as the braces: String for the text,
    // Z for the boolean.
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "playMusic", "(Ljava/lang/String;Z)V",
                                    {path.c_str(), loop});
}

void JniAudioBackend::stopMusic() {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "stopMusic", "()V");
}

void JniAudioBackend::pauseMusic() {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "pauseMusic", "()V");
}

void JniAudioBackend::resumeMusic() {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "resumeMusic", "()V");
}

void JniAudioBackend::playEffect(const std::string& path, bool loop) {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "playEffect", "(Ljava/lang/String;Z)V",
                                    {path.c_str(), loop});
}

void JniAudioBackend::preloadEffect(const std::string& path) {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "preloadEffect", "(Ljava/lang/String;)V",
                                    {path.c_str()});
}

void JniAudioBackend::setMusicVolume(float volume) {
    // The value has to stay a float: a double would fit the bool and float constructors of
    // JavaArgument equally and not compile.
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "setMusicVolume", "(F)V", {volume});
}

void JniAudioBackend::setEffectsVolume(float volume) {
    jniHelper::callStaticVoidMethod(javaHost::soundClass, "setEffectsVolume", "(F)V", {volume});
}
