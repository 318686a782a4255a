/*
 * Looks up what belongs to a prop by using its type as the index into one constant table and one
 * per-game record. The table's rows must therefore stay in the order of PropKind: two swapped rows
 * would still compile but mix up keys and panels.
 */
#include "props/PropKind.h"

#include "app/Instance.h"

namespace gp {

namespace {
// By prop type: reset, colour change, hammer, bomb.
constexpr std::array<PropInfo, 4> kInfo{{
    {"ExchangeStar", "ExchangeStarTip", 3, "重置", "重置所有星星位置", "icon/reset", PanelId::ExchangeStarView, "ExchangeStarView", "resetgame",
     "DJSGameTime", "LastTimeExchangeStar", "exchangeStar", "exchangeStarDJS"},
    {"ChangeColor", "ChangeColorTip", 4, "换色", "更换任意一个星星颜色", "icon/color", PanelId::ChangeStarColorView, "ChangeStarColorView",
     "changecolor", "DJSGameTimeChangeColor", "LastTimeChangeColorStar", "changeColor", "changeColorDJS"},
    {"DeleteStar", "DeleteStarTip", 1, "锤子", "消除任意一个星星", "icon/hammer", PanelId::DeleteStarView, "DeleteStarView", "boom",
     "DJSGameTimeDelete", "LastTimeDeleteStar", "deleteStar", "deleteStarDJS"},
    {"ZdStar", "ZDStarTip", 2, "炸弹", "消除当前颜色最多的星星", "icon/bomb", PanelId::ZhaDanStarView, "ZhaDanStarView", "bigboom",
     "DJSGameTimeZhaDan", "LastTimeZhaDanStar", "zdstar", "zhadanStarDJS"},
}};

struct PropRecord {
    std::array<int, 4> stock{2, 2, 2, 2};             // by prop type
    std::array<int, 4> restockSeconds{600, 600, 600, 600};
};
PerGame<PropRecord> record{{}};
}  // namespace

const PropInfo& Info(PropKind kind) { return kInfo[static_cast<std::size_t>(kind)]; }

// Gate for plain numbers: 3 gives Bomb, while -1 and 4 give nothing. Info and StockOf index
// without a check, so a raw type has to pass here first.
std::optional<PropKind> PropOfType(int type) {
    if (type < 0 || type > 3) return std::nullopt;
    return static_cast<PropKind>(type);
}

// Hands out the counter itself: a write changes the record at once but not the preference, which
// AddOne and SpendProp store themselves.
int& StockOf(PropKind kind) { return record.Get().stock[static_cast<std::size_t>(TypeOf(kind))]; }

int& RestockSeconds(PropKind kind) { return record.Get().restockSeconds[static_cast<std::size_t>(TypeOf(kind))]; }

}  // namespace gp
