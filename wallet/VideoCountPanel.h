// The first withdrawal's unlock panel (object "VideoCountPanel"): how many videos are still
// to watch; each watched video counts one (TiXianPanel::AddVideoCount), and once none is
// left its button reads "点击提现" and sends the selected tier's withdrawal. `isClick` keeps
// that button from sending again until the outcome arrives.
#pragma once

#include "toolkit/Components.h"

namespace gp {

class VideoCountPanel : public tk::Component {
public:
    tk::Text* contentTxt = nullptr;
    tk::Text* text = nullptr;  // the play button's label
    tk::Button* PlayBtn = nullptr;
    tk::Button* closeBtn = nullptr;
    bool isClick = false;

    void ShowText(int number);
    void Open(int number);
    void Close();
    void PlayBtnClick();

protected:
    void Awake() override;
    void OnEnable() override;
};

tk::Node& BuildVideoCountPanel(tk::Node& parent);

}  // namespace gp
