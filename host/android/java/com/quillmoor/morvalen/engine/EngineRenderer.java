package com.quillmoor.morvalen.engine;

/**
 * The natives of libmorvalen_jni that the host's renderer calls, all on its rendering thread.
 * Touch positions are surface pixels with the origin at the top left.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /**
     * The folder the app copied or unpacked its assets to; called before the first nativeInit.
     * Without it the library looks in the working folder. Sounds still reach EngineSound by
     * their names below this folder ("menubgaudio.mp3").
     */
    public static native void nativeSetAssetPath(String path);
    /** The drawing surface was created (again): its size in pixels. */
    public static native void nativeInit(int width, int height);
    /** One frame of 1/60 s. */
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    /** One accelerometer sample in g. */
    public static native void nativeAccelerometer(float x, float y, float z);
    public static native void nativeBackKey();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** True once the game has asked to close. */
    public static native boolean nativeHasEnded();
}
