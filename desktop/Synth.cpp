/*
 * Builds sounds by adding oscillator notes and noise bursts into a float buffer. A recipe creates
 * a Track of fixed duration, calls Note() and Noise() in any order since both just add, and ends
 * with Finish(), which scales the sum to a peak and moves the buffer out. The effect recipes sit
 * in the table of Makers(), which Effect() and EffectNames() both read, so one new entry serves
 * both. Random numbers start from fixed seeds, so a recipe repeats its samples exactly.
 */
#include "desktop/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace desktop::synth {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Equal temperament from MIDI note numbers (69 = A4 = 440 Hz).
float Pitch(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

enum class Wave { Sine, Triangle, Soft, Brass, Bell };

// The phase counts turns, not radians: 0.25 is a quarter cycle. Results may leave -1..1 (Bell's
// partials can approach 1.6), as Finish() rescales the sum.
float Oscillate(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: {
        float f = phase - std::floor(phase);
        return 4 * std::fabs(f - 0.5f) - 1;
    }
    case Wave::Soft:  // a rounded square: odd harmonics, quickly falling
        return std::sin(kTwoPi * phase) + 0.25f * std::sin(3 * kTwoPi * phase) + 0.08f * std::sin(5 * kTwoPi * phase);
    case Wave::Brass: {
        float s = 0;
        // Harmonics at strength 1/n approximate a sawtooth. Six of them peak near 1.62, which the
        // 0.6 brings back to 0.97.
        for (int n = 1; n <= 6; ++n) s += std::sin(n * kTwoPi * phase) / n;
        return s * 0.6f;
    }
    case Wave::Bell:  // inharmonic partials
        return std::sin(kTwoPi * phase) + 0.4f * std::sin(2.76f * kTwoPi * phase) + 0.2f * std::sin(5.4f * kTwoPi * phase);
    }
    return 0;
}

// Times are in seconds; sustain is a level from 0 to 1. Loudness climbs linearly to 1, falls
// exponentially towards sustain and, once the note's length is over, fades linearly to zero.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;  // time constant of the fall after the attack
    float sustain = 0;   // level held until release (0: a pure decay)
    float release = 0.05f;
};

// With kPad at t = 1.7, k is exp(-1.2 / 1.2) = 0.37 and the level 0.6 + 0.4 * 0.37 = 0.75. Note()
// steps through the same curve without calling this, so a change of shape has to be made in both.
float Level(const Envelope& e, float t, float length) {
    if (t < 0) return 0;
    float level;
    if (t < e.attack) {
        level = t / e.attack;
    } else {
        float k = std::exp(-(t - e.attack) / std::max(e.decay, 1e-4f));
        level = e.sustain + (1 - e.sustain) * k;
    }
    if (t > length) level *= std::max(0.0f, 1 - (t - length) / std::max(e.release, 1e-4f));
    return level;
}

// A mono buffer of fixed size into which sounds are summed. What runs past its end is dropped, or
// wraps to the start in a loop.
class Track {
public:
    explicit Track(float seconds, bool loop = false)
        : samples_(static_cast<std::size_t>(seconds * kSampleRate)), loop_(loop) {}

