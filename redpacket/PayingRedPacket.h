// What the two paying red-packet views share (the plain panel GiveHBPanel, the doubling view
// GiveHBDoubleView): the card with the amount and what is still short of a withdrawal, the
// pay button, and the close button that fades in after a 3-2-1 countdown each time the view
// shows. The doubling option builds the card for a second offer (taller, the video badge and
// "再领…元" on the button, the hint hand, the note and the "not ready" tip) and keeps the
// button's label on the amount. Each view adds what it does with the amount.
#pragma once

#include <array>
#include <string>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class PayingRedPacket : public tk::Component {
public:
    tk::Text* getReward = nullptr;
    tk::Text* yuE = nullptr;
    tk::Text* double_txt = nullptr;
    tk::Image* DJS = nullptr;
    tk::Text* DJSText = nullptr;
    std::array<std::string, 3> DJSImg{"ui/badge", "ui/badge", "ui/badge"};
    tk::Button* doubleBtn = nullptr;
    tk::Button* closeBtn = nullptr;
    tk::Image* tip = nullptr;  // the doubling card's hint hand
    tk::Image* bg = nullptr;
    tk::Node* main = nullptr;
    tk::Template ADtip;  // the doubling card's "not ready" tip
    bool doubling = false;
    // The amount shown.
    float range = 0;

protected:
    void OnEnable() override;
    // Each showing, before the countdown starts again; `first` the first time.
    virtual void Showing(bool first) = 0;
    // Shows `range` and the balance's distance to a withdrawal.
    void ShowAmount();

private:
    bool shown_ = false;
    tk::SequenceId countdown_ = 0;
};

// The full-screen root named `name` of a paying view, in its own panel layer; the caller adds
// its view, then builds the card.
tk::Node& BuildPayingRoot(tk::Node& parent, const char* name);
void BuildPayingCard(tk::Node& root, PayingRedPacket& view, bool doubling);

}  // namespace gp
