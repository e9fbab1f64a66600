"""Sound effects and the two looping tunes: sox makes every tone, lame encodes the mp3 files.

Tones come out of sox as raw 16-bit mono samples; the tunes are mixed here note by note so
that the tail that rings past the loop point can be folded back onto the start, which makes
the loop seamless.
"""

from __future__ import annotations

import array
import pathlib
import random
import subprocess
import tempfile
import wave

RATE = 44100
BITRATE = "64"


def sox_tone(synth: list[str], effects: list[str] = ()) -> list[float]:
    """Runs `sox -n ... synth <synth> <effects>` and returns the samples as floats in -1..1."""
    # -R seeds noise and dither the same way every run, so regenerating changes nothing.
    cmd = ["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
           "-t", "raw", "-", "synth", *synth, *effects]
    raw = subprocess.run(cmd, check=True, capture_output=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    return [s / 32768.0 for s in a]


def mix_into(dst: list[float], src: list[float], at: float, gain: float = 1.0) -> None:
    start = int(round(at * RATE))
    n = len(dst)
    for i, s in enumerate(src):
        j = start + i
        if j >= n:
            break
        dst[j] += s * gain


def normalise(buf: list[float], peak: float = 0.89) -> list[float]:
    m = max(1e-9, max(abs(s) for s in buf))
    return [s * peak / m for s in buf]


def write_mp3(buf: list[float], out: pathlib.Path, effects: list[str] = ()) -> None:
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "a.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            a = array.array("h", (max(-32767, min(32767, int(s * 32767))) for s in buf))
            w.writeframes(a.tobytes())
        src = wav
        if effects:
            src = pathlib.Path(tmp) / "b.wav"
            subprocess.run(["sox", "-R", str(wav), str(src), *effects], check=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", BITRATE, "--noreplaygain",
                        str(src), str(out)], check=True)


# Effects ------------------------------------------------------------------------------------

def fx_click() -> list[float]:
    a = sox_tone(["0.045", "square", "1500"], ["fade", "l", "0", "0.045", "0.04",
                                               "lowpass", "5000"])
    b = sox_tone(["0.02", "whitenoise"], ["fade", "l", "0", "0.02", "0.018", "highpass", "3000"])
    out = [0.0] * len(a)
    mix_into(out, a, 0, 0.5)
    mix_into(out, b, 0, 0.4)
    return normalise(out, 0.7)


def fx_beep() -> list[float]:
    """Two short honks of a two-tone horn."""
    out = [0.0] * int(0.6 * RATE)
    for at, dur in ((0.0, 0.16), (0.24, 0.3)):
        for f in (392, 494):
            t = sox_tone([str(dur), "square", str(f)],
                         ["lowpass", "2400", "fade", "q", "0.01", str(dur), "0.05"])
            mix_into(out, t, at, 0.35)
    return normalise(out, 0.8)


def fx_brake() -> list[float]:
    squeal = sox_tone(["0.7", "sine", "2400:2150", "sine", "amod", "31"],
                      ["fade", "q", "0.05", "0.7", "0.35"])
    harm = sox_tone(["0.7", "sine", "3600:3300"], ["fade", "q", "0.08", "0.7", "0.4"])
    hiss = sox_tone(["0.7", "pinknoise"], ["highpass", "1500", "fade", "t", "0.02", "0.7",
                                           "0.5"])
    out = [0.0] * len(squeal)
    mix_into(out, squeal, 0, 0.5)
    mix_into(out, harm, 0, 0.18)
    mix_into(out, hiss, 0, 0.25)
    return normalise(out, 0.75)


def _engine(duration: float, f0: float, f1: float) -> list[float]:
    sweep = f"{f0}:{f1}" if f0 != f1 else str(f0)
    body = sox_tone([str(duration), "sawtooth", sweep, "sine", "amod", "22"],
                    ["lowpass", "1100", "overdrive", "8"])
    growl = sox_tone([str(duration), "square", sweep.replace(str(f0), str(f0 / 2), 1)
                      if f0 != f1 else str(f0 / 2)], ["lowpass", "400"])
    rumble = sox_tone([str(duration), "brownnoise"], ["lowpass", "300"])
    out = [0.0] * len(body)
    mix_into(out, body, 0, 0.55)
    mix_into(out, growl, 0, 0.3)
    mix_into(out, rumble, 0, 0.35)
    return out


