// The in-game box panel: opens when the hammer or the bomb takes the star with the box
// marker, draws its prize (colour change 20 %, reset 30 %, hammer 20 %, bomb 30 %) each time
// it shows, and grants two of it when the host reports the box's video as watched.
//
// The claim button asks the host for the box's video ("showVideo" with the object name
// "BoxPanelView"), guarded for 3 s: a press within them only floats the tip. The host answers
// with the message VideoCallback to this object. The close button is revealed after 3-2-1.
// Made by the game view's panel loader (index 0), then shown and hidden.
#pragma once

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"

#include <array>
#include <string>

#include "props/PropKind.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class BoxPanelView : public tk::Component {
public:
    static inline InstanceOf<BoxPanelView> Instance;

    tk::Button* btn = nullptr;       // claim
    tk::Button* closeBtn = nullptr;  // hidden until the reveal ends
    tk::Image* ImgDJ = nullptr;
    // Prize pictures: 0 colour change, 1 reset, 2 hammer, 3 bomb.
    std::array<std::string, 4> img{"icon/color", "icon/reset", "icon/hammer", "icon/bomb"};
    int r = 0;  // the draw of this showing, 1..10
    tk::Image* djs = nullptr;
    tk::Text* djsText = nullptr;
    std::array<std::string, 3> DJSImg{"ui/badge", "ui/badge", "ui/badge"};
    tk::Template Tips2;
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void ShowGG();
    void VideoCallback(const std::string& status);
    void OpenClose();
    void ClosePanel();

    // The prize of a draw: 1-2 colour change, 3-5 reset, 6-7 hammer, 8-10 bomb.
    static PropKind PrizeOf(int draw);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    tk::SequenceId reveal_ = 0;
};

tk::Node& BuildBoxPanelView(tk::Node& parent);

}  // namespace gp
