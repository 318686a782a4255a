/*
 * Plays synthesized music and effects through one SDL audio device. Open starts the device, then a
 * worker makes the sounds and publishes them; music asked for earlier is remembered and starts at
 * that point. Two locks are in use: mutex_ covers the sounds and the requests, SDL's device lock
 * covers the mixer, which the audio thread reads. Where both are needed, mutex_ is taken first.
 */
#include "desktop/SdlSoundPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "desktop/Synth.h"

namespace desktop {

namespace {

constexpr std::string_view kPrefix = "Resources://Music/";
constexpr std::string_view kMusicName = "bg";
constexpr int kChannels = 2;

std::string_view BareName(std::string_view name) {
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    while (name.ends_with('/')) name.remove_suffix(1);
    return name;
}

// The sound libraries under SDL print their own complaints while they probe for a device
// (a machine without one gets a screenful); the game says what matters in one line instead.
class QuietStderr {
public:
    // Redirects the descriptor for the whole process, so whatever other threads print meanwhile is
    // lost too. Without a saved descriptor nothing is redirected, as it could not be put back.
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

// Runs on SDL's audio thread with the device lock held. It takes no mutex_, so a thread holding
// mutex_ can wait for the device lock without deadlock. SDL counts bytes: 1024 stereo frames are
// 4096 bytes, or 2048 samples.
void SdlSoundPlayer::Feed(void* self, Uint8* stream, int bytes) {
    auto* player = static_cast<SdlSoundPlayer*>(self);
    player->mixer_.Mix({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)},
                       kChannels);
}

void SdlSoundPlayer::Open() {
    // One attempt only, even when it fails.
    if (tried_) return;
    tried_ = true;
    // Kept for after the quiet block, so that the warning is not swallowed with the libraries'
    // output.
    std::string problem;
    bool started = false;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            started = true;
            SDL_AudioSpec want{};
            want.freq = synth::kSampleRate;
            want.format = AUDIO_S16SYS;
            want.channels = kChannels;
            want.samples = 1024;
            want.callback = &SdlSoundPlayer::Feed;
            want.userdata = this;
            // No changes allowed: SDL converts to whatever the device really takes.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (device_ == 0) problem = SDL_GetError();
        }
    }
    if (device_ == 0) {
        spdlog::warn("sound: no audio device ({}); playing silently", problem);
        // Without a device the subsystem would only keep polling for one. Shutting it down
        // waits for the polling thread's next wake; a worker waits for it. Only the audio is
        // shut there: the subsystem's count is settled on this thread, in the destructor.
        if (started) closer_ = std::thread([] { SDL_AudioQuit(); });
        return;
    }
    // Silence until the sounds are made; the mixer has no voice before.
    SDL_PauseAudioDevice(device_, 0);
    // Started only with an open device, so ready_ implies one; PlayMusic and PlayEffect rely on
    // that and do not test device_.
    maker_ = std::thread([this] { MakeSounds(); });
}

void SdlSoundPlayer::MakeSounds() {
    Uint64 started = SDL_GetPerformanceCounter();
    // Built without the lock, so callers do not wait for the synthesis; mutex_ is held only to
    // publish the result.
    SoundMap made;
    made.emplace(std::string(kMusicName), Make(synth::BackgroundMusic()));
    for (auto& name : synth::EffectNames()) made.emplace(name, Make(synth::Effect(name)));
    Pcm blip = Make(synth::Blip());
    spdlog::debug("sound: {} sounds made in {:.0f} ms", made.size() + 1,
                  1000.0 * (SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency());
    std::lock_guard lock(mutex_);
    sounds_ = std::move(made);
    blip_ = std::move(blip);
    ready_ = true;
    SDL_LockAudioDevice(device_);
    // Applies a volume that may have been set before the device was open.
    mixer_.SetMusicVolume(static_cast<int>(std::lround(musicVolume_ * Mixer::kFullVolume)));
    SDL_UnlockAudioDevice(device_);
    // Music asked for before the sounds were made starts now.
    if (!music_.empty()) StartMusic();
}

SdlSoundPlayer::~SdlSoundPlayer() {
    // The worker uses the device and the mixer, so it must end before either goes.
    if (maker_.joinable()) maker_.join();
    if (closer_.joinable()) {
        closer_.join();
        // Gives back the count taken in Open. Only one of the two branches can run, as closer_ is
        // started only without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // its thread stops here, before the sounds go
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SdlSoundPlayer::Pcm SdlSoundPlayer::Make(const std::vector<float>& samples) {
    Pcm pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float x) {
        // Not-a-number would pass through clamp, so it becomes silence first. 0.5 gives 16384, and
        // -1 gives -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(std::isfinite(x) ? x : 0.0f, -1.0f, 1.0f) * 32767));
    });
    return pcm;
}

// The caller holds mutex_. A sound without samples counts as missing.
const SdlSoundPlayer::Pcm* SdlSoundPlayer::Find(std::string_view name) const {
    auto it = sounds_.find(BareName(name));
    return it == sounds_.end() || it->second.empty() ? nullptr : &it->second;
}

void SdlSoundPlayer::LogUnknownOnce(std::string_view name, const char* what) {
    // Music and effects share this set, so a name is logged once whichever asks first.
    if (unknownLogged_.emplace(name).second) spdlog::info("sound: no {} named '{}'", what, name);
}

void SdlSoundPlayer::PlayMusic(std::string_view name) {
    std::lock_guard lock(mutex_);
    music_ = std::string(name);
    if (ready_) StartMusic();
}

// The caller holds mutex_, and the sounds are ready. An unknown name stops the music that was
// playing.
void SdlSoundPlayer::StartMusic() {
    const Pcm* sound = Find(music_);
    if (!sound) LogUnknownOnce(music_, "music");
    SDL_LockAudioDevice(device_);
    if (sound) {
        mixer_.PlayMusic(*sound);
    } else {
        mixer_.StopMusic();
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlSoundPlayer::StopMusic() {
    std::lock_guard lock(mutex_);
    // Cleared even without a device, so that MakeSounds does not start music already called off.
    music_.clear();
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.StopMusic();
    SDL_UnlockAudioDevice(device_);
}

void SdlSoundPlayer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetMusicVolume(static_cast<int>(std::lround(musicVolume_ * Mixer::kFullVolume)));
    SDL_UnlockAudioDevice(device_);
}

void SdlSoundPlayer::PlayEffect(std::string_view name) {
    std::lock_guard lock(mutex_);
    // Effects asked for too early are dropped, not played late as music is.
    if (!ready_) return;
    const Pcm* sound = Find(name);
    if (!sound) {
        LogUnknownOnce(name, "sound");
        // An unknown effect is heard as the blip.
        sound = &blip_;
        if (sound->empty()) return;
    }
    SDL_LockAudioDevice(device_);
    mixer_.PlayEffect(*sound);
    SDL_UnlockAudioDevice(device_);
}

// Asks the mixer, not music_, so music still waiting for its sounds counts as not playing. Without
// a device `volume` is left as it was.
bool SdlSoundPlayer::MusicPlaying(int* volume) const {
    if (device_ == 0) return false;
    SDL_LockAudioDevice(device_);
    bool playing = mixer_.MusicPlaying();
    if (volume) *volume = mixer_.MusicVolume();
    SDL_UnlockAudioDevice(device_);
    return playing;
}

}  // namespace desktop
