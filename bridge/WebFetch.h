// Awaiting one web request inside a step sequence:
//
//   plat::WebResult result;
//   co_await AwaitWeb(url, options, result);
//
// The request runs on the web client; the sequence waits frame by frame (the frame never
// blocks) and resumes in the frame whose Poll delivered the answer. A sequence stopped
// before the answer cancels its request, so no answer reaches a dead owner.
#pragma once

#include <string>

#include "platform/core/WebClient.h"
#include "toolkit/Sequence.h"

namespace gp {

tk::Sequence AwaitWeb(std::string url, plat::WebOptions options, plat::WebResult& out);

// Web options with the game's configured timeout and the given size cap.
plat::WebOptions GameWebOptions(std::size_t maxBytes);

}  // namespace gp
