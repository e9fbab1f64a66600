package com.quillmoor.morvalen;

import com.quillmoor.morvalen.test.HostCalls;

/** Stands in for the app's activity: records the banner calls the library makes. */
public final class morvalen {
    private morvalen() {}

    public static void hideAD() {
        HostCalls.record("hideAD");
    }

    public static void showAD() {
        HostCalls.record("showAD");
    }
}