def fx_engine() -> list[float]:
    out = _engine(0.9, 62, 62)
    return _envelope(normalise(out, 0.7), 0.04, 0.25)


def fx_accel() -> list[float]:
    out = _engine(1.0, 70, 190)
    return _envelope(normalise(out, 0.8), 0.03, 0.3)


def fx_drop() -> list[float]:
    thud = sox_tone(["0.28", "sine", "110:38"], ["fade", "l", "0", "0.28", "0.26"])
    knock = sox_tone(["0.08", "brownnoise"], ["lowpass", "900", "fade", "l", "0", "0.08",
                                              "0.07"])
    out = [0.0] * len(thud)
    mix_into(out, thud, 0, 0.8)
    mix_into(out, knock, 0, 0.6)
    return normalise(out, 0.85)


def fx_explosion() -> list[float]:
    # A sharp crack, then a low boom that rolls away over a second and a half.
    boom = sox_tone(["1.6", "brownnoise"], ["lowpass", "600", "overdrive", "6", "fade", "t", "0",
                                            "1.6", "1.55"])
    crack = sox_tone(["0.12", "whitenoise"], ["fade", "l", "0", "0.12", "0.11"])
    low = sox_tone(["1.2", "sine", "70:28"], ["fade", "t", "0", "1.2", "1.15"])
    out = [0.0] * len(boom)
    mix_into(out, boom, 0, 0.9)
    mix_into(out, crack, 0, 0.5)
    mix_into(out, low, 0, 0.7)
    return normalise(out, 0.9)


def fx_star() -> list[float]:
    out = [0.0] * int(0.6 * RATE)
    for at, f, dur in ((0.0, 1319, 0.12), (0.08, 1976, 0.5)):
        t = sox_tone([str(dur), "sine", str(f)], ["fade", "l", "0", str(dur), str(dur * 0.9)])
        o = sox_tone([str(dur), "triangle", str(f * 2)], ["fade", "l", "0", str(dur),
                                                          str(dur * 0.8)])
        mix_into(out, t, at, 0.6)
        mix_into(out, o, at, 0.15)
    return normalise(out, 0.75)


def _envelope(buf: list[float], fade_in: float, fade_out: float) -> list[float]:
    n = len(buf)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(buf)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


# Tunes --------------------------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name: str) -> float:
    """'C4', 'F#3' -> Hz."""
    n = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + n
    return 440.0 * 2 ** ((midi - 69) / 12)


class Instruments:
    """Renders and caches one buffer per distinct note."""

    def __init__(self) -> None:
        self.cache: dict[tuple, list[float]] = {}

    def get(self, kind: str, f: float, dur: float) -> list[float]:
        key = (kind, round(f, 2), round(dur, 3))
        if key not in self.cache:
            self.cache[key] = self._render(kind, f, dur)
        return self.cache[key]

    @staticmethod
    def _render(kind: str, f: float, dur: float) -> list[float]:
        d = f"{dur:.3f}"
        if kind == "pluck":
            return sox_tone([d, "pluck", f"{f:.2f}"], ["fade", "l", "0", d, f"{dur * 0.9:.3f}"])
        if kind == "lead":
            return sox_tone([d, "square", f"{f:.2f}"],
                            ["lowpass", "2600", "fade", "q", "0.01", d, f"{dur * 0.5:.3f}"])
        if kind == "bell":
            return sox_tone([d, "sine", f"{f:.2f}"], ["fade", "l", "0", d, f"{dur * 0.95:.3f}"])
        if kind == "bass":
            return sox_tone([d, "triangle", f"{f:.2f}"],
                            ["fade", "q", "0.005", d, f"{dur * 0.4:.3f}"])
        if kind == "kick":
            return sox_tone(["0.18", "sine", "130:42"], ["fade", "l", "0", "0.18", "0.16"])
        if kind == "snare":
            return sox_tone(["0.14", "whitenoise"], ["bandpass", "2200", "1.2q", "fade", "l",
                                                     "0", "0.14", "0.13"])
        if kind == "hat":
            return sox_tone(["0.05", "whitenoise"], ["highpass", "7000", "fade", "l", "0",
                                                     "0.05", "0.045"])
        raise KeyError(kind)


