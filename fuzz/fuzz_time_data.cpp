// The date-and-time service's answer.
#include "FuzzQuiet.h"
#include "bridge/TimePayloads.h"
#include "platform/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto time = gp::ParseTimeData(AsText(data, size))) {
        // Takes what stands before the first space; without one, find returns npos and substr
        // keeps the whole text, so ParseDate still gets it.
        const std::string date = time->sysTime2.substr(0, time->sysTime2.find(' '));
        volatile bool readable = plat::text::ParseDate(date).has_value() && plat::text::ParseDateTime(time->sysTime2);
        (void)readable;
    }
    return 0;
}
