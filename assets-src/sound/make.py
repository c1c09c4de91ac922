"""The game's 24 sound effects, each a short recipe for the synthesiser in synth.py.

Kitchen working sounds (sizzle, frying, brewing, pouring) last about one batch and fade out;
typewriter.mp3 is a seamless loop; the rest are short cues. Peaks sit a little under full
scale, quieter for the background-like kitchen noises, so the cues stay on top.
"""

import argparse
import pathlib
import sys
import zlib

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import synth as s  # noqa: E402

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """Note name to frequency: "A4" is 440 Hz, "C#5", "Bb3"."""
    semis = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def click(rng):
    d = 0.07
    body = s.osc(s.sweep(1600, 700, d), d) * s.decay(d, 0.012, 0.0005)
    tick = s.shape_spectrum(s.noise(d, rng), 2000, 9000) * s.decay(d, 0.003, 0.0002)
    return s.finish(body + 0.5 * s.normalise(tick), -2.0, 0.0015, 0.01)


def select_item(rng):
    d = 0.22
    out = s.silence(d)
    for at, f0, f1 in ((0.0, 520, 900), (0.06, 780, 1400)):
        n = 0.12
        blip = s.osc(s.sweep(f0, f1, n), n, "sine") * s.decay(n, 0.045, 0.002)
        blip += 0.25 * s.osc(s.sweep(f0 * 2, f1 * 2, n), n) * s.decay(n, 0.02, 0.002)
        s.place(out, blip, at)
    return s.finish(out, -2.0)


def move(rng):
    d = 0.32
    t = s.timeline(d)
    cutoff = 500 + 2500 * np.sin(np.pi * t / d) ** 2
    air = s.svf(s.noise(d, rng), cutoff, q=1.8, mode="band")
    env = np.sin(np.pi * t / d) ** 1.5
    return s.finish(air * env, -4.0)


def gold(rng):
    d = 0.7
    out = s.silence(d)
    s.place(out, s.bell(hz("B6"), 0.6, 0.09, ratio=2.76, index=1.2), 0.0, 0.7)
    s.place(out, s.bell(hz("E7"), 0.62, 0.22, ratio=2.76, index=1.2), 0.075)
    return s.finish(out, -1.5)


def purchase(rng):
    d = 1.1
    out = s.silence(d)
    # The drawer's mechanical clack, then the bell, then coins settling.
    clack = s.shape_spectrum(s.noise(0.06, rng), 300, 4000) * s.decay(0.06, 0.01, 0.0005)
    s.place(out, clack, 0.0, 0.8)
    s.place(out, s.thump(0.12, 180, 90, 0.03), 0.0, 0.5)
    s.place(out, s.bell(hz("E7"), 0.9, 0.28, ratio=2.41, index=2.2), 0.07, 0.8)
    s.place(out, s.bell(hz("B7"), 0.8, 0.2, ratio=2.41, index=1.5), 0.075, 0.35)
    for k in range(6):
        at = 0.2 + 0.07 * k + rng.uniform(0, 0.03)
        f = rng.uniform(3500, 5200)
        s.place(out, s.metal([f, f * 1.47, f * 2.09], 0.15, 0.03, rng), at, 0.25 * (1 - k / 7))
    return s.finish(out, -1.0)


def num(rng):
    d = 0.06
    tone = s.osc(1760, d, "tri") * s.decay(d, 0.012, 0.0005)
    tone += 0.3 * s.osc(3520, d) * s.decay(d, 0.006, 0.0005)
    return s.finish(tone, -4.0, 0.0015, 0.01)


def hand_snap(rng):
    d = 0.16
    crack = s.shape_spectrum(s.noise(d, rng), 1500, 7000) * s.decay(d, 0.008, 0.0003)
    ring = s.osc(2300, d) * s.decay(d, 0.02, 0.0003)
    return s.finish(crack + 0.35 * ring, -1.5, 0.0015, 0.02)


