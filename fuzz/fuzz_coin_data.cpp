// The coin result of onCoinCallBack.
#include "FuzzQuiet.h"
#include "bridge/HostPayloads.h"

// Adds up an accepted result's fields into a volatile, so the reads cannot be optimised away.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto coin = gp::ParseCoinData(AsText(data, size))) {
        volatile int sink = coin->number + coin->totalNumber + coin->rewardType;
        (void)sink;
    }
    return 0;
}
