// One star of the board: its cell, its colour and its two highlight animations. The game
// view places, moves and removes stars; a star only knows how to show itself.
#pragma once

#include <array>
#include <string>

#include "toolkit/Components.h"
#include "toolkit/Tween.h"

namespace gp {

enum class StarColorEnum : int { RED = 0, GREEN = 1, YELLOW = 2, BLUE = 3, PURPLE = 4, MAX = 5 };

// The sprite of each colour, looked up under "Image/star/".
const char* StarSpriteName(StarColorEnum color);
// The colour's full sprite path, or empty for a value outside RED..PURPLE.
std::string StarSpritePath(StarColorEnum color);

class Star : public tk::Component {
public:
    int m_x = 0;
    int m_y = 0;
    StarColorEnum m_color = StarColorEnum::RED;
    tk::Button* m_btn = nullptr;
    tk::Image* m_image = nullptr;
    tk::Node* m_rectTran = nullptr;
    tk::Vec3 shakeRate{0.02f, 0, 0};
    float shakeTime = 0.3f;
    float shakeDertaTime = 0.03f;
    tk::Tween tween;

    tk::Button* GetButton();
    void SetColor(StarColorEnum color);
    void SetIndex(int x, int y) {
        m_x = x;
        m_y = y;
    }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    StarColorEnum GetColor() const { return m_color; }
    tk::Node* GetRectTransform() const { return m_rectTran; }

    // The hint pulse: scale to 0.9 over 0.6 s and back, without end.
    void ShowStarTip(bool isShow);
    // The selection highlight of the props: frame, pulse to 1.1, own drawing layer.
    void StarTip(bool isShow);

protected:
    void Awake() override;
    // A star leaves the hint when it goes, so no list holds a star that is gone.
    void OnDestroy() override;
};

}  // namespace gp
