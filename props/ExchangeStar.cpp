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
#include "platform/core/Random.h"

namespace gp {

namespace {
constexpr float kSwapSeconds = 1;
constexpr float kLockSeconds = 2;
constexpr float kSettleAfter = 2;
}  // namespace

void StarGameMainView::ExchangeStar() {
    if (!isFinishXiaLuo || !isCanClick) return;
    if (ShowFirstUseTip(PropKind::Reset)) return;
    if (!T.isnowGuoGuan && iscanOnclickDJ && !isNowExchangeStar) {
        T.PlaySound("mofa");
        EndStartGuide();
        if (T.exchangeStar >= 1) {
            randomStarPool.clear();
            for (int y = 0; y < hight; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (Star* s = StarAt(x, y)) {
                        s->ShowStarTip(false);
                        randomStarPool.push_back(s);
                    }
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
            while (randomStarPool.size() > 1) {
                Star* a = randomStarPool.front();
                randomStarPool.erase(randomStarPool.begin());
                auto at = static_cast<std::size_t>(Svc().random.Range(0, static_cast<int>(randomStarPool.size())));
                Star* b = randomStarPool[at];
                randomStarPool.erase(randomStarPool.begin() + static_cast<std::ptrdiff_t>(at));
                int ax = a->m_x, ay = a->m_y;
                starsArr[static_cast<std::size_t>(ay)][static_cast<std::size_t>(ax)] = b;
                starsArr[static_cast<std::size_t>(b->m_y)][static_cast<std::size_t>(b->m_x)] = a;
                a->SetIndex(b->m_x, b->m_y);
                b->SetIndex(ax, ay);
                slide(*a);
                slide(*b);
            }
            // An odd star out stays, but its pulse stopped with the others.
            randomStarPool.clear();
            tipList.clear();
            // An armed prop's selection keeps pulsing where its star went.
            if (Star* s = chuiziDaoJu.Get()) s->StarTip(true);
            if (Star* s = forwardStar.Get()) s->StarTip(true);
            SpendProp(PropKind::Reset);
        } else {
            OpenOfferPanel(PropKind::Reset);
        }
        NowExchange();
    }
    StartCheck(kSettleAfter);
}

void StarGameMainView::NowExchange() { StartSequence(NowExchangeSteps()); }

tk::Sequence StarGameMainView::NowExchangeSteps() {
    isNowExchangeStar = true;
    co_await tk::Wait(kLockSeconds);
    isNowExchangeStar = false;
}

}  // namespace gp

