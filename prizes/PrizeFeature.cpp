#include "prizes/PrizeFeature.h"

namespace gp {

Feature PrizeFeature() { return {.name = "prizes"}; }

}  // namespace gp