def door_close(rng):
    d = 0.7
    out = s.silence(d)
    s.place(out, s.thump(0.5, 95, 45, 0.09), 0.0)
    body = s.shape_spectrum(s.noise(0.3, rng), 60, 700) * s.decay(0.3, 0.04, 0.001)
    s.place(out, s.normalise(body), 0.0, 0.6)
    latch = s.metal([1850, 2900, 4100], 0.2, 0.03, rng)
    s.place(out, latch, 0.045, 0.35)
    return s.finish(out, -1.0, 0.001, 0.05)


def dustbin(rng):
    d = 0.8
    out = s.silence(d)
    s.place(out, s.metal([410, 1135, 1870, 2610, 3420], 0.7, 0.16, rng), 0.0, 0.7)
    s.place(out, s.thump(0.3, 130, 60, 0.05), 0.0, 0.8)
    # Rubbish sliding in: a short dark rustle.
    rustle = s.shape_spectrum(s.noise(0.25, rng), 400, 3000) * s.adsr(0.25, 0.02, 0.05, 0.6, 0.15)
    s.place(out, s.normalise(rustle), 0.05, 0.35)
    s.place(out, s.metal([520, 1390, 2240], 0.4, 0.08, rng), 0.21, 0.35)
    return s.finish(out, -1.0, 0.001, 0.05)


def shutter(rng, going_up):
    """A roll-up shutter: a rattle of slats over one second, then the stop."""
    d = 1.35
    out = s.silence(d)
    travel = 1.0
    n_slats = 26
    for k in range(n_slats):
        x = k / (n_slats - 1)
        # The shutter speeds up as it goes (up: motor; down: gravity).
        at = travel * (x ** 0.8 if going_up else x ** 1.25)
        f = (700 if going_up else 900) * (1.0 + (0.35 if going_up else -0.3) * x)
        slat = s.metal([f, f * 1.9, f * 3.1], 0.09, 0.018, rng)
        s.place(slat, s.shape_spectrum(s.noise(0.05, rng), 300, 3500) * s.decay(0.05, 0.006), 0, 0.6)
        s.place(out, slat, at + rng.uniform(0, 0.008), 0.45 + 0.2 * rng.uniform())
    rumble = s.shape_spectrum(s.noise(travel, rng), 40, 260) * np.sin(
        np.pi * s.timeline(travel) / travel) ** 0.5
    s.place(out, s.normalise(rumble), 0.0, 0.5)
    stop = s.thump(0.3, 110 if going_up else 80, 50, 0.07) + 0.5 * s.metal([600, 1450, 2380], 0.3, 0.06, rng)
    s.place(out, stop, travel + 0.02, 1.0 if going_up else 1.3)
    return s.finish(out, -1.0, 0.01, 0.08)


def gate_open(rng):
    return shutter(rng, True)


def gate_close(rng):
    return shutter(rng, False)


def crackles(duration, rng, rate, low, high, length=0.004):
    """Sparse fat pops: the spit of fat in a pan."""
    out = s.silence(duration)
    count = int(rate * duration)
    for _ in range(count):
        n = rng.uniform(0.5, 1.5) * length
        pop = s.noise(n, rng) * s.decay(n, n / 3, 0.0002)
        s.place(out, pop, rng.uniform(0, duration), rng.uniform(0.2, 1.0) ** 2)
    return s.shape_spectrum(out, low, high)


def bacon(rng):
    d = 7.0
    hiss = s.band_noise(d, rng, 2500, 12000, tilt=-2.0)
    hiss *= 0.75 + 0.25 * s.shape_spectrum(s.noise(d, rng), None, 6)  # slow unevenness
    pops = s.normalise(crackles(d, rng, 90, 1200, 9000))
    out = 0.35 * hiss + 0.8 * pops
    env = np.minimum(1.0, s.timeline(d) / 0.25) * np.minimum(1.0, (d - s.timeline(d)) / 1.5)
    return s.finish(out * env, -6.0)


