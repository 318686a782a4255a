/*
 * Shows a one-time gift and pays it when its button is pressed. OpenStartGiveHBIfDue loads the
 * view while giveHB is 0 and no view is live. Awake writes the amount and starts the glow turning;
 * OnBtn credits the gift, sets the marks, runs the dividend opener and destroys the view. Opening
 * and payment both test giveHB.
 */
#include "redpacket/StartGiveHBView.h"

#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/Balance.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "redpacket/RedPacketParts.h"
#include "redpacket/RedPacketRecord.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// Time for one turn by vec3.z, -360 degrees, which makes 36 degrees a second.
constexpr float kGlowTurnSeconds = 10;
}  // namespace

void StartGiveHBView::Awake() {
    Instance = GetHandle<StartGiveHBView>();
    std::string gift = plat::text::Fixed(static_cast<float>(RedPackets().giveStartHB), 2);
    if (txt) txt->text = gift + "元已经放入您的账户";
    if (YuE) YuE->text = gift + "元";
    if (imgGuang) {
        // Each pass is a full turn at even speed, so it ends at the angle it began with and the
        // restart shows no jump.
        GetScene().Tweens().RotateZBy(imgGuang->GetNode(), vec3.z, kGlowTurnSeconds)
            .SetEase(tk::Ease::Linear)
            .SetLoops(-1, tk::LoopType::Restart);
    }
    if (Btn) Btn->AddListener([this] { OnBtn(); });
}

void StartGiveHBView::OnBtn() {
    T.ButtonSound();
    // Tested again at the press, so a gift marked since the view opened is not paid a second time;
    // the view still closes.
    if (RedPackets().giveHB != 0) {
        spdlog::info("start red packet already taken; nothing paid");
    } else {
        // The gift and the marks that say it was given are stored together.
        auto& prefs = Svc().prefs;
        plat::PrefBatch batch(prefs);
        // A negative configured amount is credited as 0, and the marks below are set all the same.
        Credit(static_cast<float>(std::max(0, RedPackets().giveStartHB)), {.name = "start red packet", .redPacket = true});
        // The record in memory changes along with the store because the checks here read the
        // record, not the preference.
        RedPackets().giveHB = 1;
        plat::Set(prefs, kGiveHBKey, 1);
        plat::Set(prefs, kFirstcomeFenHong, "1");
    }
    // The dividend view, already up, now judges its day.
    RunOpener("FirstComeFenHong");
    GetNode().Destroy();
}

void OpenStartGiveHBIfDue() {
    // The test for a live view keeps repeated entries from stacking copies before the gift is
    // taken.
    if (RedPackets().giveHB != 0 || StartGiveHBView::Instance.Get()) return;
    LoadGamePanel(PanelId::StartGiveHBView);
}

tk::Node& BuildStartGiveHBView(tk::Node& parent) {
    const tk::Color gold = tk::Color::Rgb(255, 226, 140);
    const tk::Color deepRed = tk::Color::Rgb(140, 20, 30);
    tk::Node& root = ui::Empty(parent, "StartGiveHBView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    // Two above kPanelLayer, the layer the other red packet panels use.
    OwnLayer(root, kPanelLayer + 2);
    auto& view = root.AddComponent<StartGiveHBView>();
    ui::Dimmer(root, 0.7f);
    view.imgGuang = &ui::Image(root, "imgGuang", "ui/glow", {0, 220}, {800, 800});
    view.imgGuang->raycastTarget = false;
    view.imgGuang->GetNode().AddComponent<tk::SlowMotion>();  // a slow turn: the reduced rate does
    auto& card = ui::Image(root, "main", "ui/panel", {0, 120}, {680, 860}, tk::Color::Rgb(226, 60, 55));
    card.raycastTarget = true;
    tk::Node& body = card.GetNode();
    ui::Outlined(ui::Label(body, "title", "新人红包", {0, 330}, 76, gold, {560, 100}), deepRed, 5).bold = true;
    ui::Image(body, "redpacket", "ui/redpacket", {0, 130}, {200, 240});
    view.YuE = &ui::Outlined(ui::Label(body, "YuE", "", {0, -60}, 100, gold, {600, 130}), deepRed, 6);
    view.YuE->bold = true;
    view.txt = &ui::Label(body, "txt", "", {0, -160}, 40, tk::Color::White(), {620, 70});
    view.Btn = &ui::Button(body, "Btn", "ui/button_yellow", {0, -290}, {440, 140}, "开心收下", 54);
    return root;
}

}  // namespace gp
