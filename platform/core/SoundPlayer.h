// Sound output: looping music and one-shot effects, addressed by names such as
// "Resources://Music/bg". The game calls it from the main thread; an unknown name is the
// player's to log, never an error for the caller.
#pragma once

#include <string_view>

namespace plat {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Replaces any music playing; loops until stopped.
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void StopMusic() = 0;
    // 0 (silent) .. 1 (full); values outside are clamped.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(std::string_view name) = 0;
};

}  // namespace plat
