// The reward records of RecordCallBack.
#include "FuzzQuiet.h"
#include "bridge/HostPayloads.h"

// Takes only the count of the accepted records; the volatile keeps that read from being dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto records = gp::ParseCoinRecords(AsText(data, size))) {
        volatile std::size_t sink = records->size();
        (void)sink;
    }
    return 0;
}
