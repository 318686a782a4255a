// The configuration document, read and applied (the global record and the features' values).
#include "FuzzQuiet.h"
#include "app/ConfigDocument.h"
#include "app/T.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto root = gp::ParseRoot(AsText(data, size))) {
        gp::T = gp::GlobalRecord{};
        volatile bool complete = gp::HasAllTiers(*root);
        (void)complete;
        gp::ApplyConfig(*root);
    }
    return 0;
}
