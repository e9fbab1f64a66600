#pragma once

#include <jni.h>

#include <initializer_list>

/// The game's way to the Java VM: `JNI_OnLoad` stores the VM here and the calls into the host
/// go through it.
namespace jniHelper {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

/// The JNI environment of this thread, attaching the thread to the VM when it is not yet;
/// null without a VM.
JNIEnv* environment();

/// True when `text` can be handed to the VM as it is: well-formed UTF-8 of characters up to
/// U+FFFF (JNI takes modified UTF-8, and a checking VM aborts on anything else).
bool fitsJavaString(const char* text);

/// One argument of a call into Java: a UTF-8 text (passed as a new Java string), a boolean or
/// a float, in the order the method's signature lists them.
struct JavaArgument {
    enum class Kind { text, boolean, number };
    JavaArgument(const char* value) : kind(Kind::text), text(value ? value : "") {}
    JavaArgument(bool value) : kind(Kind::boolean), flag(value) {}
    JavaArgument(float value) : kind(Kind::number), number(value) {}

    Kind kind;
    const char* text = nullptr;
    bool flag = false;
    float number = 0;
};

/// Calls the static void method `method` with `signature` of class `className` ("a/b/C"),
/// passing `arguments`. When the class or the method cannot be found, or a string cannot be
/// made, clears the pending exception and returns false without calling. An exception the
/// method throws is logged and cleared, so it never reaches the frame loop.
bool callStaticVoidMethod(const char* className, const char* method, const char* signature,
                          std::initializer_list<JavaArgument> arguments = {});

}  // namespace jniHelper
