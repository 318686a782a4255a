/*
 * Mixes 16-bit samples from a fixed set of voices into an output buffer, writing the same sum to
 * each channel. Voice 0 is the looping music; the rest play an effect once and become free at its
 * end. Voices refer to the samples without owning them, so these must outlive the playing.
 */
#include "desktop/Mixer.h"

#include <algorithm>
#include <limits>

namespace desktop {

void Mixer::PlayMusic(std::span<const std::int16_t> samples) {
    // An empty track leaves the voice inactive, since Mix reads a sample from an active voice
    // before checking its length.
    voices_[0] = Voice{samples, 0, true, !samples.empty(), musicVolume_};
}

void Mixer::StopMusic() { voices_[0].active = false; }

void Mixer::SetMusicVolume(int volume) {
    // Kept apart from the voice too, so that the next track starts at this volume.
    musicVolume_ = std::clamp(volume, 0, kFullVolume);
    voices_[0].volume = musicVolume_;
}

bool Mixer::PlayEffect(std::span<const std::int16_t> samples) {
    if (samples.empty()) return true;
    for (int i = 1; i < kVoices; ++i) {
        if (!voices_[i].active) {
            voices_[i] = Voice{samples, 0, false, true, kFullVolume};
            return true;
        }
    }
    // Every effect voice is busy: the new sound is dropped and none is cut off.
    return false;
}

void Mixer::StopAll() {
    for (auto& v : voices_) v.active = false;
}

int Mixer::Busy() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Mix(std::span<std::int16_t> out, int channels) {
    channels = std::max(channels, 1);
    // With 2 channels, 7 values make 3 frames and one value left over.
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (auto& v : voices_) {
            if (!v.active) continue;
            sum += v.samples[v.at] * v.volume / kFullVolume;
            // At the end the position returns to 0; music plays on from there, an effect's voice
            // becomes free.
            if (++v.at == v.samples.size()) {
                v.at = 0;
                v.active = v.loop;
            }
        }
        // Loud voices together are clamped: 30000 + 10000 gives 32767 instead of wrapping to a
        // negative value.
        const auto sample = static_cast<std::int16_t>(std::clamp<int>(sum, std::numeric_limits<std::int16_t>::min(),
                                                                       std::numeric_limits<std::int16_t>::max()));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f * channels), channels, sample);
    }
    // A partial last frame (never asked for by SDL) is silence.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * channels), out.end(), std::int16_t{0});
}

}  // namespace desktop
