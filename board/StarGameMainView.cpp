#include "board/StarGameMainView.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/PanelLoader.h"
#include "app/StarSettingView.h"
#include "app/StoredProgress.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/Toast.h"
#include "board/BoardGrid.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"

namespace gp {

namespace {
constexpr int kPlayTickSeconds = 60;
constexpr float kHintAfter = 3;
}  // namespace

void StarGameMainView::Awake() {
    AnimateView::Awake();
    Instance = GetHandle<StarGameMainView>();
}

void StarGameMainView::OnEnter(BaseContext& context) {
    AnimateView::OnEnter(context);
    m_context = dynamic_cast<StarGameMainContext*>(&context);
    auto& prefs = Svc().prefs;

    T.Load();
    judgeDeleteStar = plat::Get(prefs, kJudgeDeleteStarKey, 0);

    tanLevelStart_ = tan_level->GetNode().localPosition;
    tanScoreStart_ = tan_score->GetNode().localPosition;
    jiangliEndStart_ = jiangliEnd->GetNode().localPosition;

    // The start guide can run only during the first run after installation.
    if (BoardRecord::newplayerGuildNum != 0) {
        T.startGuild = 1;
    } else {
        BoardRecord::newplayerGuildNum = 1;
        plat::Set(prefs, kNewPlayerGuideKey, 1);
    }
    if (DeleteStarGuildView) DeleteStarGuildView->SetActive(T.startGuild == 0);

    ShowYuE();
    isGameOver = false;
    Hooks::Run(hooks.initProps);
    if (prefs.GetInt(kPendingPropKey, 0) > 0) {
        // The last game stopped between a passed board and its prop: the prop is granted now.
        spdlog::info("granting the prop of the board passed before the game stopped");
        plat::PrefBatch batch(prefs);
        Hooks::Run(hooks.grantProp, Svc().random.Range(0, 4));
        prefs.Delete(kPendingPropKey);
    }
    if (!prefs.CanSave() && !toldCannotSave_) {
        // Said once: the game still plays, from the stored progress when it could be read.
        toldCannotSave_ = true;
        spdlog::warn("the preference store cannot be written: progress made now will not be saved");
        ShowToast(kCannotSaveText);
    }

    if (BoardRecord::isStart) {
        m_context->level = 1;
        T.reportlevel = 1;
        T.level = 1;
    } else {
        m_context->level = ReadStoredLevel(prefs);
        m_context->score = T.score;
        T.level = m_context->level;
        T.reportlevel = plat::Get(prefs, kReportLevelKey, T.reportlevel);
    }

    if (T.score == 0) {
        if (T.playerYuE != 0) {
            ResetGame();
        } else {
            ReadCSVResetGame(1);
            isfirstspicellevel = true;
        }
    } else {
        ShowStoredGame();
    }
    isNowStart = true;
    Hooks::Run(hooks.entered);
}

// The game view stays on screen under its panels; pausing it (a full-screen view pushed on
// top) hides it like the other views.
void StarGameMainView::OnPause(BaseContext&) { _animator->SetTrigger("OnExit"); }
void StarGameMainView::OnResume(BaseContext&) { _animator->SetTrigger("OnEnter"); }

void StarGameMainView::ExitGameCallBack() {
    if (auto* stack = Singleton<ContextManager>::Instance()) stack->Pop();
}

void StarGameMainView::Start() {
    // Ten copies of each burst, in the order green, pink, purple, red, yellow.
    if (auto* pool = ObjectPool::me.Get()) {
        constexpr std::array<int, 5> order{1, 3, 4, 0, 2};
        for (int colour : order) {
            const auto& effect = starEffects[static_cast<std::size_t>(colour)];
            if (effect) pool->Preload(effect, std::string("StarEffect") + StarSpriteName(StarColorEnum(colour)), 10);
        }
    }
    // goTiXian opens the withdrawal panel; the wallet wires it (wallet/WalletFeature.cpp).
}

void StarGameMainView::Update(float dt) {
    if (ischeckok) {
        ischeck += dt;
        if (ischeck >= kHintAfter && !isGameOver && tipList.empty()) {
            ischeck = 0;
            StartCheckTipsMax();
        }
    }
    if (isNowStart) {
        addtime += dt;
        if (addtime >= kPlayTickSeconds) {
            addtime = 0;
            gp::AddMeiRiRenWu(1);
            Hooks::Run(hooks.playMinute);
        }
    }
    // Both clocks only count: a still screen needs a frame when one of them comes due.
    if (ischeckok && !isGameOver && tipList.empty()) WakeIn(kHintAfter - ischeck);
    if (isNowStart) WakeIn(kPlayTickSeconds - addtime);
}

// Under the resume prompt the header already tells what "continue" brings back: the stored
// level (the one before it on a special board, as the board itself shows), score and target.
void StarGameMainView::ShowStoredGame() {
    auto& prefs = Svc().prefs;
    const int level = ReadStoredLevel(prefs);
    const bool special = plat::Get(prefs, kSpecialLevelKey, "False") == "True";
    const int levelShown = special ? std::max(1, level - 1) : level;
    if (txtNextLevel) txtNextLevel->text = std::to_string(levelShown);
    if (txtCurScore) txtCurScore->text = std::to_string(T.score);
    if (txtTargert) txtTargert->text = std::to_string(static_cast<std::int64_t>(GameNumerical::GetFinishScore(levelShown)));
}

void StarGameMainView::ShowYuE() {
    if (auto* display = BalanceDisplay::Instance.Get()) display->Show();
}

tk::Node* StarGameMainView::LoadGameView(int i) {
    auto* panels = GetNode().GetComponent<GamePanels>();
    return panels ? panels->LoadGameView(i) : nullptr;
}

tk::Node* StarGameMainView::LoadGameView(PanelId id) { return LoadGameView(static_cast<int>(id)); }

void StarGameMainView::OpenSetting() {
    if (isnowGuoGuan || StarSettingView::Showing()) return;
    T.ButtonSound();
    if (!isSettingPanel) {
        LoadGameView(PanelId::StarSettingView);
        isSettingPanel = true;
    } else if (auto* settings = StarSettingView::Instance.Get()) {
        settings->OpenPanel();
    }
}

void StarGameMainView::OpenExplain() {
    if (isnowGuoGuan) return;
    T.ButtonSound();
    if (!isExplainPanel) {
        LoadGameView(PanelId::ExplainPanel);
        isExplainPanel = true;
    } else {
        Hooks::Run(hooks.reopenExplain);
    }
}

GameBoard* BoardOf(tk::Node& gameView) { return gameView.GetComponent<StarGameMainView>(); }

tk::Node* StarGameMainView::StarObject(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= hight) return nullptr;
    Star* star = StarAt(x, y);
    return star ? &star->GetNode() : nullptr;
}

GameBoard* CurrentBoard() { return StarGameMainView::Instance.Get(); }

rules::Grid StarGameMainView::ColorGrid() const { return ColorGridOf(*this); }

bool StarGameMainView::InHint(const Star& star) const {
    return std::find(tipList.begin(), tipList.end(), &star) != tipList.end();
}

bool StarGameMainView::LevelPassed() const { return BoardRecord::finishLevel; }

}  // namespace gp
