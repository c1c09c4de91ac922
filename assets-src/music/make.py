"""The background music: a bouncy 64-second loop in C major, written here as MIDI, played by
fluidsynth with Debian's General MIDI soundfont and encoded with lame.

The loop joins end to start without a seam: the score is rendered twice in a row and the
second pass is kept, so its head already carries the ringing tails of the first pass's end;
its last few milliseconds are then blended into the samples that came just before that
second pass, which continue into its first sample exactly.
"""

import argparse
import io
import pathlib
import subprocess
import sys
import wave

import mido
import numpy as np

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
BPM = 120
TICKS = 480  # per beat
BARS = 32
BAR_SECONDS = 4 * 60 / BPM
SWING = 0.6  # where an off-beat eighth falls within its beat (0.5 would be straight)

# General MIDI programs (0-based) and channels.
MARIMBA, GLOCKENSPIEL, EPIANO, BASS, FLUTE, STRINGS = 12, 9, 4, 32, 73, 48
DRUMS = 9
KICK, SNARE_RIM, CLAP, HAT, OPEN_HAT, SHAKER, CRASH = 36, 37, 39, 42, 46, 70, 49

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """"C5" is 72 (middle C is C4 = 60), "F#4", "Bb3"."""
    n = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


# Melodies: per bar, (note or None for a rest, length in eighths); each bar adds up to 8.
A_TUNE = [
    [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 2), ("C5", 2)],
    [("A4", 1), ("C5", 1), ("E5", 1), ("A5", 1), ("G5", 2), ("E5", 2)],
    [("F5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("C6", 2), ("A5", 2)],
    [("G5", 3), ("F5", 1), ("E5", 2), ("D5", 2)],
    [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 2)],
    [("A5", 1), ("G5", 1), ("E5", 1), ("C5", 1), ("E5", 2), ("A5", 2)],
    [("F5", 2), ("A5", 2), ("G5", 1), ("F5", 1), ("D5", 2)],
    [("C5", 4), (None, 2), ("G4", 1), ("B4", 1)],
]
A_END = [("B4", 2), ("D5", 2), ("F5", 2), ("G5", 1), ("D5", 1)]  # turns round to the top
B_TUNE = [
    [("A5", 2), ("G5", 1), ("F5", 1), ("C6", 4)],
    [("B5", 2), ("A5", 1), ("G5", 1), ("D6", 4)],
    [("B5", 2), ("G5", 2), ("E5", 4)],
    [("C6", 2), ("B5", 1), ("A5", 1), ("E5", 4)],
    [("F5", 2), ("E5", 1), ("D5", 1), ("A5", 4)],
    [("G5", 2), ("A5", 1), ("B5", 1), ("D6", 4)],
    [("C6", 3), ("B5", 1), ("G5", 2), ("E5", 2)],
    [("D5", 2), ("E5", 1), ("F5", 1), ("G5", 2), ("B5", 2)],
]
# Chords per bar: one or two (root, chord tones) halves.
A_CHORDS = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["Dm", "G"], ["C"]]
A_END_CHORDS = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["Dm", "G"], ["G7"]]
B_CHORDS = [["F"], ["G"], ["Em"], ["Am"], ["Dm"], ["G"], ["C"], ["G"]]
CHORD_TONES = {
    "C": ("C3", ["E4", "G4", "C5"]),
    "Am": ("A2", ["E4", "A4", "C5"]),
    "F": ("F2", ["F4", "A4", "C5"]),
    "G": ("G2", ["D4", "G4", "B4"]),
    "G7": ("G2", ["D4", "F4", "B4"]),
    "Dm": ("D3", ["D4", "F4", "A4"]),
    "Em": ("E3", ["E4", "G4", "B4"]),
}


def tick_of(bar, eighth):
    """Ticks from the start for an eighth-note position in a bar, with the swing applied."""
    beat, off = divmod(eighth, 2)
    return int(round((bar * 4 + beat + (SWING if off else 0.0)) * TICKS))


