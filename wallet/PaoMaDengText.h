// The winner marquee on the game screen (object "PaoMaDengText"): a thin strip between the
// board and the prop bar on which "微信用户【name】成功提取100元奖金" (or 200) scrolls from
// right to left at 100 units a second; when one message has gone, the next is drawn. The
// names and amounts are generated on the device (app/Winners.h).
#pragma once

#include <string>

#include "app/Winners.h"
#include "toolkit/Components.h"
#include "toolkit/Tween.h"

namespace gp {

class PaoMaDengText : public tk::Component {
public:
    tk::Text* pmdText = nullptr;
    std::string weixinName;
    std::string paomadeng;
    float begin_X = 800;
    float end_X = 400;
    tk::Node* paomadengBG = nullptr;
    tk::Text* yuan = nullptr;

    // A new announcement, then it scrolls.
    void Init();
    void Marquee(const std::string& msg);
    // Shows the marquee and starts an announcement if it was hidden; the text is not used.
    void AddMessage(const std::string& msg);
    // Seconds the message on show takes to cross (for tests and tools).
    float CurrentScrollSeconds() const { return scrollSeconds_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    tk::Vec3 position_{};
    tk::Tween move_;
    float scrollSeconds_ = 0;
    bool started_ = false;
};

// The strip with its text, under the game view.
tk::Node& BuildPaoMaDeng(tk::Node& gameView);

}  // namespace gp