def chips(rng):
    d = 7.0
    out = 0.25 * s.band_noise(d, rng, 1800, 9000, tilt=-3.0)
    # Oil bubbling: many tiny rising blips.
    bubbles = s.silence(d)
    for _ in range(int(60 * d)):
        n = rng.uniform(0.01, 0.025)
        f = rng.uniform(350, 900)
        blip = s.osc(s.sweep(f, f * 1.6, n), n) * s.decay(n, n / 3, 0.001)
        s.place(bubbles, blip, rng.uniform(0, d), rng.uniform(0.2, 1.0))
    out += 0.35 * s.normalise(bubbles) + 0.5 * s.normalise(crackles(d, rng, 45, 1000, 8000))
    env = np.minimum(1.0, s.timeline(d) / 0.15) * np.minimum(1.0, (d - s.timeline(d)) / 1.5)
    return s.finish(out * env, -6.0)


def coffee(rng):
    d = 5.0
    t = s.timeline(d)
    # The pump's buzz, a little unsteady.
    wobble = 1 + 0.01 * np.sin(2 * np.pi * 5.5 * t)
    pump = s.soft_saw(100 * wobble, d, 8)
    pump = s.shape_spectrum(pump, 60, 900)
    pump *= np.minimum(1.0, t / 0.3)
    # Brewing gurgles, thickest in the middle.
    gurgle = s.silence(d)
    for _ in range(int(25 * d)):
        n = rng.uniform(0.03, 0.07)
        f = rng.uniform(180, 420)
        blob = s.osc(s.sweep(f, f * 1.8, n), n) * s.decay(n, n / 2.5, 0.003)
        s.place(gurgle, blob, rng.uniform(0.6, d - 0.6), rng.uniform(0.3, 1.0))
    stream = s.band_noise(d, rng, 800, 3500) * np.clip((t - 1.0) / 0.5, 0, 1)
    out = 0.5 * s.normalise(pump) + 0.45 * s.normalise(gurgle) + 0.3 * stream
    env = np.minimum(1.0, (d - t) / 1.0)
    return s.finish(out * env, -5.0, 0.02)


def soda(rng):
    d = 4.0
    t = s.timeline(d)
    stream = s.band_noise(d, rng, 900, 4000)
    stream *= 0.8 + 0.2 * np.sin(2 * np.pi * 7.0 * t + 0.6 * np.sin(2 * np.pi * 1.3 * t))
    fizz = s.silence(d)
    for _ in range(int(350 * d)):
        n = 0.0015
        fizz_pop = s.noise(n, rng) * s.decay(n, 0.0005, 0.0001)
        # More fizz as the cup fills.
        at = d * rng.uniform() ** 0.7
        s.place(fizz, fizz_pop, at, rng.uniform(0.1, 1.0))
    fizz = s.shape_spectrum(fizz, 4000, 14000)
    out = 0.6 * stream * np.clip(t / 0.1, 0, 1) * np.clip((3.0 - t) / 0.4, 0.25, 1)
    out += 0.5 * s.normalise(fizz)
    env = np.minimum(1.0, (d - t) / 0.8)
    return s.finish(out * env, -5.0)


def icecream(rng):
    d = 1.6
    t = s.timeline(d)
    motor_f = s.sweep(110, 160, d, "lin")
    motor = s.shape_spectrum(s.soft_saw(motor_f, d, 10), 80, 1500)
    swirl = s.band_noise(d, rng, 300, 1800) * (0.6 + 0.4 * np.sin(2 * np.pi * 3.0 * t) ** 2)
    out = 0.6 * s.normalise(motor) + 0.5 * swirl
    env = s.adsr(d, 0.12, 0.2, 0.85, 0.35)
    return s.finish(out * env, -3.0, 0.01, 0.05)


