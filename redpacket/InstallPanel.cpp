/*
 * Shows an offer whose name and icon come from the host, and steers one button through three
 * steps. GetApkInfo splits the host's answer, has GetIconSprite decode and scale the icon, resets
 * iconState and brings the panel on screen. From there SetIconState messages change iconState,
 * which ShowState turns into texts and OnBtn into a host call. GameActive hides the panel by
 * moving it aside, so its node is not deactivated between offers.
 */
#include "redpacket/InstallPanel.h"

#include <spdlog/spdlog.h>

#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "redpacket/Base64.h"
#include "redpacket/RewardPanels.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr float kOffScreenX = 1500;
}  // namespace

Picture ScalePicture(const Picture& source, int side) {
    Picture out;
    out.width = side;
    out.height = side;
    out.rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
    // A source with no area, or with fewer bytes than its size calls for, gives the zero-filled
    // picture, so the loop below does not read past the source buffer.
    if (source.width <= 0 || source.height <= 0 ||
        source.rgba.size() < static_cast<std::size_t>(source.width) * source.height * 4) {
        return out;
    }
    for (int y = 0; y < side; ++y) {
        // Integer division keeps the index below the source size: with 61 rows scaled to 122, y =
        // 121 reads row 60; with 244 rows it reads row 242.
        int sy = y * source.height / side;
        for (int x = 0; x < side; ++x) {
            int sx = x * source.width / side;
            auto from = (static_cast<std::size_t>(sy) * source.width + sx) * 4;
            auto to = (static_cast<std::size_t>(y) * side + x) * 4;
            for (int c = 0; c < 4; ++c) out.rgba[to + c] = source.rgba[from + c];
        }
    }
    return out;
}

void InstallPanel::Awake() {
    instance = GetHandle<InstallPanel>();
    if (btn) btn->AddListener([this] { OnBtn(); });
    if (closeBtn) {
        closeBtn->AddListener([this] {
            T.ButtonSound();
            GameActive(false);
        });
    }
    // The host says how far the player has got with the offered app.
    RegisterMessage("SetIconState", [this](const std::string& state) {
        // Just the three states that OnBtn acts on are taken; other text leaves the state and the
        // labels as they were.
        if (state == "-1" || state == "1" || state == "2") {
            iconState = state;
            ShowState();
        } else {
            spdlog::warn("install offer: icon state '{}' refused", state);
        }
    });
    RegisterMessage("GetApkInfo", [this](const std::string&) { GetApkInfo(); });
}

std::optional<Picture> InstallPanel::GetIconSprite(const std::string& str) {
    // Base64 spends four characters on three bytes, so 524288 bytes need about 699050 characters;
    // the 4 on top leave room for rounding and padding. The decoder is given the byte limit as
    // well.
    if (str.size() > kMaxIconBytes * 4 / 3 + 4) {
        spdlog::warn("install offer: icon text of {} bytes refused", str.size());
        return std::nullopt;
    }
    std::optional<std::string> bytes = DecodeBase64(str, kMaxIconBytes);
    if (!bytes) {
        spdlog::warn("install offer: the icon is not Base64; no icon");
        return std::nullopt;
    }
    std::optional<Sprite> sprite = AdUtility::GetSprite(*bytes, kIconSide, kIconSide);
    if (!sprite || !sprite->texture) {
        spdlog::warn("install offer: the icon does not decode; no icon");
        return std::nullopt;
    }
    // Scaled here so that the result has the fixed side whatever size the decoded picture has.
    return ScalePicture(*sprite->texture, kIconSide);
}

