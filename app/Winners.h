// The winners shown on the game screen and in the super red packet panel: generated names,
// the marquee's announcement and scroll timing, and the winner row's amount, date and
// highlight. Everything is drawn on the device; nothing is read from the host or the wallet.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"

namespace gp::winners {

// Surname (one of 160, "司徒" the one with two characters) + one given-name character,
// or two when the length draw (0..5) is 3 or more. Draws, in order: surname, length,
// first character, second character.
std::string GetChinessName(plat::Random& random);
std::size_t SurnameCount();
std::size_t GivenPoolSize();

// "微信用户【name】成功提取100元奖金" for a draw (1..10) below 4, otherwise 200 yuan.
std::string Announcement(const std::string& name, int draw);
// The text the marquee shows the moment it becomes visible (always the 100-yuan form).
std::string FirstAnnouncement(const std::string& name);

// The marquee starts at local x `kMarqueeBeginX` and moves left to −(width + 400) at 100
// units a second: a message 600 units wide scrolls for 10 s.
inline constexpr float kMarqueeBeginX = 800;
inline constexpr float kMarqueeEndX = 400;
inline constexpr float kMarqueeSpeed = 100;
float ScrollDistance(float preferredWidth);
float ScrollSeconds(float distance);

// Winner rows: an amount of 1..8799 cents (0.01..87.99 yuan); above 50.00 yuan the row is
// highlighted. Decided on whole cents, so 50.00 never reads as a hair above 50.
inline constexpr int kRowMinCents = 1;
inline constexpr int kRowMaxCents = 8799;
inline constexpr int kHighlightAboveCents = 5000;
inline bool RowHighlighted(int cents) { return cents > kHighlightAboveCents; }
std::string CentsText(int cents);
// "2026-1-5": year, month and day without leading zeros.
std::string RowDate(const plat::LocalDateTime& today);

}  // namespace gp::winners
