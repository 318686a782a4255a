// The game's icon, painted at any size from the same motifs as the board art, for the
// desktop entry's icon theme sizes (glintpop --write-icon SIZE FILE, run by the build).
#pragma once

#include <string>

namespace desktop {

// Writes a SIZE × SIZE PNG; false (logged) when painting or writing fails.
bool WriteAppIcon(int size, const std::string& path);

}  // namespace desktop
