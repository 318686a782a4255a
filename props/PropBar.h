// The prop bar, a component of its own on the game view's object ("StarGameMainView"): the
// four buttons with their count texts, video badges (AD, shown while a stock is empty) and
// count badges (ADBG), their restock countdowns, and which offer panels have been made. It
// is filled while the view's template is built (props/PropBarLayout.cpp). The props' play
// still runs as game view operations (props/PropBar.cpp and its neighbours) and reaches the
// bar through PropBarOf.
#pragma once

#include <array>

#include "board/StarGameMainView.h"
#include "toolkit/Component.h"
#include "toolkit/Components.h"

namespace gp {

class PropCountdown;

class PropBar : public tk::Component {
public:
    tk::Text* changeColorText = nullptr;
    tk::Text* exchangeStarText = nullptr;
    tk::Text* deleteStarText = nullptr;
    tk::Text* zdStarText = nullptr;
    tk::Image* AD1 = nullptr;
    tk::Image* AD1BG = nullptr;
    tk::Image* AD2 = nullptr;
    tk::Image* AD2BG = nullptr;
    tk::Image* AD3 = nullptr;
    tk::Image* AD3BG = nullptr;
    tk::Image* AD4 = nullptr;
    tk::Image* AD4BG = nullptr;
    std::array<PropCountdown*, 4> restockCountdowns{};  // by prop type
    std::array<tk::Node*, 4> propButtons{};            // by prop type
    std::array<bool, 4> isOfferPanel{};                 // by prop type: its offer panel has been made
};

// The bar on the game view's object; the template always puts one there.
inline PropBar& PropBarOf(const StarGameMainView& view) { return *view.GetNode().GetComponent<PropBar>(); }

}  // namespace gp
