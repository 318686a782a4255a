// SoundPlayer that plays nothing and keeps a record of what it was asked to play, for tests
// and the headless driver: effects as their name, music as "music:start:NAME" and
// "music:stop" (every call is recorded, also a stop with no music playing).
#pragma once

#include <string>
#include <vector>

#include "platform/core/SoundPlayer.h"

namespace plat {

class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(std::string_view name) override;

    // Returns the record since the last call and starts a new one.
    std::vector<std::string> TakeRecord();
    const std::vector<std::string>& Record() const { return record_; }

    float MusicVolume() const { return volume_; }
    // The music playing, empty when none.
    const std::string& CurrentMusic() const { return music_; }

private:
    std::vector<std::string> record_;
    std::string music_;
    float volume_ = 1.0f;
};

}  // namespace plat
