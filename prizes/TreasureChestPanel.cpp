/*
 * Runs the treasure chest panel, where a free chest gives a random prop and a video chest splits a
 * coin amount from the host over slots and cards. Showing the panel starts two sequences: one
 * reads the day's remaining openings and unlocks the free chest, the other keeps a countdown. A
 * video request sets a flag, which the host's coin answer or a granted video status uses up to
 * start the deal. The shares are worked out once, and slots, cards and the running total read them
 * by index.
 */
#include "prizes/TreasureChestPanel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/MirvoUtility.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceStore.h"
#include "prizes/PrizeRules.h"
#include "props/GetPropsPanel.h"
#include "props/PropBar.h"
#include "toolkit/Design.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "TreasureChestPanel";
constexpr int kChestModule = 1;
constexpr int kRewardedVideoType = 2;
// Upper bound of the prop draw and itself excluded, so the types are 0 to 3.
constexpr int kPropTypes = 4;
// A coin answer beyond this is not a video reward: nothing is split.
constexpr int kMaxSeniorCoins = 1'000'000;
constexpr float kCountUpSeconds = 0.5f;
constexpr int kFenPerYuan = 100;

bool IsDayOfMonth(int day) { return day >= 1 && day <= 31; }

// Clears the mark only while it is still the chest's own, so a mark set since by another module
// stays.
void ResetModule() {
    if (auto* receiver = AndroidCallBack::Instance.Get(); receiver && receiver->modularType == kChestModule) {
        receiver->modularType = 0;
    }
}
}  // namespace

// Connects the buttons and both ways a video result can arrive: the coin route and the
// "VideoCallback" message. A button field that is still null here gets no listener, so the
// builder's fields must be filled before this runs.
void TreasureChestPanel::Awake() {
    Instance = GetHandle<TreasureChestPanel>();
    if (normalBtn) normalBtn->AddListener([this] {
        T.ButtonSound();
        OpenNormalView();
    });
    if (seniorBtn) seniorBtn->AddListener([this] {
        T.ButtonSound();
        ShowVideo();
    });
    if (closeBtn) closeBtn->AddListener([this] {
        T.ButtonSound();
        ClosePanel();
    });
    if (seniorViewBtn) seniorViewBtn->AddListener([this] {
        T.ButtonSound();
        CloseSeniorView();
    });
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        receiver->routes.openSeniorChest = BindAlive(*this, &TreasureChestPanel::OnSeniorCoins);
    }
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void TreasureChestPanel::OnEnable() {
    // Locks the free chest until ReadData has finished, since the count left from the last showing
    // may belong to an earlier day.
    dayRead_ = false;
    StartSequence(ReadData());
    StartSequence(ComputingTime());
    ShowMoney();
    if (coinsCount) coinsCount->text = std::to_string(allCoins);
}

tk::Sequence TreasureChestPanel::ReadData() {
    std::string now;
    if (isTest) {
        now = plat::text::FormatDateTime(Svc().clock.Local());
    } else {
        co_await Tools::GetTime(now);
    }
    // Text that cannot be parsed, such as an empty answer, falls back to the local clock, so the
    // day is always settled and the chest still unlocks.
    const auto reading = plat::text::ParseDateTime(now);
    const plat::LocalDateTime today = reading ? *reading : Svc().clock.Local();

    auto& prefs = Svc().prefs;
    // Never stored: today's openings are the stored (or full) count.
    StoredDayIs storedDay = prefs.Has(kNowDayIndex.key) ? kNowDayIndex.Judge(prefs, today) : StoredDayIs::Today;
    // The default is today's day, so a missing key passes this test and only a stored value
    // outside 1 to 31 forces a new day.
    if (const int raw = prefs.GetInt(kNowDayIndex.key, today.day); !IsDayOfMonth(raw)) {
        spdlog::warn("treasure chest: stored day {} is no day of the month; a new day begins", raw);
        storedDay = StoredDayIs::AnotherDay;
    }
    // Groups the count and the day, which belong together: a new day stored beside the old count
    // would pass yesterday's openings off as today's.
    plat::PrefBatch batch(prefs);
    if (storedDay == StoredDayIs::Today) {
        opportunityCount = plat::Get(prefs, kOpportunityCount, kDailyOpenings);
        // The corrected count is held in memory only; it reaches the store with the next free
        // opening.
        if (opportunityCount < 0 || opportunityCount > kDailyOpenings) {
            spdlog::warn("treasure chest: stored openings {} out of range; read as {}", opportunityCount, kDailyOpenings);
            opportunityCount = kDailyOpenings;
        }
    } else {
        opportunityCount = kDailyOpenings;
        plat::Set(prefs, kOpportunityCount, opportunityCount);
    }
    kNowDayIndex.Store(prefs, today);
    ShowOpportunity();
    // Set last, once the count is final, because OpenNormalView reads this flag before it trusts
    // opportunityCount.
    dayRead_ = true;
}

