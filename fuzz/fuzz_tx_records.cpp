// The payout records of onRecordCallBack.
#include "FuzzQuiet.h"
#include "bridge/HostPayloads.h"
#include "bridge/HostText.h"

// Runs each accepted record's state through the markup escaping as well; the volatile keeps the
// results from being discarded as unused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto records = gp::ParseTxJiLuDate(AsText(data, size))) {
        for (const auto& record : records->TxRecord) {
            volatile std::size_t sink = gp::EscapeMarkup(record.TaskState).size() + record.Time.size();
            (void)sink;
        }
    }
    return 0;
}