void InstallPanel::GetApkInfo() {
    std::string answer = AdUtility::GetAppInfo();
    // An empty answer leaves the panel, its state and its texts untouched.
    if (answer.empty()) return;
    std::size_t comma = answer.find(',');
    if (comma == std::string::npos) {
        spdlog::warn("install offer: answer without a comma; the icon stays empty");
        appName = answer;
        icon.reset();
    } else {
        appName = answer.substr(0, comma);
        // The icon text ends at a second comma if there is one, else at the end of the answer. In
        // "Foo,QUJD,1" the commas are at 3 and 8, so 8 - 3 - 1 = 4 characters are taken: "QUJD".
        std::size_t next = answer.find(',', comma + 1);
        icon = GetIconSprite(answer.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
    }
    // A new offer starts at the first step however far the last one got. This must come before
    // ShowState, which reads it.
    iconState = "-1";
    if (apkNameTxt) {
        apkNameTxt->text = "您已获取“" + appName + "”";
        apkNameTxt->GetNode().SetActive(true);
    }
    ShowState();
    GameActive(true);
}

void InstallPanel::ShowState() {
    // These defaults are the texts for "-1"; the branches below replace both together, so button
    // and line describe the same step.
    const char* button = "立即领现金红包";
    const char* line = "<color=red>启动领取</color>大额现金红包";
    if (iconState == "1") {
        button = "启动应用";
        line = "已安装，<color=red>启动</color>后即可领取";
    } else if (iconState == "2") {
        button = "领取现金红包";
        line = "已启动，<color=red>点击领取</color>大额现金红包";
    }
    if (btnTxt) btnTxt->text = button;
    if (twoTxt) twoTxt->text = line;
}

void InstallPanel::GameActive(bool open) {
    // The position is set outright, not added to, so repeated calls with the same value leave the
    // panel in the same place.
    GetNode().localPosition = open ? tk::Vec3{0, 0, 0} : tk::Vec3{kOffScreenX, 0, 0};
    // Off screen it must not take presses either (its backdrop covers the whole canvas).
    if (auto* group = GetNode().GetComponent<tk::CanvasGroup>()) group->blocksRaycasts = open;
    isOpen = open;
    if (open) GetNode().SetAsLastSibling();
}

void InstallPanel::OnBtn() {
    T.ButtonSound();
    // A press never advances iconState: that comes with SetIconState, so pressing again in the
    // same state repeats the same host call. The first two steps leave the panel open for that
    // message, and just the last one closes it.
    if (iconState == "-1") {
        AdUtility::OnIconClicked();
    } else if (iconState == "1") {
        AdUtility::StartTargetApk();
    } else if (iconState == "2") {
        AdUtility::GetHB();
        GameActive(false);
    }
}

tk::Node& BuildInstallPanel(tk::Node& parent) {
    const tk::Color bodyColor = tk::Color::Rgb(110, 60, 30);
    const tk::Color gold = tk::Color::Rgb(255, 226, 140);
    const tk::Color deepRed = tk::Color::Rgb(140, 20, 30);
    tk::Node& root = ui::Empty(parent, "InstallPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& panel = root.AddComponent<InstallPanel>();
    root.AddComponent<tk::CanvasGroup>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {760, 560});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 240}, {640, 150});
    ui::Outlined(ui::Label(body, "title", "现金红包", {0, 250}, 60, gold, {520, 90}), deepRed, 5).bold = true;
    panel.iconImage = &ui::Image(body, "icon", "ui/redpacket", {-250, 40}, {122, 122});
    panel.apkNameTxt = &ui::Label(body, "apkNameTxt", "", {70, 70}, 40, bodyColor, {480, 60});
    panel.twoTxt = &ui::Label(body, "twoTxt", "", {70, 0}, 36, bodyColor, {480, 60});
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {330, 250}, {84, 84});
    panel.btn = &ui::Button(body, "btn", "ui/button_red", {0, -160}, {460, 120});
    panel.btnTxt = &ui::Label(panel.btn->GetNode(), "btnTxt", "立即领现金红包", {0, 4}, 44, tk::Color::White(), {420, 80});
    // Must follow the adding of the CanvasGroup: GameActive looks the group up and skips it when
    // absent, which would leave its raycast blocking unchanged while the panel is off screen.
    panel.GameActive(false);
    return root;
}

}  // namespace gp

namespace gp {

void MakeInstallOffer() { EnsureInstallPanel(); }

}  // namespace gp
