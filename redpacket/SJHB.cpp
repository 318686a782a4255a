/*
 * Builds two entries on the game view and the information panels behind them. One entry opens a
 * fixed text; the other opens a pane whose four buttons each open a panel with counts read from
 * the store at that press. The panels are built once, hidden, and from then on only switched on
 * and off and raised among their siblings. Buttons, panels, titles and the cases of Counters are
 * matched by index, so a change of order in one must be made in all.
 */
#include "redpacket/SJHB.h"

#include <fmt/format.h>

#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "platform/core/Format.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kBody = tk::Color::Rgb(110, 60, 30);

// A panel with a title, a body text and a close control, hidden until shown.
tk::Text& InfoPanel(tk::Node& parent, const std::string& name, const std::string& title, tk::Node*& out) {
    tk::Node& root = ui::Empty(parent, name, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {740, 700});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 290}, {640, 160});
    ui::Outlined(ui::Label(body, "title", title, {0, 300}, 64, kGold, {540, 90}), kDeepRed, 5).bold = true;
    tk::Text& text = ui::Label(body, "content", "", {0, 40}, 40, kBody, {640, 300});
    auto& close = ui::Button(body, "closeBtn", "ui/close", {320, 300}, {84, 84});
    // The listener holds a handle and looks the node up on each press, so a panel that is gone is
    // skipped instead of being reached through a stale reference.
    close.AddListener([handle = root.GetHandle()] {
        T.ButtonSound();
        if (auto* n = handle.Get()) n->SetActive(false);
    });
    auto& ok = ui::Button(body, "okBtn", "ui/button_yellow", {0, -230}, {360, 120}, "知道了", 48);
    ok.AddListener([handle = root.GetHandle()] {
        T.ButtonSound();
        if (auto* n = handle.Get()) n->SetActive(false);
    });
    root.SetActive(false);
    // The caller gets two things: the root through out, to show and hide, and the content label as
    // the result, so its text can be set in the statement that builds the panel.
    out = &root;
    return text;
}

// The counts as the store keeps them, the one keeper the novice panel reads too.
std::string Counters(int which) {
    // The number is the index of the pressed button in NewAddHbPane::Awake: 0 box, 1 lucky draw, 2
    // welfare, and anything else the tasks.
    const NoviceCounters data = NoviceCounters::Read(Svc().prefs);
    switch (which) {
        case 0: return fmt::format("已过关卡 {} 关\n过关越多，宝箱越多", data.passlevel);
        case 1: return fmt::format("已看视频 {} 次\n看视频即可参与抽奖", data.watchVideo);
        case 2: return "新人红包 " + plat::text::Fixed(data.newPlayerHb, 2) + "元\n累计领取红包 " +
                       plat::text::Fixed(data.moneyhb, 2) + "元";
        default: return fmt::format("已完成任务 {} 个", data.finishTask);
    }
}
}  // namespace

void SJHB::OpenView() {
    T.ButtonSound();
    if (View) {
        View->SetActive(true);
        // InfoPanel puts its panels on kPanelLayer, so the order among siblings decides which of
        // them lies in front.
        View->SetAsLastSibling();
    }
}

void NewAddHbPane::Awake() {
    Instance = GetHandle<NewAddHbPane>();
    // The pointers are read once, here, so all eight must be set before Awake runs. A pair with a
    // null button or panel gets no listener.
    std::array<std::pair<tk::Button*, tk::Node*>, 4> pairs{
        {{boxbtn, boxPanel}, {luckdrawBtn, luckdrawPanel}, {welfareBtn, welfarePanel}, {taskBtn, taskPanel}}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        tk::Button* button = pairs[i].first;
        tk::Node* panel = pairs[i].second;
        if (!button || !panel) continue;
        button->AddListener([panel, i] {
            T.ButtonSound();
            // This path is made of the node names InfoPanel gives its card and label. If either is
            // renamed there, the panel still opens but keeps its old text.
            if (auto* text = panel->Find("body/content")) {
                if (auto* label = text->GetComponent<tk::Text>()) label->text = Counters(static_cast<int>(i));
            }
            panel->SetActive(true);
            panel->SetAsLastSibling();
        });
    }
}

void BuildRedPacketLaunchers(tk::Node& gameView) {
    // The level-up red packet's explanation.
    tk::Node* sjhbView = nullptr;
    InfoPanel(gameView, "SJHBView", "升级红包", sjhbView).text = "每过一关都能领取过关红包\n关卡越高，红包越多";
    auto& sjhbEntry = AddEntry(gameView, kSJHBSlot, "SJHB", "ui/redpacket", "升级红包");
    auto& sjhb = sjhbEntry.GetNode().AddComponent<SJHB>();
    sjhb.View = sjhbView;
    sjhbEntry.AddListener([handle = sjhb.GetHandle<SJHB>()] {
        if (auto* s = handle.Get()) s->OpenView();
    });

    // The novice panel with its four counters.
    tk::Node* pane = nullptr;
    InfoPanel(gameView, "NewAddHbPane", "新人福利", pane).text = "完成新人任务，领取更多红包";
    // The result can be dereferenced at once because InfoPanel has just made a child named "body".
    tk::Node& body = *pane->Find("body");
    auto& paneComponent = pane->AddComponent<NewAddHbPane>();
    const std::array<std::pair<const char*, const char*>, 4> buttons{
        {{"boxbtn", "宝箱"}, {"luckdrawBtn", "抽奖"}, {"welfareBtn", "福利"}, {"taskBtn", "任务"}}};
    std::array<tk::Button*, 4> made{};
    std::array<tk::Node*, 4> panels{};
    const std::array<const char*, 4> titles{"过关宝箱", "幸运抽奖", "新人福利", "新人任务"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The centres lie at -255, -85, 85 and 255; a step of 170 with buttons 150 wide leaves
        // gaps of 20.
        made[i] = &ui::Button(body, buttons[i].first, "ui/button_red", {-255.0f + 170.0f * static_cast<float>(i), -90},
                              {150, 100}, buttons[i].second, 40);
        // The parent is the game view, not the pane, so closing the pane does not hide a panel
        // opened from it. The content stays empty until a press fills it.
        InfoPanel(gameView, std::string(buttons[i].first) + "Panel", titles[i], panels[i]);
    }
    paneComponent.boxbtn = made[0];
    paneComponent.luckdrawBtn = made[1];
    paneComponent.welfareBtn = made[2];
    paneComponent.taskBtn = made[3];
    paneComponent.boxPanel = panels[0];
    paneComponent.luckdrawPanel = panels[1];
    paneComponent.welfarePanel = panels[2];
    paneComponent.taskPanel = panels[3];
    auto& paneEntry = AddEntry(gameView, kNewAddHbSlot, "OpenNewAddHbPane", "ui/redpacket", "新人福利");
    paneEntry.AddListener([handle = pane->GetHandle()] {
        T.ButtonSound();
        if (auto* n = handle.Get()) {
            n->SetActive(true);
            n->SetAsLastSibling();
        }
    });
}

}  // namespace gp
