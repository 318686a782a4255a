// The withdrawal panel (object "TiXianPanel", template "Panel/TiXianPanel"): the host's cash
// balance and coins, six tiers, the withdraw button and the panels that tell the outcome;
// its record panel lists the host's payouts and coin rewards (wallet/TxRecords.cpp).
//
// The host owns the money. The panel's share is the rule set around one request:
//   press → tier used up? lower tier still open? balance short? → first withdrawal: the
//   unlock videos ("IsLow" false) or one video ("IsLow" true); later ones: one video →
//   "wxtx" → onTXCallBack.
// At most one request is in flight (`isClickTX`); every path that sends checks it and the
// tier's count first, and a "suss" takes the tier's count down at once, so one press never
// becomes two payouts. An answer that arrives with no request in flight shows nothing.
// `isOneTiXian` turns "true" on the host's "suss", so a refused first payout keeps the
// first-withdrawal path.
//
// Made on first use beside the game view (OpenTiXianPanel) and then shown and hidden; it
// registers itself with AndroidCallBack (tiXianPanel, failure, the refresh routes) and
// GameRoot (tixianPanel) when it wakes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Instance.h"
#include "bridge/HostPayloads.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"
#include "wallet/rules/WithdrawRules.h"

namespace gp {

class FailurePanel;
class VideoCountPanel;

inline constexpr plat::PrefKey<std::string> kIsOneTiXian{"isOneTiXian"};
inline constexpr plat::PrefKey<int> kThisVideoCount{"thisVideoCount"};
inline constexpr plat::PrefKey<int> kSussTxCount{"SussTxCount"};
inline constexpr plat::PrefKey<std::string> kFirstOpenTxPanel{"FirstOpenTxPanel"};

// One tier slot.
class NewTxTogItme : public tk::Component {
public:
    tk::Text* moneyTxt = nullptr;
    tk::Text* countTxt = nullptr;  // its parent is the badge
    tk::Toggle* toggle = nullptr;
    tk::Image* face = nullptr;     // the card; brighter while selected
    int money = 0;                 // fen
    int canCount = 0;

    tk::Node* Badge() const { return countTxt ? countTxt->GetNode().Parent() : nullptr; }
};

// A row of the payout list.
class RecordItems : public tk::Component {
public:
    tk::Text* cash_text = nullptr;
    tk::Text* times_text = nullptr;
    tk::Text* yuan_text = nullptr;
    tk::Text* failureTxt = nullptr;
};

// A row of the coin list.
class CoinRecordItem : public tk::Component {
public:
    tk::Text* typeTxt = nullptr;
    tk::Text* clickTxt = nullptr;
    tk::Text* showTxt = nullptr;
    tk::Text* rewardTxt = nullptr;
    void ShowTxtValue(int type, int reward, int click, int show);
};

// The frame of the two record lists; its close button closes it with the animation.
class WithdrawalRecordPanel : public tk::Component {
public:
    tk::Node* bg = nullptr;
    tk::Button* closeBtn = nullptr;
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
};

class TiXianPanel : public tk::Component {
public:
    static inline InstanceOf<TiXianPanel> Instance;

    // --- scene objects
    std::vector<NewTxTogItme*> newToggles;
    tk::Text* yuanTxt = nullptr;   // balance in yuan
    tk::Text* coinTxt = nullptr;   // coins
    tk::Text* moneyTxt = nullptr;  // copies the yuan label
    tk::Text* newGurid = nullptr;
    tk::Button* tixian_btn = nullptr;
    tk::Button* back_btn = nullptr;
    tk::Button* recordBtn = nullptr;
    tk::Node* mask = nullptr;
    tk::Node* hand = nullptr;
    tk::Node* tXSussPanel = nullptr;
    tk::Node* txsussPanel = nullptr;  // the success panel's body, for its animation
    tk::Button* goDaTi = nullptr;
    tk::Node* txTipPanel = nullptr;
    tk::Button* goDaTi2 = nullptr;
    tk::Node* mantalPanel = nullptr;
    tk::Button* mantalBackBtn = nullptr;
    FailurePanel* failurePanel = nullptr;
    VideoCountPanel* videoCountPanel = nullptr;
    // records (wallet/TxRecords.cpp)
    WithdrawalRecordPanel* recordFrame = nullptr;
    tk::Node* withdrawalRecordPanel = nullptr;
    tk::Node* recordPanel = nullptr;
    tk::Node* content = nullptr;
    tk::Node* recordParent = nullptr;
    tk::Template txRewardPrefeb;
    tk::Template recordItem;
    tk::Node* moneyTip = nullptr;
    tk::Node* coinTip = nullptr;
    tk::Text* coinTabTxt = nullptr;
    tk::Text* moneyTabTxt = nullptr;
    tk::Button* coinTabBtn = nullptr;
    tk::Button* moneyTabBtn = nullptr;
    tk::Color defColor = tk::Color::Rgb(120, 100, 90);
    tk::Node* line = nullptr;
    // Gates the coin list: five characters or more show it.
    std::string str = "金币收益记录";

    // --- run-time state
    int newClickID = 0;
    std::string isOneTiXian;
    int videoCount = 0;
    int thisVideoCount = 0;
    bool isClickTX = false;
    bool isStateOne = false;
    std::string recordStr;
    std::vector<CoinRecord> coinList;

    int txCount() const;
    void set_txCount(int value);

    // --- operations
    void NewTogClick(int id);
    void TiXianVoid();
    void TiXianBtnClick();
    void BackVoid();
    void ShowCoins();
    int AddVideoCount();
    std::string GetNoTiXian() const { return std::to_string(wallet::kFirstTxTarget); }
    void ShowTipPanel(int levelTarget, int moneyTarget);
    void CloseTipPanel();
    void CloseSussPanel();
    void IsCanTx();
    // Sends the selected tier's withdrawal when no request is in flight and the tier has one
    // left (tip otherwise). True when sent.
    bool SendWithdrawal();
    // The host's cash balance in fen.
    double BalanceFen() const;
    const NewTxTogItme* Selected() const;

    // --- host messages
    void onTaskCallBack(const std::string& task);
    void onTXCallBack(const std::string& str);
    void onRecordCallBack(const std::string& text);
    void RecordCallBack(const std::string& data);

    // --- records
    void RecordVoid();
    void OnRecordBtnClick();
    void ChangeTabText(bool isCoin);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ApplyTierCounts(const wallet::TierCounts& counts);
    void AskForVideoThenSend();
    void Tip(const std::string& text);

    int sentSlot_ = -1;  // the tier of the request in flight
};

// Shows the withdrawal panel, making it beside the game view the first time.
void OpenTiXianPanel();

tk::Node& BuildTiXianPanel(tk::Node& parent);
// The record lists inside the withdrawal panel (wallet/TxRecords.cpp).
void BuildTxRecords(TiXianPanel& panel, tk::Node& root);

}  // namespace gp
