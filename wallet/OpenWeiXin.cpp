// The game view's opener of the WeChat withdrawal panel; the panel lands with the wallet.
#include <spdlog/spdlog.h>

#include "board/StarGameMainView.h"

namespace gp {

void StarGameMainView::OpenWeiXin() { spdlog::info("WeChat withdrawal panel: not there yet"); }

}  // namespace gp
