// Every sound of the game, synthesised as mono PCM at start-up: the looping background
// music and the one-shot effects, by the name that follows "Resources://Music/". No files,
// no SDL: the sound player converts these samples for the audio device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop::synth {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;  // mono, -1..1

// A gentle 16-second loop (pads, plucked melody, soft bass) that joins its end to its start.
Samples BackgroundMusic();
// The effect of that name ("pop", "coin", "Liandian/3", …); empty when there is none.
Samples Effect(std::string_view name);
// The short blip for names nobody made a sound for.
Samples Blip();
// Every effect name Effect() answers.
std::vector<std::string> EffectNames();

}  // namespace desktop::synth
