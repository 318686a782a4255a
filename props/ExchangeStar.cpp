// The reset, a PropBar operation: every star changes places with another in random pairs,
// over one second, then a 2-second lock keeps a second reset from starting while they move.
//
// Each star slides to the cell it now belongs to, not to where its partner happened to be
// drawn, and any slide still running on it is ended first: whatever moves it afterwards
// (gravity, column closing), it comes to rest on its own cell.
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "board/BoardGrid.h"
#include "board/Star.h"
#include "board/rules/PropRules.h"
#include "platform/core/Random.h"
#include "props/PropBar.h"

namespace gp {

namespace {
constexpr float kSwapSeconds = 1;
constexpr float kLockSeconds = 2;
constexpr float kSettleAfter = 2;
}  // namespace

void PropBar::ExchangeStar() {
    if (!gameBoard) return;
    GameBoard& board = *gameBoard;
    if (!board.isFinishXiaLuo || !board.isCanClick) return;
    if (ShowFirstUseTip(PropKind::Reset)) return;
    if (!board.isnowGuoGuan && board.iscanOnclickDJ && !isNowExchangeStar) {
        T.PlaySound("mofa");
        EndStartGuide();
        if (StockOf(PropKind::Reset) >= 1) {
            for (int y = 0; y < GameBoard::kRows; ++y) {
                for (int x = 0; x < GameBoard::kColumns; ++x) {
                    if (Star* s = board.StarAt(x, y)) s->ShowStarTip(false);
                }
            }
            auto& tweens = GetScene().Tweens();
            const int blockWidth = board.CellSize();
            auto slide = [&](Star& s) {
                tk::Node& node = s.GetNode();
                tweens.KillTweensOf(node);
                node.localScale = {1, 1, 1};
                tweens.MoveAnchored(node, {static_cast<float>(blockWidth * s.m_x), static_cast<float>(-blockWidth * s.m_y)},
                                    kSwapSeconds);
            };
            auto pick = [](int n) { return Svc().random.Range(0, n); };
            for (const rules::Swap& swap : rules::ResetPairs(ColorGridOf(board), pick)) {
                Star* a = board.StarAt(swap.a.x, swap.a.y);
                Star* b = board.StarAt(swap.b.x, swap.b.y);
                board.SwapCells(swap.a, swap.b);
                slide(*a);
                slide(*b);
            }
            // An odd star out stays, but its pulse stopped with the others.
            board.ForgetHint();
            // An armed prop's selection keeps pulsing where its star went.
            if (Star* s = chuiziDaoJu.Get()) s->StarTip(true);
            if (Star* s = forwardStar.Get()) s->StarTip(true);
            SpendProp(PropKind::Reset);
        } else {
            OpenOfferPanel(PropKind::Reset);
        }
        NowExchange();
    }
    board.StartCheck(kSettleAfter);
}

void PropBar::NowExchange() { StartSequence(NowExchangeSteps()); }

tk::Sequence PropBar::NowExchangeSteps() {
    isNowExchangeStar = true;
    co_await tk::Wait(kLockSeconds);
    isNowExchangeStar = false;
}

}  // namespace gp

