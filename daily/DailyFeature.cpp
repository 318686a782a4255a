#include "daily/DailyFeature.h"

namespace gp {

Feature DailyFeature() { return {.name = "daily"}; }

}  // namespace gp