void TreasureChestPanel::ShowOpportunity() {
    if (opportunityTxt) opportunityTxt->text = "今日仅剩" + std::to_string(opportunityCount) + "次机会";
}

void TreasureChestPanel::ShowMoney() {
    // The amount is divided by 100 and shown as yuan with two decimals.
    const float yuan = AdUtility::GetCoinATranCash() / kFenPerYuan;
    if (moneyTxt) moneyTxt->text = "当前余额 <size=60>" + plat::text::Fixed(yuan, 2) + "</size> 元";
}

tk::Sequence TreasureChestPanel::ComputingTime() {
    std::string first;
    // The node's name, which the builder sets to kObjectName, is what the start time is asked by,
    // so renaming the node changes the request.
    co_await GetFirstTime(GetNode().Name(), first);
    const auto start = plat::text::ParseDateTime(first);
    if (!start) {
        spdlog::warn("treasure chest: activity start '{}' is not a date and time", first);
        co_return;
    }
    // The end is fixed once, activityDay whole days after the start; the loop then only measures
    // the distance to it.
    const std::int64_t end = plat::ToTicks(*start) + static_cast<std::int64_t>(activityDay) * plat::kTicksPerDay;
    for (;;) {
        const plat::LocalDateTime now = Svc().clock.Local();
        // Held at 0, so an activity that is already over shows zeros and ends the loop instead of
        // printing negative numbers.
        const std::int64_t left = std::max<std::int64_t>(0, end - plat::ToTicks(now));
        const std::int64_t minutes = left / (60 * plat::kTicksPerSecond);
        if (DJSTime) {
            // Part minutes are dropped. With 1 day, 2 hours, 5 minutes and 30 seconds left,
            // minutes is 1565, which gives 1 day (1565 / 1440), 2 hours (26 % 24) and 5 minutes
            // (1565 % 60).
            DJSTime->text = plat::text::TwoDigits(static_cast<int>(minutes / (24 * 60))) + "天" +
                            plat::text::TwoDigits(static_cast<int>(minutes / 60 % 24)) + "时" +
                            plat::text::TwoDigits(static_cast<int>(minutes % 60)) + "分";
        }
        if (left == 0) co_return;
        // The label shows whole minutes: it changes when the clock's minute does.
        co_await tk::Wait(static_cast<float>(60 - now.second));
    }
}

// Spends one free opening on a random prop. Everything that can stop it, from the unread day to a
// missing prop bar or reward template, is checked before the count goes down, so a refused click
// costs nothing.
void TreasureChestPanel::OpenNormalView() {
    if (!dayRead_) {
        spdlog::info("treasure chest: today's openings are not read yet");
        return;
    }
    if (opportunityCount <= 0) return;
    auto* bar = PropBar::Instance.Get();
    if (!bar) return;
    // Built on the first opening and kept, so later openings show the same node again.
    if (!normalView) {
        const tk::Template* build = Svc().resources.FindTemplate("Panel/GetPropsPanel");
        if (!build || !*build) {
            spdlog::error("treasure chest: no prop reward panel");
            return;
        }
        normalView = &GetScene().Instantiate(*build, GetNode());
        normalView->SetName("GetPropsPanel");
    }
    const int type = Svc().random.Range(0, kPropTypes);
    opportunityCount -= 1;
    {
        // The prop is granted as it is drawn, with the opening that paid for it.
        auto& prefs = Svc().prefs;
        plat::PrefBatch batch(prefs);
        bar->GrantProp(type);
        plat::Set(prefs, kOpportunityCount, opportunityCount);
        // ReadData takes a count without a stored day as today's, whenever it was written, so a
        // day must go in with the count.
        if (!prefs.Has(kNowDayIndex.key)) kNowDayIndex.Store(prefs, Svc().clock.Local());
    }
    ShowOpportunity();
    normalView->SetActive(true);
    if (auto* panel = normalView->GetComponent<GetPropsPanel>()) {
        panel->GiveProps(type);
        // Granted above: the panel's button only closes it.
        panel->propsType = -1;
    }
}

