/*
 * Turns numbers and dates into text and back. Both number writers share one path: Digits has
 * to_chars produce the decimal digits, FromScientific stores them as a Decimal, and FixedImpl or
 * GeneralImpl lays them out, FixedImpl after rounding with RoundAt. Working on decimal digits
 * rather than on the binary value is what makes halves round as they read. Number parsing trims
 * the text in NumberBody, then lets from_chars read it and demands that nothing is left over.
 * Dates are checked by shape first and by IsValid last.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace plat::text {
namespace {

constexpr int kDoubleFixedDigits = 15;
constexpr int kFloatFixedDigits = 7;
// Without a digit limit, General leaves plain notation beyond these widths; 17 and 9 digits are
// also enough to identify any double or float.
constexpr int kDoubleGeneralWidth = 17;
constexpr int kFloatGeneralWidth = 9;
constexpr int kMaxDecimals = 20;

// A non-negative decimal number 0.digits × 10^scale; no leading or trailing zeros in digits,
// empty digits for zero.
struct Decimal {
    // 1100.5 is held as digits "11005" with scale 4, and 0.0001 as "1" with scale -3.
    std::string digits;
    int scale = 0;
};

// Splits to_chars scientific output "d.ddde±XX" into a Decimal.
Decimal FromScientific(const char* first, const char* last) {
    Decimal d;
    const char* e = std::find(first, last, 'e');
    for (const char* p = first; p < e; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    const char* expStart = e + 1;
    // from_chars rejects a plus sign, so the one to_chars writes is skipped by hand.
    if (expStart < last && *expStart == '+') {
        ++expStart;
    }
    std::from_chars(expStart, last, exponent);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    // The exponent counts from after the first digit and the scale from before it, hence the one
    // added: "1.1005e+03" gives scale 4.
    d.scale = d.digits.empty() ? 0 : exponent + 1;
    return d;
}

template <typename Float>
Decimal Digits(Float magnitude, int significantDigits) {
    if (magnitude == 0) {
        return {};
    }
    char buf[64];
    // Scientific precision counts the digits after the point, so one less than the wanted total is
    // asked for. With no count given, the overload without a precision yields the shortest text
    // that reads back the same.
    const auto result = significantDigits > 0
                            ? std::to_chars(buf, buf + sizeof buf, magnitude,
                                            std::chars_format::scientific, significantDigits - 1)
                            : std::to_chars(buf, buf + sizeof buf, magnitude,
                                            std::chars_format::scientific);
    return FromScientific(buf, result.ptr);
}

// Keeps `keep` digits, rounding the rest half away from zero.
void RoundAt(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    // The first dropped place lies left of the first digit, so it is a zero and the value rounds
    // to nothing: 0.0004 at two decimals has scale -3 and keep -1.
    if (keep < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // The carry runs left over nines, which would become trailing zeros and are cut off. If
        // all kept digits are nines, or none are kept, a single 1 one place higher remains: 9.995
        // at two decimals goes from "9995" with scale 1 to "1" with scale 2 and prints 10.00.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
            d.digits.resize(static_cast<size_t>(i) + 1);
        } else {
            d.digits.assign(1, '1');
            ++d.scale;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }
}

// Positions outside the stored digits read as zero, which supplies both the zero after the point
// in 0.01 and the trailing ones in 1200.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                     : '0';
}

template <typename Float>
std::optional<std::string> NonFinite(Float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

template <typename Float>
std::string FixedImpl(Float value, int decimals, int significantDigits) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    Decimal d = Digits(std::fabs(value), significantDigits);
    // The scale is the number of digits before the point, so adding the decimals gives the number
    // to keep: 2.675 is "2675" with scale 1, and two decimals keep 3, giving "268".
    RoundAt(d, d.scale + decimals);
    std::string out;
    // The sign is decided after rounding: -0.001 at two decimals has no digits left and prints
    // 0.00.
    if (!d.digits.empty() && std::signbit(value)) {
        out.push_back('-');
    }
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) {
            out.push_back(DigitAt(d, i));
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) {
            out.push_back(DigitAt(d, d.scale + i));
        }
    }
    return out;
}

template <typename Float>
std::string GeneralImpl(Float value, int significantDigits, int plainWidth) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    const Decimal d = Digits(std::fabs(value), significantDigits);
    if (d.digits.empty()) {
        return "0";
    }
    const int count = static_cast<int>(d.digits.size());
    // A digit limit sets the width by itself: 123456 with a limit of 3 has scale 6 and prints
    // 1.23E+05. Without one, 1E+17 as a double has scale 18 against a width of 17 and turns
    // scientific, while 0.0001 with scale -3 is the smallest power of ten still written plainly.
    const int width = significantDigits > 0 ? significantDigits : std::max(count, plainWidth);
    const bool scientific = d.scale > width || d.scale < -3;
    std::string out;
    if (std::signbit(value)) {
        out.push_back('-');
    }
    int pointAt = scientific ? 1 : d.scale;  // digits before the decimal point
    if (pointAt > 0) {
        for (int i = 0; i < pointAt; ++i) {
            out.push_back(DigitAt(d, i));
        }
    } else {
        out.push_back('0');
    }
    if (count > std::max(pointAt, 0)) {
        out.push_back('.');
        // A negative pointAt counts the zeros between the point and the first digit, three for
        // 0.0001.
        for (int i = pointAt; i < 0; ++i) {
            out.push_back('0');
        }
        out.append(d.digits, static_cast<size_t>(std::max(pointAt, 0)));
    }
    if (scientific) {
        const int exponent = d.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out.push_back('0');
        }
        out += std::to_string(magnitude);
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Drops a leading '+' (from_chars does not take one) unless a second sign follows.
std::optional<std::string_view> NumberBody(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        // A second sign has to be refused here, because once the plus is gone from_chars would
        // read "+-5" as -5.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    const auto body = NumberBody(text);
    if (!body) {
        return std::nullopt;
    }
    Int value{};
    const auto [ptr, ec] = std::from_chars(body->data(), body->data() + body->size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is compared too;
    // without that "12abc" would read as 12. A value too large for the type comes back as an error
    // code.
    if (ec != std::errc() || ptr != body->data() + body->size()) {
        return std::nullopt;
    }
    return value;
}

template <typename Float>
std::optional<Float> ParseReal(std::string_view text) {
    const auto body = NumberBody(text);
    if (!body) {
        return std::nullopt;
    }
    // Only plain decimal forms: no "inf", "nan" or hexadecimal.
    const bool plain = std::all_of(body->begin(), body->end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    });
    if (!plain) {
        return std::nullopt;
    }
    Float value{};
    const auto [ptr, ec] = std::from_chars(body->data(), body->data() + body->size(), value,
                                           std::chars_format::general);
    if (ec != std::errc() || ptr != body->data() + body->size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void AppendPadded(std::string& out, int value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Reads exactly `width` ASCII digits at `pos`.
std::optional<int> FixedWidthNumber(std::string_view text, size_t pos, size_t width) {
    int value = 0;
    // There is no bounds check here: callers must compare the length of the text before asking for
    // a field.
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string Fixed(double value, int decimals) { return FixedImpl(value, decimals, kDoubleFixedDigits); }

std::string Fixed(float value, int decimals) { return FixedImpl(value, decimals, kFloatFixedDigits); }

std::string TwoDigits(int value) {
    // Widened first because the negation of the lowest int does not fit in an int.
    const auto wide = static_cast<long long>(value);
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    if (wide < 0) {
        out.push_back('-');
    }
    if (digits.size() < 2) {
        out.push_back('0');
    }
    out += digits;
    return out;
}

std::string General(double value, int maxSignificantDigits) {
    // A negative limit becomes 0 and so means the shortest form; more than 17 is cut to 17.
    return GeneralImpl(value, std::clamp(maxSignificantDigits, 0, kDoubleGeneralWidth), kDoubleGeneralWidth);
}

std::string General(float value) { return GeneralImpl(value, 0, kFloatGeneralWidth); }

std::string FormatDate(const LocalDateTime& v) {
    std::string out;
    out.reserve(10);
    AppendPadded(out, v.year, 4);
    out.push_back('-');
    AppendPadded(out, v.month, 2);
    out.push_back('-');
    AppendPadded(out, v.day, 2);
    return out;
}

std::string FormatDateTime(const LocalDateTime& v) {
    std::string out = FormatDate(v);
    out.push_back(' ');
    AppendPadded(out, v.hour, 2);
    out.push_back(':');
    AppendPadded(out, v.minute, 2);
    out.push_back(':');
    AppendPadded(out, v.second, 2);
    return out;
}

std::optional<LocalDateTime> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = FixedWidthNumber(text, 0, 4);
    const auto month = FixedWidthNumber(text, 5, 2);
    const auto day = FixedWidthNumber(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const LocalDateTime v = MakeDateTime(*year, *month, *day);
    // The right widths still allow month 13 or day 00, which is left to IsValid.
    if (!IsValid(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // ParseDate handles the first ten characters, so the date rules stay in one place; the IsValid
    // call below then judges the time fields.
    const auto date = ParseDate(text.substr(0, 10));
    const auto hour = FixedWidthNumber(text, 11, 2);
    const auto minute = FixedWidthNumber(text, 14, 2);
    const auto second = FixedWidthNumber(text, 17, 2);
    if (!date || !hour || !minute || !second) {
        return std::nullopt;
    }
    const LocalDateTime v = MakeDateTime(date->year, date->month, date->day, *hour, *minute, *second);
    if (!IsValid(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> TryParseInt(std::string_view text) { return ParseInteger<int>(text); }

std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<double> TryParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<float> TryParseFloat(std::string_view text) { return ParseReal<float>(text); }

// The default hides whether the text was bad or really held that number; callers that must know
// use TryParseInt.
int ParseInt(std::string_view text, int def) { return TryParseInt(text).value_or(def); }

std::int64_t ParseInt64(std::string_view text, std::int64_t def) {
    return TryParseInt64(text).value_or(def);
}

double ParseDouble(std::string_view text, double def) { return TryParseDouble(text).value_or(def); }

float ParseFloat(std::string_view text, float def) { return TryParseFloat(text).value_or(def); }

}  // namespace plat::text