class Score:
    def __init__(self):
        self.events = []  # (tick, order, channel, kind, a, b)

    def note(self, channel, pitch, start, end, velocity):
        self.events.append((start, 1, channel, "on", pitch, velocity))
        self.events.append((max(start + 1, end), 0, channel, "off", pitch, 0))

    def tune(self, channel, bars, first_bar, velocity, transpose=0, gap=0.9):
        for k, bar in enumerate(bars):
            pos = 0
            for name, length in bar:
                if name is not None:
                    start = tick_of(first_bar + k, pos)
                    end = tick_of(first_bar + k, pos + length)
                    end = start + int((end - start) * gap)
                    accent = 8 if pos % 4 == 0 else (3 if pos % 2 == 0 else 0)
                    self.note(channel, midi(name) + transpose, start, end, velocity + accent)
                pos += length

    def to_midi(self, passes, extra_ticks):
        mid = mido.MidiFile(type=0, ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(BPM), time=0))
        programs = {0: MARIMBA, 1: GLOCKENSPIEL, 2: EPIANO, 3: BASS, 4: FLUTE, 5: STRINGS}
        for channel, program in programs.items():
            track.append(mido.Message("program_change", channel=channel, program=program, time=0))
        volumes = {0: 100, 1: 60, 2: 80, 3: 105, 4: 90, 5: 60, DRUMS: 78}
        for channel, volume in volumes.items():
            track.append(mido.Message("control_change", channel=channel, control=7, value=volume, time=0))
            # Reverb as the instrument's room; no chorus, whose drifting phase would differ
            # between the two passes and show at the loop point.
            track.append(mido.Message("control_change", channel=channel, control=91, value=40, time=0))
            track.append(mido.Message("control_change", channel=channel, control=93, value=0, time=0))
        pan = {0: 54, 1: 80, 2: 44, 3: 64, 4: 74, 5: 50}
        for channel, value in pan.items():
            track.append(mido.Message("control_change", channel=channel, control=10, value=value, time=0))
        length = BARS * 4 * TICKS
        events = []
        for p in range(passes):
            events += [(e[0] + p * length,) + e[1:] for e in self.events]
        events.sort(key=lambda e: (e[0], e[1], e[2], e[4]))
        now = 0
        for tick, _, channel, kind, a, b in events:
            msg = "note_on" if kind == "on" else "note_off"
            track.append(mido.Message(msg, channel=channel, note=a, velocity=b, time=tick - now))
            now = tick
        end = passes * length + extra_ticks
        track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
        return mid


def compose():
    score = Score()
    sections = [("A", 0), ("A2", 8), ("B", 16), ("A3", 24)]
    for name, first in sections:
        chords = {"B": B_CHORDS, "A3": A_END_CHORDS}.get(name, A_CHORDS)
        if name == "B":
            score.tune(4, B_TUNE, first, 84, gap=0.95)
            score.tune(0, B_TUNE, first, 52, transpose=-12, gap=0.6)
        else:
            tune = A_TUNE[:7] + [A_END] if name == "A3" else A_TUNE
            score.tune(0, tune, first, 92)
            if name == "A2":
                score.tune(1, tune, first, 62, transpose=12, gap=0.5)
        for k, halves in enumerate(chords):
            bar = first + k
            for h, chord in enumerate(halves):
                root, tones = CHORD_TONES[chord]
                span = 8 // len(halves)
                base = h * span
                # Bass: root on the beat, fifth (or octave) on the off-beat of beat 2 and 4.
                r = midi(root)
                fifth = r + 7
                bass_line = [(0, r, 2), (2, fifth, 1), (3, r + 12, 1), (4, r, 2), (6, fifth, 2)]
                for pos, pitch, length in bass_line:
                    if base <= pos < base + span:
                        score.note(3, pitch, tick_of(bar, pos), tick_of(bar, pos + length) - 40,
                                   96 if pos in (0, 4) else 80)
                # Piano: short off-beat stabs, the bounce of the tune.
                for pos in (1, 3, 5, 7):
                    if base <= pos < base + span:
                        for pitch in tones:
                            score.note(2, midi(pitch), tick_of(bar, pos), tick_of(bar, pos) + 150,
                                       70 if pos in (3, 7) else 62)
                if name == "B":
                    for pitch in tones:
                        score.note(5, midi(pitch) - 12, tick_of(bar, base), tick_of(bar, base + span) - 20, 56)
        drums(score, first, name)
    return score