CHORDS = {"C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"],
          "G": ["G", "B", "D"], "Em": ["E", "G", "B"], "D": ["D", "F#", "A"],
          "Dm": ["D", "F", "A"]}


def compose(progression: list[str], bpm: float, seed: int, lead: str, drums: str,
            bass_pattern: list[float]) -> tuple[list[tuple], float]:
    """Returns (events, loop length in seconds); an event is (time, kind, freq, dur, gain)."""
    beat = 60.0 / bpm
    rnd = random.Random(seed)
    events: list[tuple] = []
    # Two melodic phrases of four bars, played A A B A over the progression.
    phrases = []
    for _ in range(2):
        phrase = []
        for bar in range(4):
            steps = []
            t = 0.0
            while t < 4:
                d = rnd.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if t < 3 else 4 - t
                d = min(d, 4 - t)
                steps.append((t, d, rnd.randrange(3), rnd.choice([4, 5, 5])))
                t += d
            phrase.append(steps)
        phrases.append(phrase)
    form = [0, 0, 1, 0]
    bars = len(form) * 4
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        tones = CHORDS[chord]
        t0 = bar * 4 * beat
        phrase = phrases[form[bar // 4]]
        for t, d, idx, octave in phrase[bar % 4]:
            name = tones[idx] + str(octave)
            events.append((t0 + t * beat, lead, freq(name), d * beat * 0.95, 0.22))
        for i, b in enumerate(bass_pattern):
            note = tones[0] if i % 2 == 0 else tones[2]
            events.append((t0 + b * beat, "bass", freq(note + "2"), beat * 0.9, 0.45))
        for k in range(4):
            events.append((t0 + k * beat, "pluck", freq(tones[k % 3] + "3"), beat * 1.5, 0.18))
        if drums == "full":
            for k in range(4):
                events.append((t0 + k * beat, "kick" if k % 2 == 0 else "snare", 0, 0, 0.45))
                events.append((t0 + (k + 0.5) * beat, "hat", 0, 0, 0.15))
        else:
            events.append((t0, "kick", 0, 0, 0.35))
            events.append((t0 + 2 * beat, "kick", 0, 0, 0.25))
            for k in range(8):
                events.append((t0 + k * 0.5 * beat, "hat", 0, 0, 0.08))
    return events, bars * 4 * beat


def render_loop(events: list[tuple], length: float) -> list[float]:
    inst = Instruments()
    n = int(round(length * RATE))
    tail = 2 * RATE
    buf = [0.0] * (n + tail)
    for at, kind, f, dur, gain in events:
        mix_into(buf, inst.get(kind, f, dur), at, gain)
    # Whatever rings past the loop point belongs at the start of the next pass.
    for i in range(tail):
        buf[i] += buf[n + i]
    return normalise(buf[:n], 0.8)


def tune_menu() -> list[float]:
    ev, length = compose(["C", "Am", "F", "G"], 100, seed=5, lead="bell", drums="soft",
                         bass_pattern=[0, 2])
    return render_loop(ev, length)


def tune_game() -> list[float]:
    ev, length = compose(["G", "Em", "C", "D"], 132, seed=9, lead="lead", drums="full",
                         bass_pattern=[0, 1, 2, 3])
    # A second pass with another lead keeps the in-game loop from feeling short.
    ev2, _ = compose(["G", "Em", "C", "D"], 132, seed=21, lead="pluck", drums="full",
                     bass_pattern=[0, 1, 2, 3])
    ev += [(t + length, *rest) for t, *rest in ev2]
    return render_loop(ev, 2 * length)


EFFECTS = {
    "accel.mp3": fx_accel, "beep.mp3": fx_beep, "brake.mp3": fx_brake, "click.mp3": fx_click,
    "drop.mp3": fx_drop, "engine.mp3": fx_engine, "expose.mp3": fx_explosion,
    "star.mp3": fx_star,
}
TUNES = {"menubgaudio.mp3": tune_menu, "bgaudio.mp3": tune_game}


def write(assets: pathlib.Path, match: str | None = None) -> None:
    for name, make in {**EFFECTS, **TUNES}.items():
        if match and match not in name:
            continue
        write_mp3(make(), assets / name)
        print(f"sound: {name} {(assets / name).stat().st_size} bytes")

