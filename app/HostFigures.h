// What the host says about the player after a WeChat login, kept for the game: the bridge's
// login receiver writes it (bridge/WeChatCallBack), the board and the reward panels read it
// (the game view still names the figures StarGameMainView::oneHbNoGet and so on). Each
// game starts them at these values.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Handle.h"

namespace gp {

struct HostFigures {
    static inline PerGame<bool> oneHbNoGet{true};  // task reward 11/1 unclaimed
    static inline PerGame<bool> twoHbNoGet{true};  // task reward 11/2 unclaimed
    static inline PerGame<bool> isLow{false};
    static inline PerGame<int> videoCount{0};   // videos required before the first withdrawal
    static inline PerGame<int> player_Gold{0};  // coins at login
    // The coin counter, when a layout has one: a coin result writes its total there.
    static inline PerGame<tk::Handle<tk::Text>> goldTxt{{}};
    static tk::Text* GoldText() { return goldTxt.Get().Get(); }
};

}  // namespace gp
