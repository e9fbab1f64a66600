package com.quillmoor.morvalen.engine;

import com.quillmoor.morvalen.test.HostCalls;

/** Stands in for the engine's sound player: records what the library asks it to play. */
public final class EngineSound {
    private EngineSound() {}

    private static String name(String path) {
        return path.substring(path.lastIndexOf('/') + 1);
    }

    public static void playMusic(String path, boolean loop) {
        HostCalls.sound("music " + name(path) + (loop ? " loop" : ""));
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
        HostCalls.sound("effect " + name(path) + (loop ? " loop" : ""));
    }

    public static void preloadEffect(String path) {
        HostCalls.sound("preload " + name(path));
    }

    public static void setMusicVolume(float volume) {
        HostCalls.sound("musicVolume " + volume);
    }

    public static void setEffectsVolume(float volume) {
        HostCalls.sound("effectsVolume " + volume);
    }
}
