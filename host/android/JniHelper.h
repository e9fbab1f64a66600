#pragma once

#include <jni.h>

/// The game's way to the Java VM: `JNI_OnLoad` stores the VM here and the calls into the host
/// go through it.
namespace jniHelper {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

/// The JNI environment of this thread, attaching the thread to the VM when it is not yet;
/// null without a VM.
JNIEnv* environment();

/// Calls the static void method `method` with `signature` of class `className` ("a/b/C"),
/// passing `stringArgument` (UTF-8) as a new Java string when not null. When the class or the
/// method cannot be found, clears the pending exception and returns false without calling.
/// An exception the method throws is logged and cleared, so it never reaches the frame loop.
bool callStaticVoidMethod(const char* className, const char* method, const char* signature,
                          const char* stringArgument = nullptr);

}  // namespace jniHelper
