// A short vibration asked of the host ("Vibrate" with the length in milliseconds), for the
// folders that do not call the host themselves. It is sent whatever AdUtility::isAd says, as
// the board's taps always sent it (AdUtility::Vibrate is the switched one).
#pragma once

namespace gp {

void Vibrate(int milliseconds);

}  // namespace gp
