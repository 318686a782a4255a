// A card of the senior chest's deal: two faces that flip about the vertical axis, the front
// carrying a coin mark and count, the back a red-packet mark and amount.
//
// A flip turns the showing face edge-on over mTime, waits mTime, then turns the other face
// in over mTime. The card's state changes when the flip starts, so a deal step that comes
// before the picture has finished still reads the side the card is turning to; a new flip
// first completes the one running.
#pragma once

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class CardTurnOver : public tk::Component {
public:
    enum class CardState { Front = 0, Back = 1 };

    tk::Node* mFront = nullptr;
    tk::Node* mBack = nullptr;
    tk::Image* coin_Img = nullptr;
    tk::Image* hb_Img = nullptr;
    tk::Text* coin_Count = nullptr;
    tk::Text* hb_Value = nullptr;
    CardState mCardState = CardState::Front;
    float mTime = 0.3f;
    bool isActive = false;

    // A random side up, the other edge-on; both marks hidden.
    void Init();
    void StartBack();
    void StartFront();
    void GetCoinCount(int count);
    void GetHBValue(float hbValue);

private:
    void Flip(tk::Node* from, tk::Node* to, CardState end);
    tk::Sequence FlipSteps(tk::Handle<tk::Node> from, tk::Handle<tk::Node> to);
    tk::SequenceId flip_ = 0;
};

// A card named `name` under `parent` at `pos`.
CardTurnOver& BuildCardTurnOver(tk::Node& parent, std::string name, tk::Vec2 pos, tk::Vec2 size);

}  // namespace gp
