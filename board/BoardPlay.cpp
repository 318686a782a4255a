// Taps, the removal of a group, the settle step, the hint of the largest group and the
// praise banner. The rules themselves (search order, gravity, column closing, end check,
// largest group) are the pure functions of board/rules; this file applies their results to
// the star objects and animates them.
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/ObjectPool.h"
#include "app/T.h"
#include "app/Vibrate.h"
#include "board/BoardKeys.h"
#include "board/GameNumerical.h"
#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "board/rules/Settle.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
constexpr float kRemovalStep = 0.06f;   // seconds between two stars of a group
constexpr float kSettlePerStar = 0.08f;  // settle step wait per removed star
constexpr float kSlideSeconds = 0.3f;
constexpr float kEffectSeconds = 0.6f;
const char* kPraiseSounds[4] = {"great", "amazing", "unbelievable", "excellent"};
}  // namespace

void StarGameMainView::OnClickStar(Star& star) {
    if (!isCanClick) return;
    // An armed prop takes the tap (the prop bar's, through its hooks).
    if (isChange) {
        Hooks::Run(hooks.colorChangeTap, star);
        return;
    }
    if (chuizi) {
        Hooks::Run(hooks.hammerTap, star);
        return;
    }
    std::vector<Star*> group = GetDeleteStarList(star.m_x, star.m_y);
    if (group.size() < 2) return;

    ischeck = 0;
    isCanClick = false;
    for (Star* s : tipList) s->ShowStarTip(false);
    tipList.clear();

    // The removal, its points and what it decides are stored together (CommitRemoval).
    plat::PrefBatch batch(Svc().prefs);
    for (Star* s : group) {
        if (s->GetNode().Find("Box1")) {
            hbtypes = 2;
            StartNextLevel(0);
            plat::Set(Svc().prefs, kBoxExistKey, "false");
            Svc().prefs.SetInt(kPendingPropKey, 1);
            break;
        }
    }

    for (std::size_t i = 0; i < group.size(); ++i) {
        Star& s = *group[i];
        iscanOnclickDJ = false;
        starsArr[static_cast<std::size_t>(s.m_y)][static_cast<std::size_t>(s.m_x)] = nullptr;
        DelayDestoryStar(kRemovalStep * static_cast<float>(i), static_cast<int>(i), s, true);
    }
    // Save the board as it will stand once settled with the points it scores, so that closing
    // the game mid-move can neither bring the group back, nor pay its points twice, nor lose them.
    CommitRemoval();

    int n = static_cast<int>(group.size());
    if (n >= 5) {
        int index = std::min(n - 5, 3);
        MoveTextBG();
        MoveText(index);
        T.PlaySound(kPraiseSounds[index]);
    }
    StartCheck(kSettlePerStar * static_cast<float>(n));
}

std::vector<Star*> StarGameMainView::GetDeleteStarList(int x, int y) {
    deleteList.clear();
    for (const rules::Cell& c : rules::FindGroup(ColorGrid(), x, y)) deleteList.push_back(StarAt(c.x, c.y));
    return deleteList;
}

void StarGameMainView::DelayDestoryStar(float delayTime, int index, Star& s, bool nowGame) {
    iscanOnclickDJ = false;
    if (nowGame) {
        // Earned now; counted up on screen when the star has gone (DeleteStarScore).
        pendingPoints_ += GameNumerical::GetStarScore(index + 1);
        ++judgeDeleteStar;
    }
    StartSequence(DelayDestoryStarSteps(delayTime, index, s.GetHandle<Star>(), s.m_color, s.m_x, s.m_y, nowGame));
}

tk::Sequence StarGameMainView::DelayDestoryStarSteps(float delayTime, int index, tk::Handle<Star> s,
                                                     StarColorEnum color, int x, int y, bool nowGame) {
    co_await tk::Wait(delayTime);
    // A new board may have swept the star away meanwhile: its points still count.
    if (Star* star = s.Get()) {
        T.PlaySound("pop");
        SelectEffect(*star);
        star->GetNode().Destroy();
        if (T.shockOn) Vibrate(50);
    }
    if (nowGame) DeleteStarScore(index, color, x, y);
}

void StarGameMainView::SelectEffect(Star& s) {
    auto colour = static_cast<std::size_t>(s.m_color);
    if (colour >= starEffects.size() || !starEffects[colour]) return;
    auto* pool = ObjectPool::me.Get();
    if (!pool) return;
    std::string name = std::string("StarEffect") + StarSpriteName(s.m_color);
    tk::Node* effect =
        pool->GetObject(starEffects[colour], name, *starRoot, s.GetNode().WorldPosition(), 0, tk::Vec3{0, 0, -2});
    if (!effect) return;
    if (auto* particles = effect->GetComponentInChildren<tk::ParticleSystem>()) {
        particles->Stop();
        particles->Play();
    }
    pool->PutObject(*effect, kEffectSeconds);
}

void StarGameMainView::CommitRemoval() {
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    rules::Grid settled = rules::Settle(ColorGrid(), emptyLine);
    T.score = GameNumerical::ClampScore(EarnedScore());
    plat::Set(prefs, kScoreKey, T.score);
    plat::Set(prefs, kJudgeDeleteStarKey, judgeDeleteStar);
    if (rules::IsBoardOver(settled)) {
        DecideBoardEnd(settled);
    } else {
        SaveSettledBoard(settled);
    }
}

void StarGameMainView::StartCheck(float waitetime) { StartSequence(Check(waitetime, boardGeneration_)); }

