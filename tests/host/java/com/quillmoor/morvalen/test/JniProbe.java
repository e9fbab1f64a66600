package com.quillmoor.morvalen.test;

/** Natives of the test's probe library, which calls into libmorvalen_jni's own functions. */
public final class JniProbe {
    private JniProbe() {}

    /** openURLJNI(url) as the game calls it. */
    public static native void nativeOpenURL(String url);
    /** showADJNI() as the game calls it. */
    public static native void nativeShowAD();
    /** Calls a missing class and a missing method; true if either was called. */
    public static native boolean nativeCallMissing();
}