def drums(score, first, section):
    for k in range(8):
        bar = first + k
        for pos in range(8):
            t = tick_of(bar, pos)
            score.note(DRUMS, HAT, t, t + 60, 46 if pos % 2 == 0 else 34)
            if pos in (0, 4) or (pos == 5 and k % 2 == 1):
                score.note(DRUMS, KICK, t, t + 100, 100 if pos != 5 else 80)
            if pos in (2, 6):
                score.note(DRUMS, CLAP if section == "B" else SNARE_RIM, t, t + 100, 72)
            if section == "B" and pos % 2 == 1:
                score.note(DRUMS, SHAKER, t, t + 60, 50)
        if k == 7:
            for pos, vel in ((6, 70), (7, 84)):
                t = tick_of(bar, pos)
                score.note(DRUMS, OPEN_HAT, t, t + 120, vel)


def render(midi_path, raw_path):
    cmd = ["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
           "-O", "float", "-T", "raw", "-E", "little",
           "-o", "synth.cpu-cores=1", "-o", "synth.reverb.room-size=0.4",
           "-F", str(raw_path), SOUNDFONT, str(midi_path)]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    data = np.fromfile(raw_path, dtype="<f4").astype(np.float64)
    return data.reshape(-1, 2)


def seamless_loop(audio, loop_samples, blend=2048):
    """The second pass, its end blended into what preceded it, which leads into its start."""
    second = audio[loop_samples:2 * loop_samples].copy()
    before = audio[loop_samples - blend:loop_samples]
    w = (0.5 - 0.5 * np.cos(np.pi * np.arange(blend) / blend))[:, None]
    second[-blend:] = second[-blend:] * (1 - w) + before * w
    return second


def encode(audio, path):
    peak = np.max(np.abs(audio))
    audio = audio * (10 ** (-3.0 / 20) / peak)  # music under the effects
    pcm = np.round(np.clip(audio, -1, 1) * 32767).astype("<i2").tobytes()
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    path.parent.mkdir(parents=True, exist_ok=True)
    cmd = ["lame", "--quiet", "-m", "j", "-b", "128", "-q", "2", "--noreplaygain", "-", str(path)]
    subprocess.run(cmd, input=buffer.getvalue(), check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for tool in ("fluidsynth", "lame"):
        if subprocess.run(["which", tool], stdout=subprocess.DEVNULL).returncode != 0:
            sys.exit(f"music/make.py: {tool} is missing (scripts/deps --assets installs it)")
    if not pathlib.Path(SOUNDFONT).is_file():
        sys.exit(f"music/make.py: {SOUNDFONT} is missing (scripts/deps --assets installs it)")

    stage = pathlib.Path(args.stage) / "music"
    stage.mkdir(parents=True, exist_ok=True)
    score = compose()
    midi_path = stage / "bkgMusic.mid"
    # Two passes and two bars for the last tails to ring out.
    score.to_midi(2, 8 * TICKS).save(str(midi_path))
    audio = render(midi_path, stage / "bkgMusic.raw")
    loop_samples = int(round(BARS * BAR_SECONDS * RATE))
    if len(audio) < 2 * loop_samples:
        sys.exit("music/make.py: fluidsynth rendered less than two passes")
    loop = seamless_loop(audio, loop_samples)
    encode(loop, pathlib.Path(args.out) / "sound" / "bkgMusic.mp3")
    np.save(stage / "bkgMusic.npy", loop.astype(np.float32))
    print(f"music: sound/bkgMusic.mp3 {len(loop) / RATE:.1f} s")


if __name__ == "__main__":
    main()
