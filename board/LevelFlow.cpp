// Points, targets, the board set-ups with their drop-in and level banner, the end of a
// board with its bonus count-down, the next board, and the animated balance.
#include <limits>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/NumberUpdateEffect.h"
#include "app/T.h"
#include "app/BalanceLabel.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"
#include "board/StarGameMainView.h"
#include "board/rules/ColorDraw.h"
#include "board/rules/PresetBoard.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceStore.h"

namespace gp {

namespace {
constexpr float kLift = 50;  // world units the stars start above their cells
constexpr float kDropSeconds = 0.5f;
constexpr float kDropStep = 0.005f;
constexpr int kBonusStart = 2000;
constexpr int kBonusStep = 100;
constexpr int kNoBonusFrom = 20;

tk::Color OutlineOf(StarColorEnum color) {
    switch (color) {
        case StarColorEnum::RED: return tk::Color::Rgb(255, 133, 21);
        case StarColorEnum::GREEN: return tk::Color::Rgb(98, 198, 24);
        case StarColorEnum::YELLOW: return tk::Color::Rgb(255, 210, 2);
        case StarColorEnum::BLUE: return tk::Color::Rgb(245, 135, 145);
        case StarColorEnum::PURPLE: return tk::Color::Rgb(180, 32, 240);
        case StarColorEnum::MAX: break;
    }
    return tk::Color::White();
}

rules::RandomInt SharedRandom() {
    return [](int minInclusive, int maxExclusive) { return Svc().random.Range(minInclusive, maxExclusive); };
}
}  // namespace

// --- points

void StarGameMainView::DeleteStarScore(int index, StarColorEnum color, int x, int y) {
    int points = GameNumerical::GetStarScore(index + 1);
    auto& tweens = GetScene().Tweens();
    tk::Node* number = numberItem ? &GetScene().Instantiate(numberItem, *starRoot) : nullptr;
    auto count = [this, points, handle = number ? number->GetHandle() : tk::Handle<tk::Node>{}] {
        // Stored when the removal was decided (CommitRemoval); this is the screen catching up.
        m_context->score = GameNumerical::ClampScore(std::int64_t{m_context->score} + points);
        pendingPoints_ = std::max<std::int64_t>(0, pendingPoints_ - points);
        ShowProgress();
        T.score = GameNumerical::ClampScore(EarnedScore());
        if (txtCurScore) NumberUpdateEffect::ShowEffect(*txtCurScore, m_context->score, 0.8f);
        iscanOnclickDJ = true;
        if (auto* n = handle.Get()) n->Destroy();
    };
    if (!number) {
        count();
        return;
    }
    number->localScale = {0, 0, 0};
    number->rotationZ = 0;
    number->SetAnchoredPosition({static_cast<float>(blockWidth * x), static_cast<float>(-blockWidth * y)});
    auto* text = number->GetComponent<tk::Text>();
    if (text) {
        text->text = std::to_string(points);
        text->hasOutline = true;
        text->outlineColor = OutlineOf(color);
    }
    auto chain = tweens.MakeChain();
    chain.Append(tweens.Scale(*number, 1.2f, 0.3f));
    if (text) chain.Append(tweens.Fade(*text, 0, 0.2f));
    chain.Join(tweens.Scale(*number, 0.8f, 0.2f));
    // The points belong to the view, not to the floating number: count them from the view.
    StartSequence([](tk::Tween t, auto done) -> tk::Sequence {
        co_await t;
        done();
    }(chain.AsTween(), count));
}

void StarGameMainView::FinishTargetScoreEvent() {
    if (targetScore) targetScore->SetActive(false);
    if (!targetFinish) return;
    targetFinish->SetActive(true);
    targetFinish->localScale = {0, 0, 0};
    auto& tweens = GetScene().Tweens();
    tweens.MakeChain().Append(tweens.Scale(*targetFinish, 1.2f, 0.5f)).Append(tweens.Scale(*targetFinish, 1.0f, 0.2f));
}

void StarGameMainView::ShowProgress() {
    if (curLevelFinishScore <= static_cast<float>(m_context->score) && !isTarget) {
        isTarget = true;
        FinishTargetScoreEvent();
    }
    const float p = curLevelFinishScore > 0 ? static_cast<float>(m_context->score) / curLevelFinishScore : 0;
    if (JDT) JDT->fillAmount = std::min(p, 1.0f);
    ShowStar(p);
}

void StarGameMainView::ShowStar(float value) {
    if (value > 0.33f && !finishstar1) {
        finishstar1 = true;
        if (showstar_1) showstar_1->SetActive(true);
    }
    if (value > 0.66f && !finishstar2) {
        finishstar2 = true;
        if (showstar_2) showstar_2->SetActive(true);
    }
}

void StarGameMainView::ResetShowStar() {
    if (showstar_1) showstar_1->SetActive(false);
    if (showstar_2) showstar_2->SetActive(false);
    finishstar1 = false;
    finishstar2 = false;
}

// --- board set-ups

void StarGameMainView::BeginBoard() {
    // Everything still scheduled for the previous board now belongs to the past.
    ++boardGeneration_;
    // A bonus decided but not yet counted up belongs to the score this board starts from.
    m_context->score = GameNumerical::ClampScore(std::int64_t{m_context->score} + pendingBonus_);
    pendingBonus_ = 0;
    isCanClick = false;
    isFinishXiaLuo = false;
    for (Star* s : tipList) s->ShowStarTip(false);
    tipList.clear();
    Hooks::Run(hooks.cancelProps);
    ClearBoard();
    starList.clear();
    ischeck = 0;
}

void StarGameMainView::ClearBoard() {
    for (auto& row : starsArr) {
        for (Star*& s : row) {
            if (s) s->GetNode().Destroy();
            s = nullptr;
        }
    }
}

Star& StarGameMainView::PlaceStar(int x, int y, StarColorEnum color) {
    if (Star* old = StarAt(x, y)) old->GetNode().Destroy();
    tk::Node& node = GetScene().Instantiate(starTemplate, *starRoot);
    node.SetActive(true);
    node.localScale = {1, 1, 1};
    node.rotationZ = 0;
    node.localPosition = {};
    node.SetName(std::to_string(x) + "_" + std::to_string(y));
    node.SetAnchoredPosition({static_cast<float>(blockWidth * x), static_cast<float>(-blockWidth * y)});
    Star& star = node.AddComponent<Star>();
    star.SetColor(color);
    star.m_x = x;
    star.m_y = y;
    if (auto* button = star.GetButton()) {
        button->AddListener([this, handle = star.GetHandle<Star>()] {
            if (Star* s = handle.Get()) OnClickStar(*s);
        });
    }
    starsArr[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = &star;
    starList.push_back(node.GetHandle());
    return star;
}

void StarGameMainView::LiftStars() {
    for (auto& handle : starList) {
        if (tk::Node* n = handle.Get()) {
            tk::Vec3 p = n->WorldPosition();
            p.y += kLift;
            n->SetWorldPosition(p);
        }
    }
}

void StarGameMainView::ShowLevelTexts(int levelShown) {
    if (txtTargert) txtTargert->text = std::to_string(static_cast<std::int64_t>(curLevelFinishScore));
    if (txtCurScore) txtCurScore->text = std::to_string(m_context->score);
    if (txtNextLevel) txtNextLevel->text = std::to_string(levelShown);
}

void StarGameMainView::StoreLevelAndScore() {
    auto& prefs = Svc().prefs;
    plat::Set(prefs, kLevelKey, m_context->level);
    plat::Set(prefs, kScoreKey, GameNumerical::ClampScore(EarnedScore()));
}

std::int64_t StarGameMainView::EarnedScore() const {
    return std::int64_t{m_context->score} + pendingPoints_ + pendingBonus_;
}

void StarGameMainView::DecideBoardEnd(const rules::Grid& settled) {
    if (endDecision_.generation == boardGeneration_) return;
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    endDecision_.generation = boardGeneration_;
    // Judged on the score before the bonus, as the verdict will be.
    endDecision_.passed = static_cast<double>(curLevelFinishScore) <= static_cast<double>(EarnedScore());
    pendingBonus_ = GameNumerical::EndBonus(settled.StarCount(), isspecillevel);

    // Draw and save the next board now, so a game closed before the next set-up resumes on it.
    int n = rules::ColorCountForLevel(m_context->level);
    rules::Grid next;
    for (auto& row : next.cells) {
        for (int& cell : row) cell = Svc().random.Range(0, n);
    }
    int boxX = Svc().random.Range(0, 10);
    int boxY = Svc().random.Range(0, 10);
    SaveBoxDate(boxX, boxY);
    plat::Set(prefs, kBoxExistKey, "true");
    SaveSettledBoard(next);

    if (endDecision_.passed) {
        if (!isspecillevel && m_context->level < std::numeric_limits<int>::max()) {
            int nextLevel = m_context->level + 1;
            plat::Set(prefs, kLevelKey, nextLevel);
            // The daily counts and milestones count the pass in the same batch, while the
            // highest level stored is still the one before it.
            Hooks::Run(hooks.levelPassed, nextLevel);
            if (nextLevel > T.maxlevel) plat::Set(prefs, kMaxLevelKey, nextLevel);
        }
        if (T.reportlevel < std::numeric_limits<int>::max()) plat::Set(prefs, kReportLevelKey, T.reportlevel + 1);
        prefs.SetInt(kPendingPropKey, 1);
    }
    T.score = GameNumerical::ClampScore(EarnedScore());
    plat::Set(prefs, kScoreKey, T.score);
}

void StarGameMainView::ResetGame() {
    if (T.musicOn) T.PlayMusic();
    ResetShowStar();
    isfirstspicellevel = false;
    BoardRecord::finishLevel = false;
    BeginBoard();
    auto& prefs = Svc().prefs;
    plat::Set(prefs, kBoxExistKey, "true");

    iscanOnclickDJ = true;
    isGameOver = false;
    if (JDT) JDT->fillAmount = 0;
    isTarget = false;
    starttime = Svc().clock.Now();

    curLevelFinishScore = GameNumerical::GetFinishScore(m_context->level);
    ShowLevelTexts(m_context->level);
    if (GXGG) GXGG->SetActive(false);
    StoreLevelAndScore();
    if (targetScore) targetScore->SetActive(true);
    if (targetFinish) targetFinish->SetActive(false);

    rules::Grid grid = rules::DrawRegularBoard(m_context->level, SharedRandom());
    for (int y = 0; y < hight; ++y) {
        for (int x = 0; x < width; ++x) {
            PlaceStar(x, y, StarColorEnum(grid.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        }
    }
    LiftStars();
    ischeckok = true;
    emptyLine = 0;
    if (!prefs.Has(kFirstSpecialShownKey.name)) plat::Set(prefs, kFirstSpecialShownKey, "ok");
    Tan_LevelAndScore();
    SaveAllStarDate();
}

void StarGameMainView::ReadCSVResetGame(int x) {
    std::string path = "stardate/" + std::to_string(x);
    std::optional<std::string> text = Svc().resources.Text(path);
    rules::PresetBoardResult preset =
        text ? rules::ParsePresetBoard(*text) : rules::PresetBoardResult{std::nullopt, "no such resource"};
    if (!preset.grid) {
        spdlog::error("preset board {} refused ({}); a regular board is set up instead", path, preset.error);
        ResetGame();
        return;
    }

    ResetShowStar();
    if (T.musicOn) T.PlayMusic();
    BoardRecord::finishLevel = false;
    BeginBoard();
    iscanOnclickDJ = true;
    isGameOver = false;
    if (JDT) JDT->fillAmount = 0;
    isTarget = false;
    starttime = Svc().clock.Now();
    if (GXGG) GXGG->SetActive(false);
    if (targetScore) targetScore->SetActive(true);
    if (targetFinish) targetFinish->SetActive(false);

    T.ReportLevel(T.reportlevel, "0", "0", "0");
    for (int row = 0; row < hight; ++row) {
        for (int col = 0; col < width; ++col) {
            PlaceStar(col, row, StarColorEnum(preset.grid->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
        }
    }
    // On the special boards the target and texts of the level just passed stay.
    if (m_context->level == 1) {
        curLevelFinishScore = GameNumerical::GetFinishScore(1);
        ShowLevelTexts(1);
    }
    LiftStars();
    StoreLevelAndScore();
    SaveAllStarDate();
    StartXiaLuo(kDropStep);
    emptyLine = 0;
    ischeckok = true;
}

void StarGameMainView::StartXiaLuo(float waittime) { StartSequence(XiaLuo(waittime, boardGeneration_)); }

tk::Sequence StarGameMainView::XiaLuo(float waittime, std::uint64_t generation) {
    auto& tweens = GetScene().Tweens();
    // From the bottom right cell back to the top left.
    for (auto it = starList.rbegin(); it != starList.rend(); ++it) {
        if (generation != boardGeneration_) co_return;
        if (tk::Node* n = it->Get()) {
            Star* star = n->GetComponent<Star>();
            tk::Vec2 place = star ? tk::Vec2{static_cast<float>(blockWidth * star->m_x),
                                             static_cast<float>(-blockWidth * star->m_y)}
                                  : n->AnchoredPosition();
            tweens.MoveAnchored(*n, place, kDropSeconds);
        }
        co_await tk::Wait(waittime);
    }
    // Taps wait for the last star to land: a group taken while stars still fall would be
    // settled under a drop that then puts its stars back where they fell from.
    co_await tk::Wait(kDropSeconds);
    if (generation != boardGeneration_) co_return;
    isCanClick = true;
    isFinishXiaLuo = true;
    if (!isspecillevel) Hooks::Run(hooks.droppedIn);
    // A restored board with no group left (saved at the end of a board) ends at once.
    if (CheckGameOver() && !isGameOver) GameOver();
}

void StarGameMainView::Tan_LevelAndScore() {
    if (!tan_level || !tan_score) {
        StartXiaLuo(kDropStep);
        return;
    }
    tan_level->text = "关卡 " + std::to_string(m_context->level);
    tan_score->text = "目标分数 " + std::to_string(static_cast<std::int64_t>(curLevelFinishScore));
    auto& tweens = GetScene().Tweens();
    tk::Node& level = tan_level->GetNode();
    tk::Node& score = tan_score->GetNode();
    std::uint64_t generation = boardGeneration_;
    tweens.MakeChain()
        .Append(tweens.MoveWorldX(level, 0, 0.6f))
        .Append(tweens.MoveWorldX(score, 0, 0.6f))
        .AppendInterval(1)
        .Append(tweens.MoveWorldX(level, -20, 1))
        .Join(tweens.MoveWorldX(score, -20, 1))
        .OnComplete([this, generation, levelHandle = level.GetHandle(), scoreHandle = score.GetHandle()] {
            if (generation == boardGeneration_) StartXiaLuo(kDropStep);
            if (auto* n = levelHandle.Get()) n->localPosition = tanLevelStart_;
            if (auto* n = scoreHandle.Get()) n->localPosition = tanScoreStart_;
        });
}

// --- end of board

void StarGameMainView::GameOver() {
    // One end-of-board sequence per board, however many settle steps ask for it.
    if (endOfBoardGeneration_ == boardGeneration_) return;
    endOfBoardGeneration_ = boardGeneration_;
    StartSequence(GameOverSteps(boardGeneration_));
}

tk::Sequence StarGameMainView::GameOverSteps(std::uint64_t generation) {
    isFinishXiaLuo = false;
    isGameOver = true;
    isnowGuoGuan = true;
    ischeckok = false;
    // The stars are about to go: an armed prop lets go of its star.
    Hooks::Run(hooks.cancelProps);

    // Normally decided with the removal that ended the board; a board ended otherwise (a prop,
    // a restored board without a group) is judged here.
    DecideBoardEnd(ColorGrid());

    endList.clear();
    for (int y = hight - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            if (Star* s = StarAt(x, y)) endList.push_back(s);
        }
    }
    int n = static_cast<int>(endList.size());
    float w = 0.1f * static_cast<float>(n);
    if (n > 0) {
        co_await tk::Wait(1);
        if (generation != boardGeneration_) co_return;
        auto& tweens = GetScene().Tweens();
        for (Star* s : endList) {
            if (!s->m_image) continue;
            auto chain = tweens.MakeChain();
            for (int i = 0; i < 3; ++i) {
                chain.Append(tweens.Fade(*s->m_image, 0, 0.2f)).Append(tweens.Fade(*s->m_image, 1, 0.2f));
            }
            chain.Append(tweens.Fade(*s->m_image, 1, 0.1f));
        }
        co_await tk::Wait(1);
        if (generation != boardGeneration_) co_return;
    }

    // Clear-away with delay w.
    std::vector<Star*> leaving = endList;
    for (Star* s : leaving) starsArr[static_cast<std::size_t>(s->m_y)][static_cast<std::size_t>(s->m_x)] = nullptr;
    co_await tk::Wait(w);
    if (generation != boardGeneration_) co_return;
    StartSequence(DiXiaoJiangLi(n, 0.1f, generation));
    for (std::size_t k = 0; k < leaving.size(); ++k) {
        DelayDestoryStar(0.1f + 0.06f * static_cast<float>(k), 0, *leaving[k], false);
    }
    co_await tk::Wait(0.1f * static_cast<float>(n) + 1);
    if (generation != boardGeneration_) co_return;
    ShowGameOverTips();
}

tk::Sequence StarGameMainView::DiXiaoJiangLi(int count, float time, std::uint64_t generation) {
    int bonus = kBonusStart;
    if (dixiao) {
        dixiao->GetNode().SetActive(true);
        dixiao->text = "剩余 " + std::to_string(count) + " 个星星";
    }
    if (jiangli) {
        jiangli->GetNode().SetActive(true);
        jiangli->text = "奖励  " + std::to_string(bonus);
    }
    if (!isspecillevel) {
        for (int i = 0; i < count; ++i) {
            if (bonus > 0) bonus -= kBonusStep;
            if (jiangli) jiangli->text = "奖励  " + std::to_string(bonus);
            if (i < 10) co_await tk::Wait(time);
        }
    }
    co_await tk::Wait(1);
    if (dixiao) dixiao->GetNode().SetActive(false);
    if (jiangli) jiangli->GetNode().SetActive(false);
    if (count >= kNoBonusFrom) co_return;
    co_await tk::Wait(1);
    // Shown after the verdict, into the score the next attempt starts from. It was stored
    // when the end was decided (DecideBoardEnd); once another board has begun, that board
    // took it over (BeginBoard, or the restart that forgets it).
    if (generation != boardGeneration_) co_return;
    m_context->score = GameNumerical::ClampScore(std::int64_t{m_context->score} + pendingBonus_);
    pendingBonus_ = 0;
    T.score = GameNumerical::ClampScore(EarnedScore());
    if (txtCurScore) NumberUpdateEffect::ShowEffect(*txtCurScore, m_context->score, 2);
}

void StarGameMainView::StartNextLevel(float waitime) { StartSequence(NextLevel(waitime, boardGeneration_)); }

tk::Sequence StarGameMainView::NextLevel(float waitime, std::uint64_t generation) {
    co_await tk::Wait(waitime);
    if (generation != boardGeneration_) co_return;
    ResetShowStar();
    SelectReset();
    // One prop, drawn uniformly: reset, colour change, hammer, bomb; shown to the player.
    int prop = Svc().random.Range(0, 4);
    plat::PrefBatch batch(Svc().prefs);
    Hooks::Run(hooks.claimProp, prop);
    Svc().prefs.Delete(kPendingPropKey);
}

}  // namespace gp
