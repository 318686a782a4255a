// Number and date texts in the exact forms the game shows and stores.
//
// Fixed: "0.00"-style forms. The value is first reduced to 15 significant digits (7 for a
// float), then rounded half away from zero to the wanted decimals, so 2.675 and 1.005 show
// "2.68" and "1.01" although their doubles lie just below. A result that rounds to zero is
// written without a sign ("0.00", never "-0.00").
// General: the shortest text that reads back as the same double (or float). Plain notation
// from 0.0001 up to below 1E+17 (1E+09 for a float); outside that, one digit, the rest after
// the point and a signed exponent of at least two digits: 0.3, 12, 1100.5, 0.0001, 1E-05,
// 1E+17, 1.5E+20; zero is "0" whatever its sign. With a digit limit P the plain range ends
// below 1E+P instead.
// Non-finite values are written "NaN", "Infinity", "-Infinity" by both.
// Dates: "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd", parsed strictly (exact widths, real dates).
// Parse*: the whole text must be the number (surrounding blanks allowed, leading '+' or '-');
// anything else, out-of-range values, NaN and infinities give nullopt / the default.
// Pure functions; the caller logs bad input with its own context (which key, which answer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace plat::text {

std::string Fixed(double value, int decimals);
std::string Fixed(float value, int decimals);

// "{0:00}": at least two digits, sign in front (5 -> "05", -5 -> "-05", 123 -> "123").
std::string TwoDigits(int value);

// maxSignificantDigits = 0 gives the shortest round-trip digits; a positive count rounds to
// that many first (15 hides the tail of products such as 35 * 0.01 = 0.35000000000000003).
std::string General(double value, int maxSignificantDigits = 0);
std::string General(float value);

std::string FormatDateTime(const LocalDateTime& value);  // "2024-01-31 09:05:00"
std::string FormatDate(const LocalDateTime& value);      // "2024-01-31"
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
std::optional<LocalDateTime> ParseDate(std::string_view text);  // midnight of that day

std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);

int ParseInt(std::string_view text, int def);
std::int64_t ParseInt64(std::string_view text, std::int64_t def);
double ParseDouble(std::string_view text, double def);
float ParseFloat(std::string_view text, float def);

}  // namespace plat::text
