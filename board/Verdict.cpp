// The level verdict and the ways a game goes on: next board, restart, continue, resume.
#include <limits>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/StoredProgress.h"
#include "app/T.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"
#include "board/StarGameMainView.h"
#include "platform/core/Clock.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/SoundPlayer.h"

namespace gp {

namespace {
constexpr float kNextBoardAfterPass = 3;
constexpr int kSpecialBoards = 18;
}  // namespace

void StarGameMainView::ShowGameOverTips() {
    Svc().sound.StopMusic();
    auto& prefs = Svc().prefs;
    // The end was judged when it was decided and stored; a verdict asked for without that
    // judgement (a direct call) judges the score it sees.
    bool passed = endDecision_.generation == boardGeneration_
                      ? endDecision_.passed
                      : curLevelFinishScore <= static_cast<float>(m_context->score);
    if (passed) {
        T.PlaySound("win");
        endtime = Svc().clock.Now();
        if (!isspecillevel && m_context->level < std::numeric_limits<int>::max()) {
            m_context->level += 1;
            T.level = m_context->level;
            plat::Set(prefs, kLevelKey, m_context->level);
        }
        if (T.reportlevel < std::numeric_limits<int>::max()) T.reportlevel += 1;
        plat::Set(prefs, kReportLevelKey, T.reportlevel);
        BoardRecord::finishLevel = true;
        WMGGVOid();
        if (!isspecillevel) Hooks::Run(hooks.levelPassRedPacket);
        StartNextLevel(kNextBoardAfterPass);
    } else {
        endtime = Svc().clock.Now();
        T.ReportLevel(T.reportlevel, "-1", GlobalRecord::GetSubSeconds(starttime, endtime), "0");
        T.PlaySound("lose");
        if (!isGameOverView) {
            LoadGameView(PanelId::GameOverView);
            isGameOverView = true;
        } else {
            Hooks::Run(hooks.reopenGameOver);
        }
        ResetShowStar();
    }
    isnowGuoGuan = false;
}

void StarGameMainView::WMGGVOid() {
    if (!WMGG || !wmgg) return;
    WMGG->SetActive(true);
    wmgg->alpha = 0;
    GetScene().Tweens().Fade(*wmgg, 1, 3).OnComplete([handle = WMGG->GetHandle()] {
        if (T.level > T.maxlevel) {
            T.maxlevel = T.level;
            plat::Set(Svc().prefs, kMaxLevelKey, T.maxlevel);
        }
        if (auto* n = handle.Get()) n->SetActive(false);
    });
}

void StarGameMainView::CXKS() {
    auto& prefs = Svc().prefs;
    m_context->level = 1;
    m_context->score = 0;
    pendingPoints_ = 0;
    pendingBonus_ = 0;
    T.level = 1;
    T.score = 0;
    plat::Set(prefs, kScoreKey, 0);
    plat::Set(prefs, kLevelKey, 1);
    T.reportlevel = 1;
    plat::Set(prefs, kReportLevelKey, 1);
    // A restart begins on a regular board: the special flag must say so too, or level 1 would
    // be judged as a special board and passing it would not advance. (Kept on purpose: a
    // restart from a special board clears the flag.)
    isspecillevel = false;
    plat::Set(prefs, kSpecialLevelKey, "False");
    ResetGame();
}

void StarGameMainView::JXYX() {
    auto& prefs = Svc().prefs;
    m_context->level = ReadStoredLevel(prefs);
    // T.score already holds every point and bonus decided.
    m_context->score = T.score;
    pendingPoints_ = 0;
    pendingBonus_ = 0;
    T.reportlevel = plat::Get(prefs, kReportLevelKey, T.reportlevel);
    SelectReset();
}

void StarGameMainView::SelectReset() {
    if ((m_context->level - 1) % 5 == 0) {
        isspecillevel = !isspecillevel;
        plat::Set(Svc().prefs, kSpecialLevelKey, TrueFalse(isspecillevel));
        if (isspecillevel) {
            if (SpecilLevelView) SpecilLevelView->SetActive(true);
            ReadCSVResetGame(Svc().random.Range(1, kSpecialBoards + 1));
            return;
        }
    }
    ResetGame();
}

void StarGameMainView::ContineueGame() {
    auto& prefs = Svc().prefs;
    m_context->level = ReadStoredLevel(prefs);
    m_context->score = T.score;
    pendingPoints_ = 0;
    pendingBonus_ = 0;
    T.level = m_context->level;
    T.reportlevel = plat::Get(prefs, kReportLevelKey, T.reportlevel);
    ShowLevelTexts(m_context->level);
    ReadJsonStarColor();
}

}  // namespace gp
