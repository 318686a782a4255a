// Level milestones as plain rules: which milestone a newly reached level makes due, whether
// it may still become claimable, how full its bar is, its progress label, and the stored
// record of the six states ("TargetReward"). No scene, no store: TargetReward applies them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gp::milestones {

inline constexpr int kCount = 6;
// Levels to pass for milestones 0 to 5.
inline constexpr std::array<int, kCount> kTargets{5, 10, 25, 50, 100, 300};

// itemState: 0 target not yet met, 1 claimable, 2 claimed.
inline constexpr int kNotMet = 0;
inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 2;

using States = std::array<int, kCount>;

// The milestone (0..5) that becomes due when the current level becomes `newLevel` (so
// newLevel − 1 levels are passed), or −1.
int DueMilestone(int newLevel);

// A due milestone becomes claimable only from "not met" and only if it was never claimed
// (its "LevelTrue" key is not 1): replaying past its level after a restart pays nothing again.
bool MayBecomeClaimable(int state, int levelTrue);

// Bar fill of a milestone after `levelsDone` passed levels: 0..1.
float BarFill(int target, int levelsDone);

// Whether the tip marker on the entry shows: while some milestone waits to be claimed.
bool AnyClaimable(const States& states);

// "<color=#5B225F>完成关卡</color><color=#51BA32> 3</color><color=#a541aa>/5</color>"
std::string ProgressLabel(int done, int target);

// The record `TargetDatas` = {"targetItems":[{"state":n}, …]} by milestone position. A text
// that does not parse, a missing entry or a state outside 0..2 reads as 0 with a log line.
States ParseStates(std::string_view json);
std::string StatesJson(const States& states);

}  // namespace gp::milestones
