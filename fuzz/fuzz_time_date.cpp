// The day-of-month service's answer.
#include "FuzzQuiet.h"
#include "bridge/TimePayloads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = AsText(data, size);
    if (auto date = gp::ParseTimeDate(text)) {
        volatile int day = gp::DayOfMonthFromDatetime(date->datetime).value_or(0);
        (void)day;
    }
    // The day reader on its own, on any text.
    volatile int day = gp::DayOfMonthFromDatetime(text).value_or(0);
    (void)day;
    return 0;
}
