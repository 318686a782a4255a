// The count-up of a number text: the shown value steps towards a target once per frame and
// lands exactly on it, at the latest when the duration has run out.
//
// ShowEffect adds the component to the text's object on first use and restarts the count
// from the value shown, so a call during a running count continues from there. Called by
// the score texts of the game view and the reward panels.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Components.h"

namespace gp {

class NumberUpdateEffect : public tk::Component {
public:
    int m_startNum = 0;
    int m_endNum = 0;
    int m_curNum = 0;
    float m_duration = 0;
    tk::Text* m_text = nullptr;
    int perFrameNum = 0;
    bool isStart = false;
    float costTime = 0;

    static void ShowEffect(tk::Text& text, int finalNum, float duration);

protected:
    void Update(float dt) override;

private:
    void Begin(tk::Text& text, int startNum, int finalNum, float duration);

    tk::Handle<tk::Text> textHandle_;  // m_text, checked for life before each write
};

}  // namespace gp