// Starts a senior opening. The flag and the gate are set before the request goes out, because
// OnSeniorCoins drops a result that finds no request open.
void TreasureChestPanel::ShowVideo() {
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->modularType = kChestModule;
    seniorAsked_ = true;
    gate.Asked();
    // In test mode no video is asked for: the receiver's present coinCount is dealt at once, or 0
    // without a receiver.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        const auto* receiver = AndroidCallBack::Instance.Get();
        OnSeniorCoins(receiver ? receiver->coinCount : 0);
        return;
    }
    // The result comes with the host's coin answer (routes.openSeniorChest), not with "suss".
    RequestRewardedVideo(kRewardedVideoType, [](const std::string&) {});
}

// The second way to a result, beside the coin route. A granted status carries no amount, so the
// coins are read from the receiver. If the coin route answered first, seniorAsked_ is already
// false and OnSeniorCoins shows nothing twice.
void TreasureChestPanel::VideoCallback(const std::string& status) {
    if (gate.OnStatus(status, false) != ViewVideoGate::Outcome::Granted) {
        spdlog::info("treasure chest: a video answer '{}' it did not ask for; nothing shown", status);
        return;
    }
    const auto* receiver = AndroidCallBack::Instance.Get();
    OnSeniorCoins(receiver ? receiver->coinCount : 0);
}

void TreasureChestPanel::OnSeniorCoins(int coins) {
    if (!seniorAsked_) {
        spdlog::info("treasure chest: a senior result it did not ask for; nothing shown");
        return;
    }
    // Both marks are cleared before the amount is checked, so one request yields at most one deal
    // and an amount out of range uses the request up too.
    seniorAsked_ = false;
    gate.pending = false;
    if (coins < 0 || coins > kMaxSeniorCoins) {
        spdlog::warn("treasure chest: a coin answer of {} coins is split over nothing", coins);
        return;
    }
    OpenSeniorView(coins);
}

void TreasureChestPanel::OpenSeniorView(int coins) {
    if (seniorView) seniorView->SetActive(true);
    GiveSeniorReward(coins);
}

// Splits the coins into one share per slot label, hides what got nothing and starts the deal. With
// 3 coins and 6 slots the shares are 1, 1, 1, 0, 0, 0, so only the first three slots and cards
// show.
void TreasureChestPanel::GiveSeniorReward(int coins) {
    if (allCoinTxt.empty()) return;
    auto& random = Svc().random;
    shares_ = prizes::SplitSeniorCoins(coins, static_cast<int>(allCoinTxt.size()),
                                       [&random](int lo, int hi) { return random.Range(lo, hi); });
    // A slot or card with no share of the coins is not shown: nothing on it would be paid.
    for (std::size_t k = 0; k < allCoinTxt.size(); ++k) {
        if (!allCoinTxt[k]) continue;
        allCoinTxt[k]->text = "x" + std::to_string(shares_[k]);
        // The label's parent is the slot image from BuildSeniorView, so icon and number disappear
        // together.
        if (tk::Node* slot = allCoinTxt[k]->GetNode().Parent()) slot->SetActive(shares_[k] > 0);
    }
    for (std::size_t k = 0; k < seniorRewards.size(); ++k) {
        if (seniorRewards[k]) seniorRewards[k]->GetNode().SetActive(ShareOf(static_cast<int>(k)) > 0);
    }
    ToBack();
}

// Gives 0 for an index outside the shares, so a card with no matching slot is hidden and adds
// nothing.
int TreasureChestPanel::ShareOf(int slot) const {
    return slot >= 0 && slot < static_cast<int>(shares_.size()) ? shares_[static_cast<std::size_t>(slot)] : 0;
}

