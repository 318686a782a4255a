// The props' answers to a tap on a star. The props are not on the board yet: nothing arms
// them, so these only disarm whatever state sent the tap here.
#include <spdlog/spdlog.h>

#include "board/StarGameMainView.h"

namespace gp {

void StarGameMainView::OnClickChangeColor(Star&) {
    spdlog::warn("colour change tapped while unavailable");
    isChange = false;
}

void StarGameMainView::OnClickChuiZi(Star&) {
    spdlog::warn("hammer tapped while unavailable");
    chuizi = false;
}

}  // namespace gp

#include "app/Game.h"
#include "app/T.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
void AddOne(int& counter, const char* key) {
    ++counter;
    Svc().prefs.SetInt(key, counter);
}
}  // namespace

void StarGameMainView::AddExchangeStarNum() { AddOne(T.exchangeStar, "ExchangeStar"); }
void StarGameMainView::AddChangeColorNum() { AddOne(T.changeColor, "ChangeColor"); }
void StarGameMainView::AddDeleteStarNum() { AddOne(T.deleteStar, "DeleteStar"); }
void StarGameMainView::AddZDStarNum() { AddOne(T.zdstar, "ZdStar"); }

void StarGameMainView::GrantProp(int type) {
    switch (type) {
        case 0: AddExchangeStarNum(); break;
        case 1: AddChangeColorNum(); break;
        case 2: AddDeleteStarNum(); break;
        case 3: AddZDStarNum(); break;
        default: spdlog::warn("no prop of type {}", type); break;
    }
}

}  // namespace gp
