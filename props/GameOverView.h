// The game-over panel: restart from level 1, or continue the lost level with the score kept
// once the host reports a watched video.
//
// Continue asks the host for the panel's video ("showVideo" with the panel's object name);
// the host answers with the message VideoCallback to the object named "GameOverView". A
// three-second guard refuses a second request: a press while it is disarmed only floats
// the "not ready" tip. Made once by the game view's panel loader, then shown and hidden.
#pragma once

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"

#include <string>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace gp {

class GameOverView : public tk::Component {
public:
    static inline InstanceOf<GameOverView> Instance;

    tk::Button* CXKSBtn = nullptr;  // restart
    tk::Button* JXYXBtn = nullptr;  // continue after a video
    tk::Node* lightBg = nullptr;    // the rotating light
    tk::Image* tip = nullptr;
    tk::Template Adtip;  // the floating "not ready" tip
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void OpenPanel();
    void ClosePanel();
    void CXKSVoid();
    void JXYXVoid();
    void ShowGG();
    void VideoCallback(const std::string& status);

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    void TurnLight();
    void TipOpen();

    tk::Tween light_;
};

tk::Node& BuildGameOverView(tk::Node& parent);

}  // namespace gp
