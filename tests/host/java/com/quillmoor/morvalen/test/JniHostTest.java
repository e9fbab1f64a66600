package com.quillmoor.morvalen.test;

import com.quillmoor.morvalen.engine.EngineRenderer;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * A small Java host: loads the library as an Android activity would, starts it on a phone-sized
 * surface, renders frames and checks which calls reach the Java side, and when.
 * Arguments: the path of libmorvalen_jni, of the probe library and of the asset folder, which
 * the test copies to a folder of its own, as a phone app unpacks its assets.
 */
public final class JniHostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what + "; calls so far: " + HostCalls.calls);
            failures++;
        }
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; i++) {
            EngineRenderer.nativeRender();
            HostCalls.frame++;
        }
    }

    private static Path copyAssets(Path from) throws IOException {
        Path to = Files.createTempDirectory("morvalen-phone-assets");
        try (DirectoryStream<Path> files = Files.newDirectoryStream(from)) {
            for (Path file : files) {
                if (Files.isRegularFile(file))
                    Files.copy(file, to.resolve(file.getFileName()));
            }
        }
        return to;
    }

    private static void remove(Path folder) throws IOException {
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator)
                Files.delete(path);
        }
    }

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        System.load(args[1]);
        Path assets = copyAssets(Paths.get(args[2]));

        EngineRenderer.nativeSetAssetPath(assets.toString());
        EngineRenderer.nativeInit(1136, 640);
        render(179);
        check(HostCalls.calls.isEmpty(), "nothing is called during the splash");
        render(2);
        // The splash's three seconds end in frame 180, which builds the main menu.
        check(HostCalls.calls.equals(List.of("hideAD @179")), "the main menu hides the banner");
        check(HostCalls.sounds.contains("preload click.mp3 @179")
                        && HostCalls.sounds.stream().noneMatch(s -> s.startsWith("effect ")),
                "the game manager preloads the effects silently as the menu comes: "
                        + HostCalls.sounds);
        check(HostCalls.sounds.contains("music menubgaudio.mp3 loop @179"),
                "the main menu's tune loops on the phone's player, found in " + assets);
        for (String sound : HostCalls.sounds)
            check(!sound.contains("/"), "sounds go by their bare names: " + sound);

        HostCalls.calls.clear();
        String url = "https://links.example/more?id=7&name=\u5173\u5361";
        JniProbe.nativeOpenURL(url);
        JniProbe.nativeShowAD();
        check(HostCalls.calls.equals(List.of("openURL " + url + " @181", "showAD @181")),
                "openURL gets the link as a Java string, showAD arrives");

        HostCalls.calls.clear();
        check(!JniProbe.nativeCallMissing(), "a missing class or method is not called");

        // Background and back; a re-created surface keeps the game going.
        HostCalls.sounds.clear();
        EngineRenderer.nativeOnPause();
        render(60);
        EngineRenderer.nativeOnResume();
        check(HostCalls.sounds.equals(List.of("pauseMusic @181", "resumeMusic @241")),
                "the tune pauses in the background and resumes: " + HostCalls.sounds);
        EngineRenderer.nativeInit(1136, 640);
        EngineRenderer.nativeTouchesBegin(0, 10, 10);
        EngineRenderer.nativeTouchesEnd(0, 10, 10);
        EngineRenderer.nativeAccelerometer(0.1f, 0, 0);
        render(60);
        check(!EngineRenderer.nativeHasEnded(), "the game runs on");
        check(HostCalls.calls.isEmpty(), "no further host calls");

        remove(assets);
        if (failures == 0)
            System.out.println("JNI host test passed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
