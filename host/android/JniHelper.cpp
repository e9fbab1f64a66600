/*
 * Carries calls from the game into static Java methods found by name. setJavaVM has to run first;
 * each call then fetches the environment of its own thread, looks up class and method, converts
 * the arguments, calls, and leaves neither a pending exception nor a local reference behind.
 */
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
    // A thread the VM does not know yet is attached here; any other failure gives null.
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

// Decodes each character and checks its value as well as its byte pattern: C3 A9 gives 3 << 6 |
// 0x29 = 0xE9, which passes.
bool fitsJavaString(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char lead = *p;
        int trailing = 0;
        unsigned long code = 0;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            trailing = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            trailing = 2;
            code = lead & 0x0F;
        } else {
            return false;  // a stray continuation byte, or a character beyond U+FFFF
        }
        for (int i = 1; i <= trailing; ++i) {
            // The closing zero fails this test too, so a sequence cut short never leads to a read
            // past the end.
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        const unsigned long smallest = trailing == 1 ? 0x80 : 0x800;
        // C0 80 decodes to 0, below 0x80, and is refused; so is ED A0 80, which gives 0xD800.
        if (code < smallest || (code >= 0xD800 && code <= 0xDFFF))
            return false;  // overlong, or half of a surrogate pair
        p += trailing + 1;
    }
    return true;
}

bool callStaticVoidMethod(const char* className, const char* method, const char* signature,
                          std::initializer_list<JavaArgument> arguments) {
    JNIEnv* env = environment();
    if (!env)
        return false;
    jclass type = env->FindClass(className);
    if (!type) {
        // The failed lookup leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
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
    // With more than four arguments this starts false, so the loop stops before writing past the
    // arrays.
    bool made = arguments.size() <= maxArguments;
    std::size_t i = 0;
    for (const JavaArgument& argument : arguments) {
        if (!made)
            break;
        switch (argument.kind) {
            case JavaArgument::Kind::text:
                if (!fitsJavaString(argument.text)) {
                    engine::log("jni: %s.%s not called: its text is not UTF-8 Java can take",
                                className, method);
                    made = false;
                    // Leaves only the switch; the test of made at the top of the next round ends
                    // the loop.
                    break;
                }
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
        // A throwing method still counts as called, so the result stays true.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            engine::log("jni: %s.%s threw", className, method);
        }
    } else {
        env->ExceptionClear();
    }
    // Local references otherwise last until control returns to Java, and would pile up over many
    // calls; slots never filled are null.
    for (jstring text : strings) {
        if (text)
            env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(type);
    return made;
}

}  // namespace jniHelper