void TreasureChestPanel::ToBack() {
    // The old deal must stop before the counters go back to 0; otherwise two deals would advance
    // the same cardTurnIndex and both add to the total.
    StopSequence(deal_);
    cardTurnIndex = 0;
    SeniorGiveCoinCount = 0;
    SeniorGiveHBValue = 0;
    for (CardTurnOver* card : seniorRewards) {
        if (card) card->Init();
    }
    deal_ = StartSequence(Deal());
}

// The cards turn over one by one, each showing its slot's share of the host's coins: what
// the deal shows is what the video paid, and nothing more.
tk::Sequence TreasureChestPanel::Deal() {
    const int n = static_cast<int>(seniorRewards.size());
    for (;;) {
        co_await tk::Wait(kDealStep);
        // Checked after the wait, so one more kDealStep passes after the last card: six cards take
        // seven waits.
        if (cardTurnIndex >= n) break;
        CardTurnOver* dealt = seniorRewards[static_cast<std::size_t>(cardTurnIndex)];
        // Starts at the card being dealt, so cards dealt earlier are left alone while this one and
        // those after it change side.
        for (int k = cardTurnIndex; k < n; ++k) {
            CardTurnOver* card = seniorRewards[static_cast<std::size_t>(k)];
            if (!card) continue;
            if (card->mCardState == CardTurnOver::CardState::Back) {
                card->StartFront();
            } else {
                card->StartBack();
            }
        }
        // A null card adds no share to the total, but the index still moves on, so the cards after
        // it keep their own shares.
        if (dealt) {
            const int count = ShareOf(cardTurnIndex);
            if (dealt->coin_Img) dealt->coin_Img->GetNode().SetActive(true);
            dealt->GetCoinCount(count);
            SeniorGiveCoinCount += count;
        }
        cardTurnIndex += 1;
    }
    allCoins += SeniorGiveCoinCount;
}

int TreasureChestPanel::GetCoinCount() { return Svc().random.Range(1, 10); }

float TreasureChestPanel::GetHBValue() { return static_cast<float>(Svc().random.Range(5, 200)) * 0.01f; }

void TreasureChestPanel::CloseSeniorView() {
    // Stops the deal first, so it cannot go on turning cards or adding to the counters reset
    // below.
    StopSequence(deal_);
    ShowMoney();
    if (coinsCount) {
        const int from = allCoins - SeniorGiveCoinCount;
        tk::Text* text = coinsCount;
        text->text = std::to_string(from);
        GetScene()
            .Tweens()
            .Value(static_cast<float>(from), static_cast<float>(allCoins), kCountUpSeconds,
                   [handle = text->GetHandle<tk::Text>()](float v) {
                       if (auto* t = handle.Get()) t->text = plat::text::Fixed(v, 0);
                   })
            .SetEase(tk::Ease::Linear);
    }
    SeniorGiveCoinCount = 0;
    SeniorGiveHBValue = 0;
    NormalgiveHBvalue = 0;
    if (seniorView) seniorView->SetActive(false);
}

void TreasureChestPanel::ClosePanel() {
    // Withdraws the open request, so a result that comes after closing, by either way, ends in
    // OnSeniorCoins without opening the reward view.
    seniorAsked_ = false;
    ResetModule();
    GetNode().SetActive(false);
}

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

