/*
 * Shows a drawn prop and gives it out after a watched video. Each showing draws a number in
 * OnEnable, and both the picture and the later grant are derived from that stored number, so they
 * agree. The claim button goes through the gate, whose verdict on the host's answer decides in
 * VideoCallback whether anything is granted. The builder at the end creates the node tree and
 * wires its parts into the component.
 */
#include "props/BoxPanelView.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "platform/core/Random.h"
#include "props/PropBar.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the video's outcome to the object of this name.
constexpr const char* kObjectName = "BoxPanelView";
// The reported amount "2" and the panel's labels are written out separately, so a change here must
// be made there too.
constexpr int kPrizeCount = 2;

// Indexes follow the order of img, which is not the prop type order: colour change is 0 here but
// type 1. Granting therefore goes through TypeOf instead.
std::size_t PictureOf(PropKind kind) {
    switch (kind) {
        case PropKind::ColorChange: return 0;
        case PropKind::Reset: return 1;
        case PropKind::Hammer: return 2;
        case PropKind::Bomb: break;
    }
    return 3;
}

std::string Level() { return std::to_string(T.reportlevel); }
}  // namespace

// The limits are tested in rising order and the first match wins: a draw of 5 fails the first
// test, passes the second and gives Reset.
PropKind BoxPanelView::PrizeOf(int draw) {
    if (draw <= 2) return PropKind::ColorChange;
    if (draw <= 5) return PropKind::Reset;
    if (draw <= 7) return PropKind::Hammer;
    return PropKind::Bomb;
}

void BoxPanelView::Awake() {
    Instance = GetHandle<BoxPanelView>();
    if (btn) {
        btn->AddListener([this] {
            T.ButtonSound();
            // The card advertisement's close hook waits on the host-utility switch, off here.
            ShowGG();
        });
    }
    if (closeBtn) {
        closeBtn->AddListener([this] {
            T.ButtonSound();
            T.Report("QV_ad_interstitial_show,place,itembox,level," + Level());
            ClosePanel();
        });
    }
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void BoxPanelView::OnEnable() {
    // The upper bound is exclusive, so draws run from 1 to 10. A draw of 6, for example, gives
    // Hammer, picture 2 and later two hammers.
    r = Svc().random.Range(1, 11);
    if (ImgDJ) ImgDJ->sprite = img[PictureOf(PrizeOf(r))];
    if (MirvoUtility::isAd) T.Report("QV_ad_card_show,place,gameitem,level," + Level());
    OpenClose();
}

void BoxPanelView::Update(float dt) {
    gate.Update(dt, *this);
}

void BoxPanelView::OpenClose() {
    CloseReveal reveal{djs, djsText, DJSImg, closeBtn ? &closeBtn->GetNode() : nullptr};
    HideClose(reveal);
    // A countdown left from an earlier showing must end first, or it could reveal the close button
    // too early in this one.
    StopSequence(reveal_);
    reveal_ = StartSequence(RevealClose(reveal));
}

void BoxPanelView::ClosePanel() { GetNode().SetActive(false); }

void BoxPanelView::ShowGG() {
    // The callback floats the tip over this panel when the gate turns the press down.
    gate.Press(kObjectName, [this] { FloatTip(Tips2, GetNode()); });
}

void BoxPanelView::VideoCallback(const std::string& status) {
    // Any outcome but Granted leaves the panel open with its draw unchanged, and only statuses
    // other than the two expected refusals are logged.
    if (gate.OnStatus(status, true) != ViewVideoGate::Outcome::Granted) {
        if (status != "false" && status != "no ad") spdlog::info("box video answered '{}': nothing granted", status);
        return;
    }
    if (CurrentBoard()) AddMeiRiRenWu(2);
    PropKind prize = PrizeOf(r);
    auto* bar = PropBar::Instance.Get();
    // Without a bar nothing is added, yet the reports and the closing below still happen.
    for (int i = 0; i < kPrizeCount && bar; ++i) bar->GrantProp(TypeOf(prize));
    T.ReportBuy(Info(prize).itemName, "2", "0", std::to_string(T.level), "0");
    T.Report("QV_ad_reward_show,place,itembox,level," + Level());
    ClosePanel();
}

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

tk::Node& BuildTips2(tk::Node& parent) {
    auto& image = ui::Image(parent, "Tips2", "ui/toast", {0, -360}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}
}  // namespace

tk::Node& BuildBoxPanelView(tk::Node& parent) {
    // The root must carry the same name that ShowGG passes to the gate, since the host addresses
    // its answer by it.
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<BoxPanelView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 160}, {820, 900});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 390}, {700, 180});
    ui::Outlined(ui::Label(body, "title", "发现宝箱", {0, 400}, 72, kTitleColor, {560, 100}), kTitleOutline, 5).bold = true;
    ui::Image(body, "glow", "ui/glow", {0, 130}, {420, 420});
    ui::Image(body, "box", "ui/box1", {-150, 200}, {120, 120});
    view.ImgDJ = &ui::Image(body, "ImgDJ", "", {0, 130}, {220, 220});
    ui::Outlined(ui::Label(body, "count", "x2", {120, 40}, 60, kTitleColor, {140, 80}), kTitleOutline, 4);
    ui::Label(body, "txt", "观看视频即可领取2个道具", {0, -120}, 44, kBodyText, {760, 80});

    // Awake attaches listeners only to buttons already set, so btn and closeBtn have to be
    // assigned before it runs.
    view.btn = &ui::Button(body, "btn", "ui/button_green", {0, -290}, {460, 140});
    tk::Node& claim = view.btn->GetNode();
    ui::Image(claim, "video", "icon/video", {-140, 4}, {76, 76});
    ui::Outlined(ui::Label(claim, "Text", "领取", {40, 4}, 52, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);

    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {360, 400}, {84, 84});
    // Shares the close button's position, so the countdown stands where that button will appear.
    view.djs = &ui::Image(body, "djs", "ui/badge", {360, 400}, {70, 70});
    view.djsText = &ui::Outlined(ui::Label(view.djs->GetNode(), "Text", "3", {0, 0}, 52, tk::Color::White(), {70, 70}),
                                 kTitleOutline, 3);
    view.Tips2 = BuildTips2;
    return root;
}

}  // namespace gp
