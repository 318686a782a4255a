// The sound player of the desktop: every sound synthesised when the device opens
// (desktop/Synth) and mixed by desktop/Mixer on SDL's audio device. Music loops on a voice of
// its own at the music volume; effects take any free voice. Names are
// "Resources://Music/NAME" (the bare NAME is accepted too). An unknown effect plays a short
// blip and an unknown music stays silent, each logged once. Without an audio device
// everything is silent and the player says so once.
//
// Opening is split so that the frame loop never waits on it: the device is opened on the
// caller's thread, the sounds are synthesised on a worker (most of a tenth of a second) and
// join the player when done; after a failed probe the audio subsystem is shut down on a
// worker too (SDL waits for its device-watching thread to wake, up to a tenth of a second).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL_audio.h>

#include "desktop/Mixer.h"
#include "platform/core/SoundPlayer.h"

namespace desktop {

class SdlSoundPlayer : public plat::SoundPlayer {
public:
    // With `openNow` false the device is opened and the sounds made by Open(): probing for a
    // device takes about a tenth of a second, which the window need not wait for. Until then
    // effects are dropped and the music asked for starts when the device opens (and its
    // sounds are made).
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
    // The music's voice is playing on the device, at this volume (0 … Mixer::kFullVolume).
    bool MusicPlaying(int* volume = nullptr) const;

private:
    // Mono samples at the synthesiser's rate, as the mixer takes them.
    using Pcm = std::vector<std::int16_t>;
    using SoundMap = std::map<std::string, Pcm, std::less<>>;

    static Pcm Make(const std::vector<float>& samples);
    static void Feed(void* self, Uint8* stream, int bytes);  // the device's thread
    // On the worker: every sound, then into the player.
    void MakeSounds();
    // Under the lock.
    const Pcm* Find(std::string_view name) const;
    void StartMusic();
    void LogUnknownOnce(std::string_view name, const char* what);

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::thread maker_;
    std::thread closer_;
    // The worker hands the sounds over under it; the music and the volume are written by the
    // caller's thread only, and read by the worker under it. The mixer is also under the
    // device's lock (its thread mixes).
    mutable std::mutex mutex_;
    bool ready_ = false;  // the sounds are made
    SoundMap sounds_;
    Pcm blip_;
    Mixer mixer_;
    std::string music_;
    float musicVolume_ = 1;
    std::set<std::string, std::less<>> unknownLogged_;
};

}  // namespace desktop