    // A note from `start` held for `length` seconds (the release follows), with a pitch
    // slide of `slide` semitones over the note and an optional vibrato.
    void Note(float midi, float start, float length, Wave wave, const Envelope& env, float gain, float slide = 0,
              float vibrato = 0) {
        float total = length + env.release;
        int n = static_cast<int>(total * kSampleRate);
        int first = static_cast<int>(start * kSampleRate);
        const float steady = Pitch(midi) / kSampleRate;
        // The decay runs as a per-sample factor rather than an exponential per sample.
        const float fall = std::exp(-1.0f / (std::max(env.decay, 1e-4f) * kSampleRate));
        // Is 1 at the first sample after the attack and shrinks by the factor fall on each later
        // one, matching k in Level().
        float decayed = 1;
        float phase = 0;
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            if (slide == 0 && vibrato == 0) {
                phase += steady;
            } else {
                // Reaches the full slide when the length is over and stays there through the
                // release: D5 (74) with slide 17 arrives at 91.
                float bend = slide * std::min(t / std::max(length, 1e-3f), 1.0f);
                float wobble = vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(t / 0.3f, 1.0f);
                // Adding up the changing frequency keeps the wave continuous; multiplying it by t
                // would make the phase jump whenever the pitch moves.
                phase += steady * std::exp2((bend + wobble) / 12.0f);
            }
            // Keeps float precision over long notes; 100 turns are whole turns of every partial.
            if (phase > 100) phase -= 100;
            float level;
            if (t < env.attack) {
                level = t / env.attack;
            } else {
                level = env.sustain + (1 - env.sustain) * decayed;
                decayed *= fall;
            }
            if (t > length) level *= std::max(0.0f, 1 - (t - length) / std::max(env.release, 1e-4f));
            Add(first + i, Oscillate(wave, phase) * level * gain);
        }
    }

    // Filtered noise: a click, a shaker, a whoosh.
    void Noise(float start, float length, const Envelope& env, float gain, float smoothing, std::uint32_t seed) {
        int n = static_cast<int>((length + env.release) * kSampleRate);
        int first = static_cast<int>(start * kSampleRate);
        float low = 0;
        for (int i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps at 2^32 by definition. The low bits of such a generator
            // repeat quickly, so the next line skips eight of them and maps 0..65535 to -1..1.
            seed = seed * 1664525u + 1013904223u;
            float white = static_cast<float>((seed >> 8) & 0xFFFF) / 32768.0f - 1;
            // A one-pole low-pass, subtracted from the noise below. A small smoothing makes low
            // lag, so nearly all the noise remains; near 1 low follows closely and just the
            // fastest changes are left.
            low += (white - low) * smoothing;
            float t = static_cast<float>(i) / kSampleRate;
            Add(first + i, (white - low) * Level(env, t, length) * gain);  // high-passed
        }
    }

    // Scales to a peak of `peak`.
    Samples Finish(float peak) {
        // The largest magnitude of either sign sets the factor: a mix peaking at 1.5 is multiplied
        // by 0.6 for a peak of 0.9. Silence is left as it is, which avoids dividing by zero.
        float most = 0;
        for (float s : samples_) most = std::max(most, std::fabs(s));
        if (most > 0) {
            for (float& s : samples_) s *= peak / most;
        }
        // Leaves the track without its samples, so Finish() has to be the last call on it.
        return std::move(samples_);
    }

private:
    void Add(int index, float value) {
        if (loop_) {
            // A loop's tails wrap around to its start, so the seam is inaudible.
            int size = static_cast<int>(samples_.size());
            // % keeps the sign of a negative index, so size is added before the second %: -1 in
            // 100 samples becomes 99. A loop needs at least one sample, size being the divisor.
            index = ((index % size) + size) % size;
        } else if (index < 0 || index >= static_cast<int>(samples_.size())) {
            return;
        }
        samples_[static_cast<std::size_t>(index)] += value;
    }

    Samples samples_;
    bool loop_;
};

const Envelope kPluck{0.004f, 0.18f, 0, 0.08f};
const Envelope kBell{0.002f, 0.35f, 0, 0.3f};
const Envelope kPad{0.5f, 1.2f, 0.6f, 0.9f};
const Envelope kClick{0.001f, 0.012f, 0, 0.01f};

// Note names of the melody: "C5", "G#4", "-" for a rest.
float Midi(std::string_view name) {
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Needs a capital A to G and a one-digit octave and checks neither, so callers filter out
    // rests first. Offsets count from C, where octave numbers change: G#4 is 7 + 1 + 12 * 5 = 68.
    int note = offsets[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++note;
        ++i;
    }
    int octave = name[i] - '0';
    return static_cast<float>(12 * (octave + 1) + note);
}

// Rising arpeggio on C major, `notes` long, with a closing chord and shimmer for the larger ones.
Samples Celebration(int notes, float chordLength, bool shimmer) {
    // The C major chord from C5 to C7; seven entries, so notes may not exceed 7.
    const float scale[] = {72, 76, 79, 84, 88, 91, 96};
    float step = 0.075f;
    // The 0.6 s hold the tails, of which the chord's takes 0.4 s. Seven notes and a 0.6 s chord
    // make 0.525 + 0.6 + 0.6 = 1.725 s.
    float end = notes * step + chordLength + 0.6f;
    Track t(end);
    for (int i = 0; i < notes; ++i) {
        t.Note(scale[i], i * step, 0.12f, Wave::Soft, kPluck, 0.5f);
        t.Note(scale[i] + 12, i * step, 0.1f, Wave::Bell, kBell, 0.15f);
    }
    float chordAt = notes * step;
    if (chordLength > 0) {
        for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
            t.Note(m, chordAt, chordLength, Wave::Brass, {0.02f, 0.4f, 0.5f, 0.4f}, 0.18f);
        }
    }
    if (shimmer) {
        std::uint32_t seed = 99u;
        for (int i = 0; i < 14; ++i) {
            seed = seed * 1664525u + 1013904223u;
            float m = 96 + static_cast<float>((seed >> 16) % 12);
            t.Note(m, chordAt + i * 0.045f, 0.05f, Wave::Sine, kBell, 0.12f);
        }
    }
    return t.Finish(0.9f);
}

