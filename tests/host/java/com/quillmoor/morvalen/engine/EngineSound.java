package com.quillmoor.morvalen.engine;

import com.quillmoor.morvalen.test.HostCalls;

/**
 * Stands in for the engine's sound player: records what the library asks it to play, by the
 * name it is given, which a phone's player opens from the app's assets.
 */
public final class EngineSound {
    private EngineSound() {}

    public static void playMusic(String path, boolean loop) {
        HostCalls.sound("music " + path + (loop ? " loop" : ""));
    }

    public static void stopMusic() {
        HostCalls.sound("stopMusic");
    }

    public static void pauseMusic() {
        HostCalls.sound("pauseMusic");
    }

    public static void resumeMusic() {
        HostCalls.sound("resumeMusic");
    }

    public static void playEffect(String path, boolean loop) {
        HostCalls.sound("effect " + path + (loop ? " loop" : ""));
    }

    public static void preloadEffect(String path) {
        HostCalls.sound("preload " + path);
    }

    public static void setMusicVolume(float volume) {
        HostCalls.sound("musicVolume " + volume);
    }

    public static void setEffectsVolume(float volume) {
        HostCalls.sound("effectsVolume " + volume);
    }
}
