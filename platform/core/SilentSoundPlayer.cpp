/*
 * Stands in for sound output by appending a line of text per play or stop request and remembering
 * the current music and volume.
 */
#include "platform/core/SilentSoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace plat {

void SilentSoundPlayer::PlayMusic(std::string_view name) {
    music_ = name;
    record_.push_back("music:start:" + music_);
}

void SilentSoundPlayer::StopMusic() {
    music_.clear();
    record_.emplace_back("music:stop");
}

void SilentSoundPlayer::SetMusicVolume(float volume) {
    // NaN is tested first because clamp would pass it through; it counts as silence.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void SilentSoundPlayer::PlayEffect(std::string_view name) { record_.emplace_back(name); }

std::vector<std::string> SilentSoundPlayer::TakeRecord() {
    std::vector<std::string> taken;
    taken.swap(record_);
    return taken;
}

}  // namespace plat
