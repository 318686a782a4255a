/*
 * Turns the length into decimal text for the host message.
 */
#include "app/Vibrate.h"

#include <string>

#include "bridge/AdUtility.h"

namespace gp {

void Vibrate(int milliseconds) { AdUtility::AndriodMessage("Vibrate", std::to_string(milliseconds)); }

}  // namespace gp
