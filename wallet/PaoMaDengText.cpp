#include "wallet/PaoMaDengText.h"

#include "app/Game.h"
#include "app/UiBuild.h"
#include "app/Winners.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
// Between the bottom of the board (y −586) and the top of the prop bar (y −660).
constexpr float kStripY = -623;
constexpr float kStripHeight = 56;
// The text's origin sits left of the strip's centre so that a message starts beyond the
// right edge of the screen (x 800) and ends beyond the left one (its tail at −400).
constexpr float kTextOriginX = -200;
}  // namespace

void PaoMaDengText::Start() {
    started_ = true;
    Init();
}

void PaoMaDengText::OnEnable() {
    weixinName = winners::GetChinessName(Svc().decor);
    if (pmdText) pmdText->text = winners::FirstAnnouncement(weixinName);
    // Shown again after a hide: the scroll picks up with a fresh announcement.
    if (started_) Init();
}

void PaoMaDengText::OnDisable() {
    move_.Kill();
    if (!pmdText) return;
    tk::Node& node = pmdText->GetNode();
    node.localPosition.x = begin_X;
    pmdText->text.clear();
}

void PaoMaDengText::Init() {
    plat::Random& random = Svc().decor;
    weixinName = winners::GetChinessName(random);
    const int draw = random.Range(1, 11);
    paomadeng = winners::Announcement(weixinName, draw);
    Marquee(paomadeng);
}

void PaoMaDengText::Marquee(const std::string& msg) {
    if (!pmdText) return;
    tk::Node& node = pmdText->GetNode();
    position_ = node.localPosition;
    pmdText->text = msg;
    const float width = pmdText->PreferredWidth();
    node.size.x = width;
    const float distance = winners::ScrollDistance(width);
    scrollSeconds_ = winners::ScrollSeconds(distance);
    move_.Kill();
    move_ = GetScene().Tweens().MoveLocal(node, {-distance, position_.y, position_.z}, scrollSeconds_);
    move_.SetEase(tk::Ease::Linear).OnComplete([handle = GetHandle<PaoMaDengText>()] {
        PaoMaDengText* self = handle.Get();
        if (!self || !self->pmdText) return;
        tk::Node& text = self->pmdText->GetNode();
        text.localPosition = {self->begin_X, self->position_.y, self->position_.z};
        self->Init();
    });
}

void PaoMaDengText::AddMessage(const std::string&) {
    if (GetNode().ActiveSelf()) return;
    GetNode().SetActive(true);
}

tk::Node& BuildPaoMaDeng(tk::Node& gameView) {
    auto& strip = ui::Image(gameView, "PaoMaDengText", "wallet/marquee", {0, kStripY}, {tk::kDesignWidth, kStripHeight});
    strip.raycastTarget = false;
    tk::Node& node = strip.GetNode();
    // The text scrolls for ever: it shows at the reduced rate of slow motion, and only the
    // strip is drawn again.
    node.AddComponent<tk::SlowMotion>();
    node.AddComponent<tk::RectClip>();
    auto& marquee = node.AddComponent<PaoMaDengText>();
    marquee.paomadengBG = &node;
    tk::Node& origin = ui::Empty(node, "origin", {kTextOriginX, 0}, {10, kStripHeight});
    auto& text = ui::Label(origin, "pmdText", "", {marquee.begin_X, 0}, 32, tk::Color::Rgb(255, 236, 170), {600, kStripHeight});
    text.align = tk::TextAlign::Left;
    text.GetNode().pivot = {0, 0.5f};
    marquee.pmdText = &text;
    return node;
}

}  // namespace gp
