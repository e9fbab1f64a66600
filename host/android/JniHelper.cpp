#include "host/android/JniHelper.h"

#include <cstddef>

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
                          std::initializer_list<JavaArgument> arguments) {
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
    // Every call into Java takes a handful of arguments at most.
    constexpr std::size_t maxArguments = 4;
    jvalue values[maxArguments] = {};
    jstring strings[maxArguments] = {};
    bool made = arguments.size() <= maxArguments;
    std::size_t i = 0;
    for (const JavaArgument& argument : arguments) {
        if (!made)
            break;
        switch (argument.kind) {
            case JavaArgument::Kind::text:
                strings[i] = env->NewStringUTF(argument.text);
                made = strings[i] != nullptr;
                values[i].l = strings[i];
                break;
            case JavaArgument::Kind::boolean:
                values[i].z = argument.flag ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaArgument::Kind::number:
                values[i].f = argument.number;
                break;
        }
        ++i;
    }
    if (made) {
        env->CallStaticVoidMethodA(type, id, values);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            engine::log("jni: %s.%s threw", className, method);
        }
    } else {
        env->ExceptionClear();
    }
    for (jstring text : strings) {
        if (text)
            env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(type);
    return made;
}

}  // namespace jniHelper
