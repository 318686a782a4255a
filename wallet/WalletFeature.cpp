#include "wallet/WalletFeature.h"

namespace gp {

Feature WalletFeature() { return {.name = "wallet"}; }

}  // namespace gp
