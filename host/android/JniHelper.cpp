#include "host/android/JniHelper.h"

#include "engine/Log.h"

namespace jniHelper {
namespace {

JavaVM* storedVM = nullptr;

}  // namespace

void setJavaVM(JavaVM* vm) {
    storedVM = vm;
}

JavaVM* javaVM() {
    return storedVM;
}

JNIEnv* environment() {
    if (!storedVM)
        return nullptr;
    void* env = nullptr;
    jint status = storedVM->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (storedVM->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            engine::log("jni: can not attach this thread to the VM");
            return nullptr;
        }
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool callStaticVoidMethod(const char* className, const char* method, const char* signature,
                          const char* stringArgument) {
    JNIEnv* env = environment();
    if (!env)
        return false;
    jclass type = env->FindClass(className);
    if (!type) {
        env->ExceptionClear();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(type, method, signature);
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(type);
        return false;
    }
    if (stringArgument) {
        jstring text = env->NewStringUTF(stringArgument);
        if (!text) {
            env->ExceptionClear();
            env->DeleteLocalRef(type);
            return false;
        }
        env->CallStaticVoidMethod(type, id, text);
        env->DeleteLocalRef(text);
    } else {
        env->CallStaticVoidMethod(type, id);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log("jni: %s.%s threw", className, method);
    }
    env->DeleteLocalRef(type);
    return true;
}

}  // namespace jniHelper
