/*
 * Builds the nodes the props need inside the game view and stores pointers to them in a PropBar,
 * whose operations then work through those fields. One table describes the four buttons, and the
 * prop kind decides which fields, countdown and operation belong to each. Presses go from a
 * button's listener through Run to the bar. BuildPropBar sets the order: the buttons come before
 * the fly-in, which takes them as its targets. The picker, hammer icon, tip and fly-in picture
 * start hidden.
 */
#include "props/PropBarLayout.h"

#include "app/PanelParts.h"
#include "app/UiBuild.h"
#include "props/AcceptDaoJuReward.h"
#include "props/DaoJuTipView.h"
#include "props/PropBar.h"
#include "props/PropCountdown.h"

namespace gp {

namespace {
constexpr float kBarY = -760;
constexpr float kButtonSize = 150;
// The board's middle: the picker's placing rules are written around it.
constexpr tk::Vec2 kBoardCentre{0, -60};
constexpr float kPickerWidth = 600;
constexpr float kPickerHeight = 140;
constexpr float kPickerLift = 120;  // the picker floats above its anchor, clear of the star

const tk::Color kButtonFace = tk::Color::Rgb(255, 246, 225);
const tk::Color kButtonRim = tk::Color::Rgb(120, 70, 200);

// The strings become node names only; what a press runs and which fields are filled follow from
// kind, so a new entry also needs its cases in Run, Bind and AddCountdown.
struct PropButton {
    PropKind kind;
    const char* name;  // the operation it runs
    float x;
    const char* countName;
    const char* videoBadge;
    const char* countBadge;
};

// Left to right: hammer, bomb, reset, colour change.
constexpr PropButton kButtons[4] = {
    {PropKind::Hammer, "DeleteStarBtn", -375, "deleteStarText", "AD3", "AD3BG"},
    {PropKind::Bomb, "ZDStarBtnVoid", -125, "zdStarText", "AD4", "AD4BG"},
    {PropKind::Reset, "ExchangeStar", 125, "exchangeStarText", "AD2", "AD2BG"},
    {PropKind::ColorChange, "ChangeColor", 375, "changeColorText", "AD1", "AD1BG"},
};

// Returns the shared base, so the caller can fill the time fields without knowing the concrete
// countdown. The bomb leaves the switch for the last return, which also gives the function a
// result for any other value.
PropCountdown& AddCountdown(tk::Node& node, PropKind kind) {
    switch (kind) {
        case PropKind::ColorChange: return node.AddComponent<gp::ChangeColor>();
        case PropKind::Reset: return node.AddComponent<gp::ExchangeStar>();
        case PropKind::Hammer: return node.AddComponent<gp::DeleteStar>();
        case PropKind::Bomb: break;
    }
    return node.AddComponent<ZhaDanBtn>();
}

// The AD numbers follow neither the bar's order nor the prop types: the hammer stands first on the
// bar, is type 2 and owns AD3. A wrong pairing here would show one prop's stock on another's
// button.
void Bind(PropBar& v, PropKind kind, tk::Text* count, tk::Image* video, tk::Image* badge) {
    switch (kind) {
        case PropKind::ColorChange: v.changeColorText = count; v.AD1 = video; v.AD1BG = badge; break;
        case PropKind::Reset: v.exchangeStarText = count; v.AD2 = video; v.AD2BG = badge; break;
        case PropKind::Hammer: v.deleteStarText = count; v.AD3 = video; v.AD3BG = badge; break;
        case PropKind::Bomb: v.zdStarText = count; v.AD4 = video; v.AD4BG = badge; break;
    }
}

// Makes no check of its own: stock and board state are left to the operation called.
void Run(PropBar& props, PropKind kind) {
    switch (kind) {
        case PropKind::Hammer: props.DeleteStarBtn(); break;
        case PropKind::Bomb: props.ZDStarBtnVoid(); break;
        case PropKind::Reset: props.ExchangeStar(); break;
        case PropKind::ColorChange: props.ChangeColor(); break;
    }
}

void BuildButtons(tk::Node& view, PropBar& props) {
    tk::Node& bar = ui::Empty(view, "propBar", {0, kBarY}, {1040, 200});
    ui::Image(bar, "propBarBg", "ui/panel_dark", {0, 0}, {1020, 190}, tk::Color::Rgb(20, 18, 60, 200));
    for (const PropButton& entry : kButtons) {
        tk::Button& button = ui::Button(bar, entry.name, "", {entry.x, 0}, {kButtonSize, kButtonSize});
        tk::Node& node = button.GetNode();
        if (auto* face = node.GetComponent<tk::Image>()) {
            // The button's own image serves as the rim. Its radius of 75 is half of 150, which
            // makes a circle; the 136-wide face above it leaves 7 units of rim on each side.
            face->color = kButtonRim;
            face->cornerRadius = kButtonSize / 2;
        }
        ui::Image(node, "face", "", {0, 0}, {kButtonSize - 14, kButtonSize - 14}, kButtonFace).cornerRadius =
            (kButtonSize - 14) / 2;
        const PropInfo& info = Info(entry.kind);
        ui::Image(node, "icon", info.icon, {0, 4}, {104, 104});

        // The count sits on its badge; while the stock is empty the video badge takes its place.
        tk::Image& badge = ui::Image(node, entry.countBadge, "ui/badge", {52, 52}, {60, 60});
        // Shows the stock as it stands while the template is built; later changes reach this text
        // through the pointer Bind stores.
        tk::Text& count = ui::Label(node, entry.countName, std::to_string(StockOf(entry.kind)), {52, 52}, 34,
                                    tk::Color::White(), {60, 50});
        count.bold = true;
        tk::Image& video = ui::Image(node, entry.videoBadge, "ui/badge_video", {52, 52}, {66, 66});
        // Starts hidden whatever the stock is, so an empty prop shows its video badge only once
        // the bar's badges are refreshed.
        video.GetNode().SetActive(false);
        Bind(props, entry.kind, &count, &video, &badge);

        // Hangs just under the button: centred at -100 and 44 high, its top is at -78, while the
        // button ends at -75.
        tk::Image& timeBG = ui::Image(node, "timeBG", "ui/toast", {0, -100}, {150, 44});
        tk::Text& timeText = ui::Label(timeBG.GetNode(), "GameCountTimeText", "", {0, 0}, 30, tk::Color::White(),
                                       {150, 44});
        // The countdown shows this node when it starts and hides it when it ends; the text is its
        // child and goes with it.
        timeBG.GetNode().SetActive(false);
        PropCountdown& countdown = AddCountdown(node, entry.kind);
        countdown.timeBG = &timeBG.GetNode();
        countdown.GameCountTimeText = &timeText;

        // Indexed by prop type, not by place on the bar: the hammer is built first but goes into
        // slot 2. The countdowns and the fly-in targets rely on this order.
        auto index = static_cast<std::size_t>(TypeOf(entry.kind));
        props.restockCountdowns[index] = &countdown;
        props.propButtons[index] = &node;
        // The kind is copied into the listener, while the bar is held by reference; it sits on the
        // view that also holds the button, so it must stay there as long as the button can be
        // pressed.
        button.AddListener([&props, kind = entry.kind] { Run(props, kind); });
    }
}

// A template that makes one bare colour button; it sets no picture, colour or listener, so whoever
// copies it has to.
tk::Node& BuildPickerStar(tk::Node& parent) {
    tk::Node& node = parent.AddChild("star");
    node.size = {90, 90};
    auto& image = node.AddComponent<tk::Image>();
    image.raycastTarget = true;
    node.AddComponent<tk::Button>();
    return node;
}

void BuildPicker(tk::Node& view, PropBar& props) {
    // The frame stays at the board's middle, so the anchor inside it is placed relative to that
    // point and not to the view.
    tk::Node& frame = ui::Empty(view, "colorPickerFrame", kBoardCentre, {100, 100});
    tk::Node& anchor = ui::Empty(frame, "AllColorS", {0, 0}, {kPickerWidth, kPickerHeight});
    OwnLayer(anchor, kBoardOverlayLayer);
    // Lifted by 120 and 140 high, the panel has its lower edge 50 above the anchor, which leaves
    // the star there in sight.
    auto& bg = ui::Image(anchor, "allcolorBG", "ui/panel", {0, kPickerLift}, {kPickerWidth, kPickerHeight});
    bg.raycastTarget = true;  // a press between two colours must not reach the star beneath
    props.AllColorS = &anchor;
    props.allcolorBG = &bg.GetNode();
    props.changeStarRoot = &ui::Empty(bg.GetNode(), "changeStarRoot", {0, 0}, {kPickerWidth, kPickerHeight});
    // Centred at 280, 60 and 56 wide, the button overhangs the panel's top right corner by 8
    // across and 18 up.
    auto& close = ui::Button(bg.GetNode(), "closerAllS", "ui/close", {kPickerWidth / 2 - 20, kPickerHeight / 2 - 10},
                             {56, 56});
    // Disarms the hammer as well as the colour change; hiding the picker is part of
    // DisarmColorChange, so the board's isChange flag and the held stars are cleared along with
    // it.
    close.AddListener([&props] { props.CancelProps(); });
    props.closerAllS = &close.GetNode();
    // Stores the function, not a node: nothing is built until the template is used.
    props.starTemplate1 = BuildPickerStar;
    anchor.SetActive(false);
}

void BuildHammerIcon(tk::Node& view, PropBar& props) {
    tk::Node& icon = ui::Empty(view, "chuiziDJ", {0, 0}, {120, 120});
    OwnLayer(icon, kBoardOverlayLayer);
    // The offset and the tilt belong to the picture, so the outer node can be placed right on a
    // star while the hammer hangs to its upper right.
    auto& hammer = ui::Image(icon, "hammer", "icon/hammer", {34, 44}, {110, 110});
    hammer.GetNode().rotationZ = 25;
    props.chuiziDJ = &icon;
    icon.SetActive(false);
}

void BuildFlyIn(tk::Node& view, const PropBar& props) {
    tk::Node& root = ui::Empty(view, "AcceptDaoJuReward", {0, 0}, {100, 100});
    // One layer above the panels, so the flying picture passes over an open one.
    OwnLayer(root, kPanelLayer + 1);
    auto& flyIn = root.AddComponent<AcceptDaoJuReward>();
    auto& picture = ui::Image(root, "showDaoju", "", {0, 160}, {220, 220});
    flyIn.showDaoju = &picture.GetNode();
    flyIn.daoju_Img = &picture;
    // Reads the button array as it is now; run before BuildButtons, this would take four null
    // targets. The slots are by prop type.
    flyIn.moveTargets = props.propButtons;
    // Only the picture is hidden; the root with its component stays active.
    picture.GetNode().SetActive(false);
}

tk::Node& BuildBao(tk::Node& parent) {
    tk::Node& node = parent.AddChild("Bao");
    node.size = {260, 260};
    auto& particles = node.AddComponent<tk::ParticleSystem>();
    particles.duration = 0.6f;
    return node;
}
}  // namespace

// The bar must not exist on the view yet, as each call adds another. The board is kept as a plain
// pointer and has to outlive the bar.
PropBar& BuildPropBar(tk::Node& view, GameBoard& board) {
    PropBar& props = view.AddComponent<PropBar>();
    props.gameBoard = &board;
    BuildButtons(view, props);
    BuildHammerIcon(view, props);
    BuildPicker(view, props);
    props.Bao = BuildBao;
    tk::Node& tip = BuildDaoJuTipView(view);
    // ShowFirstUseTip turns this on at the first press of each prop, through daoJuTip.
    tip.SetActive(false);
    props.daoJuTip = &tip;
    BuildFlyIn(view, props);
    return props;
}

}  // namespace gp