def salad(rng):
    d = 0.55
    t = s.timeline(d)
    # A squeeze bottle: air and sauce pushed through the nozzle, then a wet splat.
    squirt = s.svf(s.noise(d, rng), s.sweep(2400, 500, d), q=2.5, mode="band")
    squirt *= s.adsr(d, 0.02, 0.1, 0.6, 0.2)
    out = s.normalise(squirt)
    for at in (0.08, 0.2, 0.33):
        n = 0.05
        splat = s.osc(s.sweep(320, 120, n), n) * s.decay(n, 0.012, 0.001)
        s.place(out, splat, at + rng.uniform(0, 0.02), 0.5)
    return s.finish(out * np.minimum(1, (d - t) / 0.1 + 0.0), -2.0)


def ding(notes, spacing, tail, level, rng):
    d = spacing * (len(notes) - 1) + tail
    out = s.silence(d)
    for k, name in enumerate(notes):
        f = hz(name)
        tone = s.bell(f, tail, tail / 4, ratio=1.0, index=0.8)  # ratio 1: a warm, round ding
        tone += 0.3 * s.bell(f * 2, tail, tail / 8, ratio=1.0, index=0.5)
        s.place(out, tone, k * spacing)
    return s.finish(out, level)


def bacon_ok(rng):
    return ding(["E6", "G#6"], 0.09, 0.7, -2.0, rng)


def sausage_ok(rng):
    return ding(["C6", "E6", "G6"], 0.07, 0.7, -2.0, rng)


def typewriter(rng):
    """A seamless two-second loop of keys; every strike that runs past the end comes round."""
    d = 2.0
    out = s.silence(d)
    at = 0.0
    k = 0
    while at < d - 0.02:
        n = 0.05
        key = s.shape_spectrum(s.noise(n, rng), 1200, 8000) * s.decay(n, 0.006, 0.0003)
        key += 0.5 * s.thump(n, 260, 140, 0.01)
        s.place_wrapped(out, key, at, rng.uniform(0.6, 1.0))
        k += 1
        at += rng.uniform(0.085, 0.15)
    # The carriage's small bell once per loop.
    s.place_wrapped(out, s.bell(hz("A6"), 0.3, 0.08, ratio=2.0, index=1.0), 1.25, 0.25)
    return s.finish(out, -4.0, loop=True)


def brass(freq, duration, rng):
    """A bright, brassy note: the filter opens at the attack and settles."""
    t = s.timeline(duration)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.1) / 0.2, 0, 1)
    tone = s.soft_saw(freq * vib, duration, 14)
    bright = s.svf(tone, 900 + 3000 * np.exp(-t / 0.15), q=0.8, mode="low")
    return bright * s.adsr(duration, 0.015, 0.1, 0.75, min(0.25, duration / 2))


def victory(rng):
    d = 2.3
    out = s.silence(d)
    lead = [("C5", 0.0, 0.13), ("E5", 0.13, 0.13), ("G5", 0.26, 0.13), ("C6", 0.39, 1.6)]
    for name, at, length in lead:
        s.place(out, brass(hz(name), length, rng), at, 0.6)
    for name in ("C4", "E4", "G4"):
        s.place(out, brass(hz(name), 1.6, rng), 0.39, 0.3)
    for k in range(10):
        f = rng.uniform(2500, 5000)
        s.place(out, s.bell(f, 0.4, 0.08, ratio=2.0, index=0.6), 0.45 + 0.12 * k, 0.12)
    return s.finish(out, -1.0, 0.003, 0.2)


def fail(rng):
    d = 2.4
    out = s.silence(d)
    notes = [("G4", 0.0, 0.38), ("F#4", 0.42, 0.38), ("F4", 0.84, 0.38), ("E4", 1.26, 1.1)]
    for k, (name, at, length) in enumerate(notes):
        t = s.timeline(length)
        f = hz(name) * (1 + (0.02 * np.sin(2 * np.pi * 6 * t) * np.clip((t - 0.2) / 0.2, 0, 1)
                             if k == 3 else 0.0))
        tone = s.soft_saw(f, length, 10)
        # A plunger mute: the filter opens and closes on each note ("wah").
        wah = 400 + 1400 * np.sin(np.pi * np.clip(t / min(length, 0.4), 0, 1))
        note = s.svf(tone, wah, q=2.0, mode="band") * s.adsr(length, 0.03, 0.05, 0.9, 0.12)
        s.place(out, note, at)
    return s.finish(out, -1.5, 0.005, 0.2)


