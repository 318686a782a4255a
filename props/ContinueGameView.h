// The resume prompt, shown at start when a score from an earlier run is stored: a new game
// (score back to 0, a fresh board) or the saved game. Either choice destroys the prompt.
// Made by the main menu as "ContinueGameView".
#pragma once

#include "toolkit/Components.h"

namespace gp {

class ContinueGameView : public tk::Component {
public:
    tk::Button* startBtn = nullptr;     // new game
    tk::Button* continueBtn = nullptr;  // resume
    tk::Text* txt = nullptr;            // the stored score

protected:
    void Awake() override;
    void Start() override;

private:
    void StartVoid();
    void ContinueVoid();
    void Close();
};

tk::Node& BuildContinueGameView(tk::Node& parent);

}  // namespace gp
