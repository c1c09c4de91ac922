"""A small synthesiser for the game's sound effects: oscillators, shaped noise, envelopes and a
mixer, all on numpy float arrays at one sample rate. Every random draw comes from a generator
seeded by the caller, so a sound is the same on every run.
"""

import io
import subprocess
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return n / RATE


def samples(duration):
    return max(1, int(round(duration * RATE)))


def timeline(duration):
    return np.arange(samples(duration)) / RATE


def phase_of(freq, n):
    """Running phase (cycles) of a frequency that may change every sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.cumsum(f) / RATE


def osc(freq, duration, shape="sine", phase=0.0):
    n = samples(duration)
    p = phase_of(freq, n) + phase
    if shape == "sine":
        return np.sin(2 * np.pi * p)
    frac = p - np.floor(p)
    if shape == "tri":
        return 4 * np.abs(frac - 0.5) - 1
    if shape == "saw":
        return 2 * frac - 1
    if shape == "square":
        return np.where(frac < 0.5, 1.0, -1.0)
    raise ValueError(shape)


def soft_saw(freq, duration, harmonics=12):
    """A band-limited sawtooth: brassy without the aliasing whistle of a naive one."""
    n = samples(duration)
    p = phase_of(freq, n)
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        out += np.sin(2 * np.pi * k * p) / k
    return out * 0.6


def sweep(start, end, duration, curve="exp"):
    """A frequency (or any value) gliding from start to end."""
    x = np.linspace(0.0, 1.0, samples(duration))
    if curve == "exp" and start > 0 and end > 0:
        return start * (end / start) ** x
    return start + (end - start) * x


def noise(duration, rng):
    return rng.uniform(-1.0, 1.0, samples(duration))


def shape_spectrum(signal, low=None, high=None, tilt=0.0):
    """Band-limits a signal in the frequency domain with soft edges; tilt in dB per octave
    above 1 kHz (negative darkens)."""
    n = len(signal)
    spectrum = np.fft.rfft(signal)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    gain = np.ones_like(f)
    if low:
        gain *= 1.0 / (1.0 + (low / np.maximum(f, 1e-3)) ** 4)
    if high:
        gain *= 1.0 / (1.0 + (f / high) ** 4)
    if tilt:
        octaves = np.log2(np.maximum(f, 20.0) / 1000.0)
        gain *= 10 ** (tilt * octaves / 20.0)
    return np.fft.irfft(spectrum * gain, n)


def band_noise(duration, rng, low, high, tilt=0.0):
    return normalise(shape_spectrum(noise(duration, rng), low, high, tilt))


def svf(signal, cutoff, q=0.7, mode="band"):
    """A state-variable filter whose cutoff may move every sample (for whooshes and sweeps).
    A plain loop: meant for short sounds."""
    n = len(signal)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), (n,))
    f = 2 * np.sin(np.pi * np.minimum(fc, RATE / 6) / RATE)
    damp = 1.0 / q
    low = band = 0.0
    out = np.empty(n)
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    for i in range(n):
        low += f[i] * band
        high = signal[i] - low - damp * band
        band += f[i] * high
        out[i] = (low, band, high)[pick]
    return out


def one_pole_low(signal, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(signal)
    y = 0.0
    for i, x in enumerate(signal):
        y = (1 - a) * x + a * y
        out[i] = y
    return out


def decay(duration, time_constant, attack=0.002):
    """Exponential fall after a short linear rise; time_constant is the time to fall by 1/e."""
    t = timeline(duration)
    env = np.exp(-t / time_constant)
    rise = np.clip(t / attack, 0.0, 1.0) if attack > 0 else 1.0
    return env * rise


def adsr(duration, attack, dec, sustain, release):
    n = samples(duration)
    t = timeline(duration)
    env = np.full(n, sustain)
    env = np.where(t < attack, t / max(attack, 1e-6), env)
    in_decay = (t >= attack) & (t < attack + dec)
    env = np.where(in_decay, 1 - (1 - sustain) * (t - attack) / max(dec, 1e-6), env)
    rel_start = duration - release
    env = np.where(t > rel_start, env * np.clip((duration - t) / max(release, 1e-6), 0, 1), env)
    return env


def fades(signal, fade_in=0.003, fade_out=0.01):
    """Raised-cosine ends, so no sound starts or stops on a step."""
    out = signal.copy()
    a = min(len(out) // 2, samples(fade_in))
    b = min(len(out) // 2, samples(fade_out))
    if a > 0:
        out[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    if b > 0:
        out[-b:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, b + 1) / b)
    return out


def bell(freq, duration, time_constant, ratio=3.5, index=2.0, rng=None):
    """An FM bell: bright at the strike, mellowing as the modulation dies away."""
    t = timeline(duration)
    env = decay(duration, time_constant, attack=0.001)
    mod = index * env * np.sin(2 * np.pi * freq * ratio * t)
    return env * np.sin(2 * np.pi * freq * t + mod)


def metal(freqs, duration, time_constant, rng):
    """Inharmonic partials with their own decays: lids, latches, coins."""
    t = timeline(duration)
    out = np.zeros(len(t))
    for k, f in enumerate(freqs):
        tc = time_constant / (1 + 0.5 * k)
        out += np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi)) * np.exp(-t / tc) / (1 + 0.3 * k)
    return out * np.clip(t / 0.0008, 0, 1)


def thump(duration, start_freq, end_freq, time_constant):
    return osc(sweep(start_freq, end_freq, duration), duration) * decay(duration, time_constant, 0.001)


def silence(duration):
    return np.zeros(samples(duration))


def place(track, sound, at, gain=1.0):
    """Mixes `sound` into `track` starting at `at` seconds (clipped at the track's end)."""
    start = samples(at) if at > 0 else 0
    end = min(len(track), start + len(sound))
    if end > start:
        track[start:end] += gain * sound[: end - start]
    return track


def place_wrapped(track, sound, at, gain=1.0):
    """Like place, but what runs past the end comes round to the start (for loops)."""
    start = samples(at) % len(track)
    idx = (start + np.arange(len(sound))) % len(track)
    np.add.at(track, idx, gain * sound)
    return track


def normalise(signal, peak=1.0):
    top = np.max(np.abs(signal)) if len(signal) else 0.0
    return signal * (peak / top) if top > 0 else signal


def remove_dc(signal):
    return signal - np.mean(signal)


def finish(signal, level_db=-1.0, fade_in=0.003, fade_out=0.015, loop=False):
    """DC removed, peak at level_db, soft ends (none for a loop, which must join itself)."""
    out = remove_dc(np.asarray(signal, dtype=np.float64))
    if not loop:
        out = fades(out, fade_in, fade_out)
    return normalise(out, 10 ** (level_db / 20.0))


def to_pcm16(signal):
    return np.round(np.clip(signal, -1.0, 1.0) * 32767).astype("<i2").tobytes()


def wav_bytes(signal, rate=RATE):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(signal))
    return buffer.getvalue()


def write_wav(path, signal):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(wav_bytes(signal))


def write_mp3(path, signal, bitrate=96):
    """Encodes with lame: constant bit rate, no replay-gain scan, so the bytes repeat."""
    path.parent.mkdir(parents=True, exist_ok=True)
    cmd = ["lame", "--quiet", "-m", "m", "-b", str(bitrate), "-q", "2", "--noreplaygain",
           "-", str(path)]
    subprocess.run(cmd, input=wav_bytes(signal), check=True)