using Maker = std::function<Samples()>;

// Built once, on the first call, even if threads race for it, as C++ guarantees for local statics.
// It holds recipes, not samples: synthesis happens when an entry is called.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = [] {
        std::map<std::string, Maker, std::less<>> m;
        m["button"] = [] {
            Track t(0.09f);
            t.Note(Midi("E6"), 0, 0.02f, Wave::Sine, {0.001f, 0.025f, 0, 0.02f}, 0.8f, -5);
            t.Noise(0, 0.005f, kClick, 0.3f, 0.3f, 7u);
            return t.Finish(0.8f);
        };
        m["pop"] = [] {
            Track t(0.2f);
            t.Note(Midi("D5"), 0, 0.06f, Wave::Sine, {0.002f, 0.05f, 0, 0.05f}, 0.9f, 17);
            t.Note(Midi("D6"), 0.012f, 0.04f, Wave::Sine, {0.002f, 0.03f, 0, 0.03f}, 0.3f, 12);
            t.Noise(0, 0.008f, kClick, 0.15f, 0.5f, 3u);
            return t.Finish(0.85f);
        };
        m["coin"] = [] {
            Track t(0.6f);
            t.Note(Midi("B5"), 0, 0.07f, Wave::Soft, {0.002f, 0.2f, 0.6f, 0.02f}, 0.5f);
            t.Note(Midi("E6"), 0.07f, 0.1f, Wave::Soft, {0.002f, 0.25f, 0, 0.3f}, 0.5f);
            t.Note(Midi("E7"), 0.07f, 0.1f, Wave::Bell, kBell, 0.12f);
            return t.Finish(0.8f);
        };
        m["great"] = [] { return Celebration(3, 0, false); };
        m["amazing"] = [] { return Celebration(4, 0.3f, false); };
        m["unbelievable"] = [] { return Celebration(5, 0.45f, true); };
        m["excellent"] = [] { return Celebration(7, 0.6f, true); };
        m["win"] = [] {
            Track t(2.4f);
            const char* lead[] = {"G4", "C5", "E5", "G5"};
            for (int i = 0; i < 4; ++i) t.Note(Midi(lead[i]), i * 0.13f, 0.11f, Wave::Brass, {0.01f, 0.3f, 0.6f, 0.05f}, 0.35f);
            for (const char* n : {"C5", "E5", "G5", "C6"}) {
                t.Note(Midi(n), 0.55f, 1.0f, Wave::Brass, {0.02f, 0.6f, 0.55f, 0.5f}, 0.22f, 0, 0.1f);
            }
            t.Note(Midi("C3"), 0.55f, 1.0f, Wave::Soft, {0.01f, 0.5f, 0.4f, 0.5f}, 0.35f);
            for (int i = 0; i < 6; ++i) t.Note(Midi("C7") + (i % 3) * 4, 0.6f + i * 0.08f, 0.05f, Wave::Bell, kBell, 0.1f);
            return t.Finish(0.9f);
        };
        m["lose"] = [] {
            Track t(2.2f);
            const char* notes[] = {"G4", "F#4", "F4", "E4"};
            for (int i = 0; i < 4; ++i) {
                float length = i == 3 ? 0.9f : 0.3f;
                t.Note(Midi(notes[i]), i * 0.36f, length, Wave::Triangle, {0.02f, 0.5f, 0.6f, 0.2f}, 0.45f,
                       i == 3 ? -1.0f : 0.0f, i == 3 ? 0.3f : 0.0f);
            }
            t.Note(Midi("C3"), 1.08f, 0.9f, Wave::Sine, {0.02f, 0.6f, 0.5f, 0.3f}, 0.35f);
            return t.Finish(0.8f);
        };
        m["mofa"] = [] {
            Track t(1.3f);
            std::uint32_t seed = 1234u;
            for (int i = 0; i < 36; ++i) {
                seed = seed * 1664525u + 1013904223u;
                float at = i * 0.022f;
                // The base climbs from 84 to 99.75 over the 36 notes and the seed adds 0 to 6
                // semitones, so the run rises unevenly.
                float note = 84 + i * 0.45f + static_cast<float>((seed >> 16) % 7);
                t.Note(note, at, 0.03f, Wave::Sine, {0.003f, 0.12f, 0, 0.1f}, 0.16f);
            }
            t.Note(Midi("C5"), 0, 0.7f, Wave::Sine, {0.15f, 0.4f, 0.3f, 0.3f}, 0.25f, 12, 0.15f);
            t.Noise(0, 0.6f, {0.2f, 0.3f, 0.2f, 0.2f}, 0.05f, 0.05f, 77u);
            return t.Finish(0.8f);
        };
        // The tap red packet's repeated taps climb a scale, one note per tap.
        const char* climb[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"};
        for (int i = 0; i < 8; ++i) {
            // The captured pointer refers to a string literal, so it outlives the climb array.
            m["Liandian/" + std::to_string(i + 1)] = [note = climb[i]] {
                Track t(0.3f);
                t.Note(Midi(note), 0, 0.06f, Wave::Soft, kPluck, 0.6f);
                t.Note(Midi(note) + 12, 0, 0.05f, Wave::Bell, kBell, 0.15f);
                return t.Finish(0.8f);
            };
        }
        return m;
    }();
    return makers;
}

}  // namespace