// Builds the senior reward view with six slots in a row and six cards in two rows of three. Slot k
// and card k show the same share, so both lists must be filled in the same order.
void BuildSeniorView(tk::Node& root, TreasureChestPanel& view) {
    tk::Node& senior = ui::Empty(root, "seniorView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    ui::Dimmer(senior);
    auto& bodyImage = ui::Image(senior, "panel", "ui/panel", {0, 60}, {940, 1320});
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 590}, {740, 180});
    ui::Outlined(ui::Label(body, "title", "高级宝箱", {0, 600}, 72, kTitleColor, {600, 100}), kTitleOutline, 5).bold = true;
    ui::Label(body, "coinsTitle", "本次视频金币奖励", {0, 460}, 40, kBodyText, {800, 60});
    for (int k = 0; k < 6; ++k) {
        const float x = -350.0f + 140.0f * static_cast<float>(k);
        tk::Node& slot = ui::Image(body, "SeniorRewardItem" + std::to_string(k), "prizes/slot", {x, 340}, {124, 150}).GetNode();
        ui::Image(slot, "coins_Img", "ui/coin", {0, 18}, {76, 76});
        view.allCoinTxt.push_back(&ui::Outlined(
            ui::Label(slot, "coins_Count", "x0", {0, -46}, 34, tk::Color::White(), {120, 44}), kTitleOutline, 3));
    }
    ui::Label(body, "cardsTitle", "翻牌有礼", {0, 200}, 44, kBodyText, {800, 60});
    const tk::Vec2 cardSize{230, 290};
    for (int k = 0; k < 6; ++k) {
        // k % 3 picks the column (−260, 0 or 260) and k < 3 the row, so card 4 sits at x 0 in the
        // lower row.
        const float x = -260.0f + 260.0f * static_cast<float>(k % 3);
        const float y = k < 3 ? 15.0f : -300.0f;
        view.seniorRewards.push_back(&BuildCardTurnOver(body, "CardTurnOver" + std::to_string(k), {x, y}, cardSize));
    }
    view.seniorViewBtn = &ui::Button(body, "seniorViewBtn", "ui/button_yellow", {0, -540}, {400, 130}, "收下", 52);
    view.seniorView = &senior;
    // Stays hidden until OpenSeniorView shows it.
    senior.SetActive(false);
}
}  // namespace

// Builds the whole panel under parent and fills the component's fields. The texts for money, coins
// and openings are placeholders that OnEnable and ReadData replace.
tk::Node& BuildTreasureChestPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<TreasureChestPanel>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 60}, {940, 1240});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 560}, {740, 180});
    ui::Outlined(ui::Label(body, "title", "开宝箱", {0, 570}, 76, kTitleColor, {600, 100}), kTitleOutline, 5).bold = true;
    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {420, 570}, {90, 90});

    view.moneyTxt = &ui::Label(body, "moneyTxt", "当前余额 <size=60>0.00</size> 元", {0, 420}, 44, kBodyText, {820, 80});
    auto& coinRow = ui::Image(body, "coins", "ui/coin", {-110, 330}, {64, 64});
    coinRow.raycastTarget = false;
    view.coinsCount = &ui::Label(body, "coinsCount", "0", {30, 330}, 44, kBodyText, {240, 64});
    view.DJSTime = &ui::Label(body, "DJSTime", "", {0, 250}, 38, tk::Color::Rgb(200, 60, 40), {820, 60});

    // The two chests side by side, each with its button under it.
    ui::Image(body, "normalChest", "prizes/chest_normal", {-210, 20}, {330, 300}).raycastTarget = false;
    ui::Label(body, "normalName", "普通宝箱", {-210, -160}, 44, kBodyText, {360, 60});
    view.normalBtn = &ui::Button(body, "normalBtn", "ui/button_green", {-210, -270}, {340, 124}, "免费开启", 46);
    view.opportunityTxt = &ui::Label(body, "opportunityTxt", "今日仅剩5次机会", {-210, -370}, 36, kBodyText, {400, 56});

    ui::Image(body, "seniorChest", "prizes/chest_senior", {210, 20}, {330, 300}).raycastTarget = false;
    ui::Label(body, "seniorName", "高级宝箱", {210, -160}, 44, kBodyText, {360, 60});
    view.seniorBtn = &ui::Button(body, "seniorBtn", "ui/button_red", {210, -270}, {340, 124});
    ui::Image(view.seniorBtn->GetNode(), "video", "icon/video", {-110, 4}, {64, 64}).raycastTarget = false;
    ui::Outlined(ui::Label(view.seniorBtn->GetNode(), "Text", "看视频开启", {30, 4}, 40, tk::Color::White(), {240, 80}),
                 tk::Color::Rgb(130, 20, 30), 3);
    ui::Label(body, "seniorHint", "金币奖励更丰厚", {210, -370}, 36, kBodyText, {400, 56});

    // This text is fixed and does not follow kDailyOpenings, so a change to that constant needs a
    // change here as well.
    view.tips = &ui::Label(body, "tips", "普通宝箱每天可免费开启5次，随机获得道具", {0, -500}, 34, kBodyText, {860, 56});

    BuildSeniorView(root, view);
    return root;
}

}  // namespace gp
