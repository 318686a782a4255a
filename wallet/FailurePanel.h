// The balance-shortfall panel of the withdrawal panel (object "FailurePanel"): says how much
// the selected tier still lacks, or "当前可提现" when the coins already cover some tier.
// It refreshes its text each time it opens and after every coin result while it shows.
#pragma once

#include "toolkit/Components.h"

namespace gp {

class FailurePanel : public tk::Component {
public:
    tk::Text* contentTxt = nullptr;
    tk::Button* closebtn = nullptr;
    tk::Button* GoVideo = nullptr;

    void ShowText();
    // A rewarded video of type 2 whose own callback grants nothing: the host's coin result
    // shows the reward panel. The video button runs it after hiding the panel.
    void PlayVideo();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
};

tk::Node& BuildFailurePanel(tk::Node& parent);

}  // namespace gp
