/*
 * Builds the shared card of the paying red-packet views and runs what happens each time one is
 * shown. On enabling, the derived view's Showing runs first, and then the countdown that reveals
 * the close button is started afresh. A derived view sets range and calls ShowAmount to write the
 * texts. BuildPayingCard has to fill the view's pointers before that, since parts that are not set
 * are skipped.
 */
#include "redpacket/PayingRedPacket.h"

#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The balance in yuan from which ShowAmount measures the distance to a withdrawal.
constexpr float kWithdrawAt = 100;

const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kCardRed = tk::Color::Rgb(226, 60, 55);
const tk::Color kButtonInk = tk::Color::Rgb(160, 80, 10);

// Where the card's parts stand: the red packet and the amount around packetY, the title on
// the banner, the close button at the banner's right end.
struct CardLayout {
    float height, packetY, glowSize, bannerY, buttonY, buttonWidth;
};
// Both cards keep the banner and close button inside their top edge. For the doubling card the
// close button stands at 420 + 20 = 440, and half the height is 490.
constexpr CardLayout kPlainCard{900, 140, 500, 380, -240, 480};
constexpr CardLayout kDoublingCard{980, 170, 520, 420, -220, 520};

tk::Node& BuildADtip(tk::Node& parent) {
    auto& image = ui::Image(parent, "ADtip", "ui/toast", {0, -420}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}
}  // namespace

void PayingRedPacket::OnEnable() {
    // True for the first showing of this object only; the flag is never cleared, so hiding and
    // showing again gives false.
    const bool first = !shown_;
    shown_ = true;
    Showing(first);
    // A countdown left from an earlier showing is stopped first, or two of them would drive the
    // same digit and close button.
    StopSequence(countdown_);
    countdown_ = StartSequence(RevealClose({.djs = DJS,
                                            .digit = DJSText,
                                            .sprites = DJSImg,
                                            .close = closeBtn ? &closeBtn->GetNode() : nullptr,
                                            .fadeIn = true}));
}

void PayingRedPacket::ShowAmount() {
    if (getReward) getReward->text = Money2(range);
    // Only the doubling card carries the amount on its button; the plain card keeps the label it
    // was built with.
    if (doubling && double_txt) double_txt->text = "再领" + Money2(range) + "元";
    // With a SafeBalance of 12.5, the line states 100 - 12.5 = 87.5 yuan still to go.
    if (yuE) yuE->text = "还差" + Money2(kWithdrawAt - SafeBalance(T.playerYuE)) + "元可提现";
}

tk::Node& BuildPayingRoot(tk::Node& parent, const char* name) {
    tk::Node& root = ui::Empty(parent, name, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    return root;
}

void BuildPayingCard(tk::Node& root, PayingRedPacket& view, bool doubling) {
    const CardLayout& at = doubling ? kDoublingCard : kPlainCard;
    // ShowAmount reads this flag to decide on the button's label, so it is set together with the
    // choice of layout.
    view.doubling = doubling;
    ui::Dimmer(root);

    auto& card = ui::Image(root, "main", "ui/panel", {0, 120}, {760, at.height}, kCardRed);
    card.raycastTarget = true;
    tk::Node& body = card.GetNode();
    view.main = &body;
    view.bg = &ui::Image(body, "bg", "ui/glow", {0, at.packetY}, {at.glowSize, at.glowSize});
    ui::Image(body, "banner", "ui/banner", {0, at.bannerY}, {660, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得红包", {0, at.bannerY + 10}, 64, kGold, {560, 100}), kDeepRed, 5).bold = true;
    ui::Image(body, "redpacket", "ui/redpacket", {-200, at.packetY}, {130, 160});
    auto& amount = ui::Outlined(ui::Label(body, "getReward", "0.00", {40, at.packetY + 20}, 120, kGold, {380, 150}), kDeepRed, 6);
    amount.bold = true;
    view.getReward = &amount;
    ui::Outlined(ui::Label(body, "unit", "元", {40, at.packetY - 90}, 52, kGold, {200, 70}), kDeepRed, 3);
    view.yuE = &ui::Label(body, "yuE", "", {0, at.packetY - 200}, 40, tk::Color::White(), {680, 70});

    view.doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_yellow", {0, at.buttonY}, {at.buttonWidth, 150});
    tk::Node& button = view.doubleBtn->GetNode();
    if (doubling) {
        ui::Image(button, "video", "icon/video", {-180, 4}, {76, 76});
        view.double_txt = &ui::Outlined(ui::Label(button, "double_txt", "再领0.00元", {40, 4}, 50, tk::Color::White(), {380, 90}),
                                        kButtonInk, 3);
        view.tip = &ui::Image(body, "tip", "ui/hand", {200, -290}, {110, 110});
        // The hand overlaps the lower right of the button: it spans -345 to -235 in height and the
        // button -295 to -145. Without this, it would catch taps meant for the button.
        view.tip->raycastTarget = false;
        ui::Label(body, "note", "看视频红包翻倍", {0, -360}, 36, kGold, {600, 60});
    } else {
        view.double_txt = &ui::Outlined(ui::Label(button, "double_txt", "领取", {0, 4}, 56, tk::Color::White(), {380, 90}),
                                        kButtonInk, 3);
    }

    const float closeY = at.bannerY + 20;
    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {330, closeY}, {84, 84});
    // The countdown badge takes exactly the close button's place, so the button appears where the
    // digit was counting.
    view.DJS = &ui::Image(body, "DJS", "ui/badge", {330, closeY}, {70, 70});
    view.DJSText = &ui::Outlined(ui::Label(view.DJS->GetNode(), "Text", "3", {0, 0}, 52, tk::Color::White(), {70, 70}),
                                 kDeepRed, 3);
    // Stored as a template and not built with the card, so no tip exists until a view instantiates
    // one.
    if (doubling) view.ADtip = BuildADtip;
}

}  // namespace gp
