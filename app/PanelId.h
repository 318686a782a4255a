// The in-game panels that the game view's loader makes by number, with their object names
// (the host addresses answers to some of them by name). The numbers are the loader's
// historical indices and never change.
#pragma once

#include <array>
#include <string_view>

namespace gp {

enum class PanelId : int {
    BoxPanelView = 0,
    ContinueGameView = 1,
    DeleteStarView = 2,
    ExchangeStarView = 3,
    ExplainPanel = 4,
    GameOverView = 5,
    GiveHBDoubleView = 6,
    GuoGuangHBView = 7,
    LingQuDaoJuView = 8,
    StarSettingView = 9,
    WithdrawalPanel = 10,
    StartGiveHBView = 11,
    ChangeStarColorView = 12,
    GiveHBPanel = 13,
    ZhaDanStarView = 14,
};

inline constexpr std::array<std::string_view, 15> kPanelNames{
    "BoxPanelView",    "ContinueGameView", "DeleteStarView",      "ExchangeStarView", "ExplainPanel",
    "GameOverView",    "GiveHBDoubleView", "GuoGuangHBView",      "LingQuDaoJuView",  "StarSettingView",
    "WithdrawalPanel", "StartGiveHBView",  "ChangeStarColorView", "GiveHBPanel",      "ZhaDanStarView"};

constexpr std::string_view PanelName(PanelId id) { return kPanelNames[static_cast<std::size_t>(id)]; }

}  // namespace gp
