#include "props/PropKind.h"

#include "app/T.h"

namespace gp {

namespace {
// By prop type: reset, colour change, hammer, bomb.
constexpr std::array<PropInfo, 4> kInfo{{
    {"ExchangeStar", "ExchangeStarTip", 3, "重置", "重置所有星星位置", "icon/reset", PanelId::ExchangeStarView, "ExchangeStarView", "resetgame",
     "DJSGameTime", "LastTimeExchangeStar"},
    {"ChangeColor", "ChangeColorTip", 4, "换色", "更换任意一个星星颜色", "icon/color", PanelId::ChangeStarColorView, "ChangeStarColorView",
     "changecolor", "DJSGameTimeChangeColor", "LastTimeChangeColorStar"},
    {"DeleteStar", "DeleteStarTip", 1, "锤子", "消除任意一个星星", "icon/hammer", PanelId::DeleteStarView, "DeleteStarView", "boom",
     "DJSGameTimeDelete", "LastTimeDeleteStar"},
    {"ZdStar", "ZDStarTip", 2, "炸弹", "消除当前颜色最多的星星", "icon/bomb", PanelId::ZhaDanStarView, "ZhaDanStarView", "bigboom",
     "DJSGameTimeZhaDan", "LastTimeZhaDanStar"},
}};
}  // namespace

const PropInfo& Info(PropKind kind) { return kInfo[static_cast<std::size_t>(kind)]; }

std::optional<PropKind> PropOfType(int type) {
    if (type < 0 || type > 3) return std::nullopt;
    return static_cast<PropKind>(type);
}

int& StockOf(PropKind kind) {
    switch (kind) {
        case PropKind::Reset: return T.exchangeStar;
        case PropKind::ColorChange: return T.changeColor;
        case PropKind::Hammer: return T.deleteStar;
        case PropKind::Bomb: break;
    }
    return T.zdstar;
}

int RestockSeconds(PropKind kind) {
    switch (kind) {
        case PropKind::Reset: return T.exchangeStarDJS;
        case PropKind::ColorChange: return T.changeColorDJS;
        case PropKind::Hammer: return T.deleteStarDJS;
        case PropKind::Bomb: break;
    }
    return T.zhadanStarDJS;
}

}  // namespace gp
