/*
 * A prize card with two faces, turned over by rotating one face out of sight and then the other
 * into view. Init puts the card at rest on a random side, and StartBack and StartFront both go
 * through Flip, which starts the timed steps as a coroutine held in flip_. mCardState names the
 * side a flip is heading for from its first moment, while isActive stays true until the steps have
 * run out. BuildCardTurnOver creates the nodes and wires them into the component.
 */
#include "prizes/CardTurnOver.h"

#include "app/Game.h"
#include "app/UiBuild.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
// At 90 degrees a flat face is seen from its edge and so has no visible width, which hides it
// without deactivating the node.
constexpr float kEdgeOn = 90;

void Show(tk::Node* face, float angle) {
    if (!face) return;
    // A tween still running would overwrite the angle on its next update.
    face->GetScene().Tweens().KillTweensOf(*face);
    face->rotationY = angle;
}
}  // namespace

void CardTurnOver::Init() {
    // A stopped sequence does not reach its last line, so isActive has to be cleared here by hand.
    StopSequence(flip_);
    isActive = false;
    mCardState = Svc().random.Range(0, 2) == 0 ? CardState::Front : CardState::Back;
    const bool back = mCardState == CardState::Back;
    Show(mFront, back ? kEdgeOn : 0);
    Show(mBack, back ? 0 : kEdgeOn);
    if (coin_Img) coin_Img->GetNode().SetActive(false);
    if (hb_Img) hb_Img->GetNode().SetActive(false);
}

void CardTurnOver::StartBack() { Flip(mFront, mBack, CardState::Back); }

void CardTurnOver::StartFront() { Flip(mBack, mFront, CardState::Front); }

// Does not check the current side: asked for the side already showing, it runs the full time with
// no visible turn. With a face missing it returns before any state changes.
void CardTurnOver::Flip(tk::Node* from, tk::Node* to, CardState end) {
    if (!from || !to) return;
    // Finish the picture of a flip still running, then start this one from there.
    StopSequence(flip_);
    from->GetScene().Tweens().KillTweensOf(*from, true);
    to->GetScene().Tweens().KillTweensOf(*to, true);
    mCardState = end;
    isActive = true;
    flip_ = StartSequence(FlipSteps(from->GetHandle(), to->GetHandle()));
}

tk::Sequence CardTurnOver::FlipSteps(tk::Handle<tk::Node> from, tk::Handle<tk::Node> to) {
    if (tk::Node* f = from.Get()) co_await f->GetScene().Tweens().RotateY(*f, kEdgeOn, mTime).SetEase(tk::Ease::Linear);
    co_await tk::Wait(mTime);
    if (tk::Node* t = to.Get()) co_await t->GetScene().Tweens().RotateY(*t, 0, mTime).SetEase(tk::Ease::Linear);
    isActive = false;
}

// Sets the text alone; the coin picture above the label has to be activated separately for it to
// be seen.
void CardTurnOver::GetCoinCount(int count) {
    if (coin_Count) coin_Count->text = "X " + std::to_string(count);
}

void CardTurnOver::GetHBValue(float hbValue) {
    if (hb_Value) hb_Value->text = plat::text::General(static_cast<double>(hbValue), 7) + "元";
}

CardTurnOver& BuildCardTurnOver(tk::Node& parent, std::string name, tk::Vec2 pos, tk::Vec2 size) {
    const tk::Color ink = tk::Color::Rgb(150, 40, 20);
    tk::Node& root = ui::Empty(parent, std::move(name), pos, size);
    auto& card = root.AddComponent<CardTurnOver>();
    tk::Node& front = ui::Image(root, "mFront", "prizes/card_gold", {0, 0}, size).GetNode();
    tk::Node& back = ui::Image(root, "mBack", "prizes/card_red", {0, 0}, size).GetNode();
    card.mFront = &front;
    card.mBack = &back;
    // The pictures hang under their faces and the labels under the pictures, so turning a face or
    // hiding a picture takes along everything below it.
    card.coin_Img = &ui::Image(front, "coin_Img", "ui/coin", {0, 30}, {110, 110});
    card.coin_Count = &ui::Outlined(ui::Label(card.coin_Img->GetNode(), "coin_Count", "", {0, -100}, 44, tk::Color::White(),
                                              {size.x - 20, 60}),
                                    ink, 3);
    card.hb_Img = &ui::Image(back, "hb_Img", "ui/redpacket", {0, 34}, {96, 120});
    card.hb_Value = &ui::Outlined(ui::Label(card.hb_Img->GetNode(), "hb_Value", "", {0, -104}, 40, tk::Color::White(),
                                            {size.x - 20, 60}),
                                  ink, 3);
    card.coin_Img->GetNode().SetActive(false);
    card.hb_Img->GetNode().SetActive(false);
    return card;
}

}  // namespace gp
