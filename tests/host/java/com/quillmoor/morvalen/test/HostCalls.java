package com.quillmoor.morvalen.test;

import java.util.ArrayList;
import java.util.List;

/** The calls the library made into the Java host, each with the frame it came in. */
public final class HostCalls {
    private HostCalls() {}

    /** Frames the test has rendered so far. */
    public static int frame = 0;
    public static final List<String> calls = new ArrayList<>();
    /** What reached the sound player, apart from the banner and link calls. */
    public static final List<String> sounds = new ArrayList<>();

    public static void record(String call) {
        calls.add(call + " @" + frame);
    }

    public static void sound(String call) {
        sounds.add(call + " @" + frame);
    }
}
