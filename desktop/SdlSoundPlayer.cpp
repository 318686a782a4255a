#include "desktop/SdlSoundPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "desktop/Synth.h"

namespace desktop {

namespace {

constexpr std::string_view kPrefix = "Resources://Music/";
constexpr std::string_view kMusicName = "bg";
constexpr int kMusicChannel = 0;  // reserved: effects never take it

std::string_view BareName(std::string_view name) {
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    while (name.ends_with('/')) name.remove_suffix(1);
    return name;
}

// The sound libraries under SDL print their own complaints while they probe for a device
// (a machine without one gets a screenful); the game says what matters in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlSoundPlayer::SdlSoundPlayer(bool openNow) {
    if (openNow) Open();
}

void SdlSoundPlayer::Open() {
    if (tried_) return;
    tried_ = true;
    bool opened = false, started = false;
    std::string problem;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            problem = Mix_GetError();
            started = true;
        } else {
            opened = true;
        }
    }
    if (!opened) {
        spdlog::warn("sound: no audio device ({}); playing silently", problem);
        // Without a device the subsystem would only keep polling for one. Shutting it down
        // waits for the polling thread's next wake; a worker waits for it. Only the audio is
        // shut there: the subsystem's count is settled on this thread, in the destructor.
        if (started) closer_ = std::thread([] { SDL_AudioQuit(); });
        return;
    }
    audioStarted_ = true;
    open_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    maker_ = std::thread([this] { MakeSounds(); });
}

void SdlSoundPlayer::MakeSounds() {
    Uint64 started = SDL_GetPerformanceCounter();
    SoundMap made;
    made.emplace(std::string(kMusicName), Make(synth::BackgroundMusic()));
    for (auto& name : synth::EffectNames()) made.emplace(name, Make(synth::Effect(name)));
    std::unique_ptr<Sound> blip = Make(synth::Blip());
    spdlog::debug("sound: {} sounds made in {:.0f} ms ({} Hz, {} channels)", made.size() + 1,
                  1000.0 * (SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency(), frequency_, channels_);
    std::lock_guard lock(mutex_);
    sounds_ = std::move(made);
    blip_ = std::move(blip);
    ready_ = true;
    // Music asked for before the sounds were made starts now.
    if (!music_.empty()) StartMusic();
}

SdlSoundPlayer::~SdlSoundPlayer() {
    if (maker_.joinable()) maker_.join();
    if (closer_.joinable()) {
        closer_.join();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : sounds_) {
            if (sound && sound->chunk) Mix_FreeChunk(sound->chunk);
        }
        if (blip_ && blip_->chunk) Mix_FreeChunk(blip_->chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlSoundPlayer::Sound> SdlSoundPlayer::Make(const std::vector<float>& samples) const {
    auto sound = std::make_unique<Sound>();
    if (samples.empty()) return sound;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, synth::kSampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        spdlog::warn("sound: cannot convert for the device: {}", SDL_GetError());
        return sound;
    }
    std::size_t bytes = samples.size() * sizeof(float);
    sound->pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(sound->pcm.data(), samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = sound->pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            spdlog::warn("sound: conversion failed: {}", SDL_GetError());
            sound->pcm.clear();
            return sound;
        }
        sound->pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        sound->pcm.resize(bytes);
    }
    sound->chunk = Mix_QuickLoad_RAW(sound->pcm.data(), static_cast<Uint32>(sound->pcm.size()));
    return sound;
}

const SdlSoundPlayer::Sound* SdlSoundPlayer::Find(std::string_view name) const {
    auto it = sounds_.find(BareName(name));
    return it == sounds_.end() || !it->second->chunk ? nullptr : it->second.get();
}

void SdlSoundPlayer::LogUnknownOnce(std::string_view name, const char* what) {
    if (unknownLogged_.emplace(name).second) spdlog::info("sound: no {} named '{}'", what, name);
}

void SdlSoundPlayer::PlayMusic(std::string_view name) {
    std::lock_guard lock(mutex_);
    music_ = std::string(name);
    if (ready_) StartMusic();
}

void SdlSoundPlayer::StartMusic() {
    Mix_HaltChannel(kMusicChannel);
    const Sound* sound = Find(music_);
    if (!sound) {
        LogUnknownOnce(music_, "music");
        return;
    }
    Mix_Volume(kMusicChannel, static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    Mix_PlayChannel(kMusicChannel, sound->chunk, -1);
}

void SdlSoundPlayer::StopMusic() {
    std::lock_guard lock(mutex_);
    music_.clear();
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlSoundPlayer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (open_) Mix_Volume(kMusicChannel, static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

void SdlSoundPlayer::PlayEffect(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (!ready_) return;
    const Sound* sound = Find(name);
    if (!sound) {
        LogUnknownOnce(name, "sound");
        sound = blip_.get();
        if (!sound || !sound->chunk) return;
    }
    // Every channel busy: the effect is dropped, as a phone would.
    Mix_PlayChannel(-1, sound->chunk, 0);
}

}  // namespace desktop
