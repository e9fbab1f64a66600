package com.quillmoor.morvalen.engine;

import com.quillmoor.morvalen.test.HostCalls;

/** Stands in for the engine's activity: records the links the library asks it to open. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void openURL(String url) {
        HostCalls.record("openURL " + url);
    }
}
