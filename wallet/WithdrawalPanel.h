// The WeChat withdrawal panel (object "WithdrawalPanel", loader index 10): shows the local
// red-packet balance T.playerYuE and four tiers, with an agreement toggle. It never pays:
// with the agreement ticked its button only floats "余额不足"; unticked it does nothing.
// Made once by OpenWeiXin (below) and shown and hidden afterwards; from the moment it shows
// until its close starts it claims the back key (BackKeyCloses), which then closes it.
//
// The older tier toggles (TiXianToggle, TiXianToggleManager) and the reward picture popup
// (TiXianReward) live on it; no rule of the game calls them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class TiXianToggle : public tk::Component {
public:
    tk::Text* yuan = nullptr;
    tk::Text* coin = nullptr;
    tk::Text* give = nullptr;
    tk::Image* toggleBG_Img = nullptr;
    tk::Image* chack_Img = nullptr;
    std::string finish_Img = "ui/button_gray";
    int status = 0;
    int money = 0;
    int needMoney = 0;
    int amountType = 0;
    int id = 0;
    tk::Toggle* thistoggle = nullptr;
    std::string yuanStr;
    std::string coinStr;

    // Greys the tier out for good: labels, pictures, toggle off, out of its group, disabled.
    void FinishTiXian();

protected:
    void Start() override;
};

class TiXianToggleManager : public tk::Component {
public:
    static inline InstanceOf<TiXianToggleManager> Instance;
    std::vector<TiXianToggle*> toggles;
    void SelectFinishToggle(int index);

protected:
    void Awake() override;
};

// The reward picture popup.
class TiXianReward : public tk::Component {
public:
    std::vector<std::string> sp{"ui/redpacket", "ui/coin"};
    tk::Image* rewardImg = nullptr;
    tk::Node* body = nullptr;
    tk::Button* rewardBtn = nullptr;
    void ShowRewardPanel(int index);
    void RewardBtnClick();

protected:
    void Awake() override;
};

class WithdrawalPanel : public tk::Component {
public:
    static inline InstanceOf<WithdrawalPanel> Instance;
    // The four tiers in yuan, from the configuration document's "withdrawalConfig" (the
    // driver's record names them weixinTXNum1..4).
    static inline PerGame<std::array<int, 4>> tiers{{100, 150, 200, 300}};

    tk::Text* YuE = nullptr;
    tk::Button* TX = nullptr;
    tk::Node* yuEBuZhu = nullptr;
    tk::Button* close = nullptr;
    tk::Toggle* gxToggle = nullptr;
    tk::Image* gxMark = nullptr;  // the tick's picture
    std::array<tk::Text*, 4> txt{};  // txt1 … txt4
    std::string tixiantrue;
    std::string tixianfalse;
    bool isTx = true;
    tk::Template yuE;  // the floating "余额不足"
    tk::Node* origin = nullptr;
    tk::Node* body = nullptr;

    void OpenPanel();
    void ClosePanel();
    // True from OnEnable until ClosePanel: the host's back key closes it then.
    bool BackKeyCloses() const { return backKeyCloses_; }
    void RefreshYuE();
    void OnTXClick();
    void OnAgreement(bool on);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    bool backKeyCloses_ = false;
    int floating_ = 0;  // shortfall labels still on screen
};

tk::Node& BuildWithdrawalPanel(tk::Node& parent);

// Shows the panel, made on first use (the opener "WithdrawalPanel"; the argument is unused).
void OpenWeiXin(int = 0);

}  // namespace gp
