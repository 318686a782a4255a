// The sound player of the desktop: every sound synthesised when the device opens
// (desktop/Synth) and mixed by desktop/Mixer on SDL's audio device. Music loops on a voice of
// its own at the music volume; effects take any free voice. Names are "Resources://Music/NAME" (the bare NAME is accepted too).
// An unknown effect plays a short blip and an unknown music stays silent, each logged once.
// Without an audio device everything is silent and the player says so once.
#pragma once

#include <map>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_audio.h>

#include "desktop/Mixer.h"
#include "platform/core/SoundPlayer.h"


namespace desktop {

class SdlSoundPlayer : public plat::SoundPlayer {
public:
    // With `openNow` false the device is opened and the sounds made by Open(): probing for a
    // device takes about a tenth of a second, which the window need not wait for. Until then
    // effects are dropped and the music asked for starts when the device opens.
    explicit SdlSoundPlayer(bool openNow = true);
    // Opens the device (once; later calls do nothing).
    void Open();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(std::string_view name) override;

    // An audio device is open.
    bool Audible() const { return device_ != 0; }
    float MusicVolume() const { return musicVolume_; }
    const std::string& CurrentMusic() const { return music_; }

private:
    // Mono samples at the synthesiser's rate, as the mixer takes them.
    using Pcm = std::vector<std::int16_t>;
    static Pcm Make(const std::vector<float>& samples);
    static void Feed(void* self, Uint8* stream, int bytes);  // the device's thread
    const Pcm* Find(std::string_view name) const;
    void LogUnknownOnce(std::string_view name, const char* what);

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_;  // under the device's lock
    std::map<std::string, Pcm, std::less<>> sounds_;
    Pcm blip_;
    std::string music_;
    float musicVolume_ = 1;
    std::set<std::string, std::less<>> unknownLogged_;
};

}  // namespace desktop