tk::Sequence StarGameMainView::Check(float waitetime, std::uint64_t generation) {
    co_await tk::Wait(waitetime);
    if (generation != boardGeneration_) co_return;
    UpAndDownCheck();
    LeftAndRightCheck();
    if (CheckGameOver()) {
        GameOver();
        co_return;
    }
    co_await tk::Wait(0.3f);
    if (generation != boardGeneration_ || isGameOver) co_return;
    isCanClick = true;
    SaveAllStarDate();
}

void StarGameMainView::SwapCells(const rules::Cell& a, const rules::Cell& b) {
    Star* first = StarAt(a.x, a.y);
    Star* second = StarAt(b.x, b.y);
    starsArr[static_cast<std::size_t>(a.y)][static_cast<std::size_t>(a.x)] = second;
    starsArr[static_cast<std::size_t>(b.y)][static_cast<std::size_t>(b.x)] = first;
    if (first) first->SetIndex(b.x, b.y);
    if (second) second->SetIndex(a.x, a.y);
}

void StarGameMainView::ApplyMoves(const std::vector<rules::Move>& moves) {
    auto& tweens = GetScene().Tweens();
    for (const rules::Move& m : moves) {
        Star* s = StarAt(m.from.x, m.from.y);
        if (!s) continue;
        starsArr[static_cast<std::size_t>(m.from.y)][static_cast<std::size_t>(m.from.x)] = nullptr;
        starsArr[static_cast<std::size_t>(m.to.y)][static_cast<std::size_t>(m.to.x)] = s;
        s->SetIndex(m.to.x, m.to.y);
        HideTip(s);
        tk::Node& node = s->GetNode();
        // A star moved twice in one step slides straight to its last cell.
        tweens.KillTweensOf(node);
        node.localScale = {1, 1, 1};
        tweens
            .MoveAnchored(node, {static_cast<float>(blockWidth * m.to.x), static_cast<float>(-blockWidth * m.to.y)},
                          kSlideSeconds)
            .SetEase(tk::Ease::OutBounce)
            .SetUpdateIndependent();
    }
}

void StarGameMainView::UpAndDownCheck() {
    rules::Grid grid = ColorGrid();
    ApplyMoves(rules::Gravity(grid));
}

void StarGameMainView::LeftAndRightCheck() {
    rules::Grid grid = ColorGrid();
    ApplyMoves(rules::CloseColumns(grid, emptyLine));
}

bool StarGameMainView::CheckGameOver() { return rules::IsBoardOver(ColorGrid()); }

void StarGameMainView::HideTip(Star* tstar) {
    if (std::find(tipList.begin(), tipList.end(), tstar) == tipList.end()) return;
    for (Star* s : tipList) s->ShowStarTip(false);
    tipList.clear();
}

void StarGameMainView::StopHint() {
    for (Star* s : tipList) s->ShowStarTip(false);
    tipList.clear();
}

void StarGameMainView::StartCheckTipsMax() { StartSequence(CheckTipsMax(boardGeneration_)); }

tk::Sequence StarGameMainView::CheckTipsMax(std::uint64_t generation) {
    co_await tk::Wait(2);
    // The hint belongs to play: not to another board, nor to the end of this one, nor to a
    // board where a prop is aimed (its pulse would end the selection's).
    if (generation != boardGeneration_ || isGameOver || isChange || chuizi) co_return;
    tipList.clear();
    for (int y = 0; y < hight; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Star* s = StarAt(x, y)) s->ShowStarTip(false);
        }
    }
    for (const rules::Cell& c : rules::LargestGroup(ColorGrid())) tipList.push_back(StarAt(c.x, c.y));
    if (tipList.size() < 2) {
        tipList.clear();
        co_return;
    }
    for (Star* s : tipList) s->ShowStarTip(true);
}

namespace {
// One piece of the praise banner: slides to the middle, rises and fades, then goes.
void RunPraisePiece(tk::Node& piece) {
    auto& tweens = piece.GetScene().Tweens();
    auto* image = piece.GetComponent<tk::Image>();
    auto chain = tweens.MakeChain();
    chain.Append(tweens.MoveWorldX(piece, 0, 0.5f)).Append(tweens.MoveWorldY(piece, 2, 1));
    if (image) chain.Join(tweens.Fade(*image, 0, 1));
    chain.AppendInterval(1).AppendCallback([handle = piece.GetHandle()] {
        if (auto* n = handle.Get()) n->Destroy();
    });
}

tk::Node* MakePraisePiece(tk::Node& view, const tk::Template& build, tk::Node* origin, const std::string& sprite) {
    if (!build) return nullptr;
    tk::Node& piece = view.GetScene().Instantiate(build, view);
    piece.localScale = {1, 1, 1};
    if (origin) piece.SetWorldPosition(origin->WorldPosition());
    if (auto* image = piece.GetComponent<tk::Image>()) image->sprite = sprite;
    return &piece;
}
}  // namespace

void StarGameMainView::MoveTextBG() {
    if (auto* piece = MakePraisePiece(GetNode(), ImgBg, ImgBgorigin, Txtbg)) RunPraisePiece(*piece);
}

void StarGameMainView::MoveText(int index) {
    if (auto* piece = MakePraisePiece(GetNode(), greatImg, greatImgorigin, txtImg[static_cast<std::size_t>(index)])) {
        RunPraisePiece(*piece);
    }
}

}  // namespace gp