def game_end(rng):
    # A closing-time chime: a bright run down and a settled major chord.
    notes = [("G6", 0.0), ("E6", 0.16), ("C6", 0.32), ("D6", 0.48), ("G5", 0.64)]
    d = 2.6
    out = s.silence(d)
    for name, at in notes:
        f = hz(name)
        s.place(out, s.bell(f, 1.2, 0.35, ratio=4.0, index=1.4), at, 0.5)
        s.place(out, s.bell(f / 2, 1.0, 0.25, ratio=1.0, index=0.6), at, 0.25)
    for name in ("C5", "E5", "G5", "C6"):
        s.place(out, s.bell(hz(name), 1.7, 0.6, ratio=1.0, index=0.7), 0.85, 0.3)
    return s.finish(out, -1.0, 0.003, 0.3)


def turnover(rng):
    # A page turning over to the next day: a rising whoosh landing on a bright chord.
    d = 1.5
    out = s.silence(d)
    w = 0.45
    t = s.timeline(w)
    air = s.svf(s.noise(w, rng), s.sweep(400, 3500, w), q=2.0, mode="band")
    s.place(out, air * (t / w) ** 2, 0.0, 0.6)
    for name in ("G5", "B5", "D6", "G6"):
        s.place(out, s.bell(hz(name), 1.0, 0.3, ratio=2.0, index=0.9), w, 0.3)
    s.place(out, s.thump(0.2, 150, 70, 0.05), w, 0.5)
    return s.finish(out, -1.0, 0.003, 0.2)


# file under sound/ -> recipe
SOUNDS = {
    "baconOk.mp3": bacon_ok,
    "baconSound.mp3": bacon,
    "chipsSound.mp3": chips,
    "clickSound.mp3": click,
    "coffeeSound.mp3": coffee,
    "door_close.mp3": door_close,
    "dustbinSound.mp3": dustbin,
    "failSound.mp3": fail,
    "game_end.mp3": game_end,
    "gateClose.mp3": gate_close,
    "gateOpen.mp3": gate_open,
    "goldSound.mp3": gold,
    "hand_snap.mp3": hand_snap,
    "icecreamSound.mp3": icecream,
    "moveSound.mp3": move,
    "numSound.mp3": num,
    "purchase.mp3": purchase,
    "saladSound.mp3": salad,
    "sausageOk.mp3": sausage_ok,
    "select_item.mp3": select_item,
    "sodaSound.mp3": soda,
    "turnoverSound.wav": turnover,
    "typewriter.mp3": typewriter,
    "victorySound.mp3": victory,
}


def render(name):
    rng = np.random.default_rng(zlib.crc32(name.encode()))
    return SOUNDS[name](rng)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage", default=None)
    parser.add_argument("--out", required=True)
    parser.add_argument("--wav", default=None, help="also write every sound as WAV here (to listen)")
    parser.add_argument("only", nargs="*", help="file names to make (default: all)")
    args = parser.parse_args()
    out = pathlib.Path(args.out) / "sound"
    for name in args.only or sorted(SOUNDS):
        signal = render(name)
        if name.endswith(".wav"):
            s.write_wav(out / name, signal)
        else:
            s.write_mp3(out / name, signal)
        if args.wav:
            s.write_wav(pathlib.Path(args.wav) / (pathlib.Path(name).stem + ".wav"), signal)
    print(f"sound: {len(args.only or SOUNDS)} effects")


if __name__ == "__main__":
    main()