Samples BackgroundMusic() {
    constexpr float kBeat = 0.5f;  // 120 beats a minute, 8 bars of 4: 16 s
    // Made as a loop because the last bar's pads start at 14 s and sound until 16.6 s: their final
    // 0.6 s lands on the opening of the buffer.
    Track t(32 * kBeat, true);
    // One chord per bar.
    const char* chords[8][3] = {{"C4", "E4", "G4"}, {"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"},
                                {"C4", "E4", "G4"}, {"E3", "G3", "B3"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"}};
    const char* bass[8] = {"C2", "A1", "F2", "G2", "C2", "E2", "F2", "G2"};
    // Eighth notes, "-" rests.
    const char* melody[8][8] = {
        {"E5", "-", "G5", "-", "A5", "G5", "E5", "-"}, {"C5", "-", "E5", "-", "D5", "C5", "A4", "-"},
        {"A4", "-", "C5", "-", "D5", "-", "C5", "A4"}, {"G4", "-", "B4", "-", "D5", "-", "-", "-"},
        {"E5", "-", "G5", "-", "C6", "-", "A5", "G5"}, {"E5", "-", "D5", "-", "B4", "-", "D5", "E5"},
        {"A5", "-", "G5", "-", "F5", "E5", "D5", "-"}, {"D5", "-", "E5", "-", "G4", "-", "-", "-"},
    };
    for (int bar = 0; bar < 8; ++bar) {
        float at = bar * 4 * kBeat;
        for (const char* n : chords[bar]) {
            t.Note(Midi(n), at, 4 * kBeat - 0.3f, Wave::Triangle, kPad, 0.07f);
            t.Note(Midi(n) + 0.08f, at, 4 * kBeat - 0.3f, Wave::Sine, kPad, 0.06f);  // a slow beating chorus
        }
        for (int beat : {0, 2}) {
            t.Note(Midi(bass[bar]) + 12, at + beat * kBeat, 0.35f, Wave::Sine, {0.01f, 0.4f, 0.3f, 0.15f}, 0.28f);
        }
        // Eight steps of 0.25 s fill the 2 s bar. The shaker takes a different seed on each step,
        // 11 to 74 over the piece, or its 64 hits would share one noise pattern.
        for (int step = 0; step < 8; ++step) {
            std::string_view n = melody[bar][step];
            float when = at + step * kBeat / 2;
            if (n != "-") {
                t.Note(Midi(n), when, 0.16f, Wave::Soft, {0.004f, 0.22f, 0, 0.12f}, 0.16f);
                t.Note(Midi(n) + 12, when, 0.1f, Wave::Bell, {0.002f, 0.3f, 0, 0.2f}, 0.03f);
            }
            // A soft shaker keeps it moving.
            t.Noise(when, 0.02f, {0.003f, 0.025f, 0, 0.02f}, step % 2 == 0 ? 0.025f : 0.015f, 0.2f, 11u + bar * 8 + step);
        }
        if (bar % 2 == 0) t.Note(Midi("C7") + (bar % 4 == 0 ? 0 : 7), at, 0.1f, Wave::Bell, {0.002f, 0.8f, 0, 0.5f}, 0.025f);
    }
    return t.Finish(0.7f);
}

Samples Effect(std::string_view name) {
    auto& makers = Makers();
    auto it = makers.find(name);
    // Synthesised anew on each call; nothing is cached here.
    return it == makers.end() ? Samples{} : it->second();
}

Samples Blip() {
    Track t(0.12f);
    t.Note(Midi("A5"), 0, 0.04f, Wave::Sine, {0.003f, 0.05f, 0, 0.03f}, 0.6f);
    return t.Finish(0.6f);
}

std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (auto& [name, maker] : Makers()) names.push_back(name);
    return names;
}

}  // namespace desktop::synth
