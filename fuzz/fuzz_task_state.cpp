// The withdrawal tier state of onTaskCallBack.
#include "FuzzQuiet.h"
#include "bridge/HostPayloads.h"

// Folds two fields of each task into one total, so that every task of an accepted state is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto state = gp::ParseTaskJsonDate(AsText(data, size))) {
        int sum = 0;
        for (const auto& task : state->TxTask) sum += task.CurMoney ^ task.getRemainTimes;
        volatile int sink = sum;
        (void)sink;
    }
    return 0;
}
