// The reset: every star changes places with another in random pairs, over one second, then a
// 2-second lock keeps a second reset from starting while they move.
//
// Each star slides to the cell it now belongs to, not to where its partner happened to be
// drawn, and any slide still running on it is ended first: whatever moves it afterwards
// (gravity, column closing), it comes to rest on its own cell.
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "board/rules/PropRules.h"
#include "platform/core/Random.h"
#include "props/PropBar.h"

namespace gp {

namespace {
constexpr float kSwapSeconds = 1;
constexpr float kLockSeconds = 2;
constexpr float kSettleAfter = 2;
}  // namespace

void StarGameMainView::ExchangeStar() {
    if (!isFinishXiaLuo || !isCanClick) return;
    if (propBar->ShowFirstUseTip(PropKind::Reset)) return;
    if (!T.isnowGuoGuan && iscanOnclickDJ && !propBar->isNowExchangeStar) {
        T.PlaySound("mofa");
        EndStartGuide();
        if (T.exchangeStar >= 1) {
            for (int y = 0; y < hight; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (Star* s = StarAt(x, y)) s->ShowStarTip(false);
                }
            }
            auto& tweens = GetScene().Tweens();
            auto slide = [&](Star& s) {
                tk::Node& node = s.GetNode();
                tweens.KillTweensOf(node);
                node.localScale = {1, 1, 1};
                tweens.MoveAnchored(node, {static_cast<float>(blockWidth * s.m_x), static_cast<float>(-blockWidth * s.m_y)},
                                    kSwapSeconds);
            };
            auto pick = [](int n) { return Svc().random.Range(0, n); };
            for (const rules::Swap& swap : rules::ResetPairs(ColorGrid(), pick)) {
                Star* a = StarAt(swap.a.x, swap.a.y);
                Star* b = StarAt(swap.b.x, swap.b.y);
                starsArr[static_cast<std::size_t>(swap.a.y)][static_cast<std::size_t>(swap.a.x)] = b;
                starsArr[static_cast<std::size_t>(swap.b.y)][static_cast<std::size_t>(swap.b.x)] = a;
                a->SetIndex(swap.b.x, swap.b.y);
                b->SetIndex(swap.a.x, swap.a.y);
                slide(*a);
                slide(*b);
            }
            // An odd star out stays, but its pulse stopped with the others.
            tipList.clear();
            // An armed prop's selection keeps pulsing where its star went.
            if (Star* s = propBar->chuiziDaoJu.Get()) s->StarTip(true);
            if (Star* s = propBar->forwardStar.Get()) s->StarTip(true);
            propBar->SpendProp(PropKind::Reset);
        } else {
            propBar->OpenOfferPanel(PropKind::Reset);
        }
        NowExchange();
    }
    StartCheck(kSettleAfter);
}

void StarGameMainView::NowExchange() { StartSequence(NowExchangeSteps()); }

tk::Sequence StarGameMainView::NowExchangeSteps() {
    propBar->isNowExchangeStar = true;
    co_await tk::Wait(kLockSeconds);
    propBar->isNowExchangeStar = false;
}

}  // namespace gp

