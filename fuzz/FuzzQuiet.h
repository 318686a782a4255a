// Shared by the fuzz targets: refusals are logged by the readers, which would drown the
// fuzzer's own output, so logging is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
