// The game's sounds mixed for the audio device: a few voices of mono 16-bit samples, summed
// into interleaved 16-bit frames (each voice on every output channel), clipped at full
// scale. Voice 0 is kept for the music, which loops; effects take any other free voice and
// play once; with every voice busy an effect is dropped, as a phone would.
//
// Not thread-safe: the caller locks the audio device around every call but Mix, which runs on
// the device's own thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace desktop {

class Mixer {
public:
    static constexpr int kVoices = 16;
    static constexpr int kFullVolume = 128;

    // Starts the music (looping) on its own voice, from the beginning.
    void PlayMusic(std::span<const std::int16_t> samples);
    void StopMusic();
    void SetMusicVolume(int volume);  // 0 … kFullVolume
    // False when every effect voice is busy (the effect is dropped).
    bool PlayEffect(std::span<const std::int16_t> samples);
    void StopAll();

    // Fills `out` (frames × channels interleaved samples) with the voices, moving them on.
    void Mix(std::span<std::int16_t> out, int channels);

    int Busy() const;
    bool MusicPlaying() const { return voices_[0].active; }
    int MusicVolume() const { return musicVolume_; }

private:
    struct Voice {
        std::span<const std::int16_t> samples;
        std::size_t at = 0;
        bool loop = false;
        bool active = false;
        int volume = kFullVolume;
    };
    std::array<Voice, kVoices> voices_{};
    int musicVolume_ = kFullVolume;
};

}  // namespace desktop
