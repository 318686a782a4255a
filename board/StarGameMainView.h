// The game view and hub of play. It owns the board, the score and level flow; every other
// folder, the props included, reaches it through what it is to them, a GameBoard
// (app/GameBoard.h: the play state, the cells and the operations on them), and only the
// board, the front ends, the assembly and the tests include this header (the layers test
// holds it). It includes no props, bridge or reward folder: those features add to its
// `hooks` while its template is built and are called through them at the board's moments.
// The figures that outlive the view within a game are the board's record
// (board/BoardRecord.h). Beside it on its object: the prop bar (props/PropBar.h, the props'
// own way in), the game screen's panel loader (app/PanelLoader.h), the balance display
// (app/Balance.h), the toast (app/Toast.h) and the host's entry points
// (bridge/GameViewHost.h); the features use those through app/, not through the view.
//
// Its code is split by concern:
//   StarGameMainView.cpp  entering the view, first frame, per-frame timers, toast, panels
//   BoardPlay.cpp         taps, group removal, the settle step, the hint, the praise banner
//   LevelFlow.cpp         points, targets, board set-ups, drop-in, banner, end of board, bonus
//   SavedBoard.cpp        saving and restoring the board, the box star
//   Verdict.cpp           the level verdict, restart, continue, resume, SelectReset
//   StarGameMainViewLayout.cpp  the view's template
//
// Timed behaviour is written as step sequences owned by the view. Every board set-up
// raises `boardGeneration_`; a step that belongs to an earlier board checks it when its wait
// ends and then does nothing, so a settle step or a bonus left over from the previous board
// cannot judge or unlock the new one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameBoard.h"
#include "app/HostFigures.h"
#include "app/Instance.h"
#include "app/PanelId.h"
#include "app/ViewFramework.h"
#include "board/Star.h"
#include "board/rules/Grid.h"
#include "board/rules/Settle.h"
#include "toolkit/Scene.h"

namespace gp {

class StarGameMainView final : public AnimateView, public GameBoard {
public:
    static inline InstanceOf<StarGameMainView> Instance;
    // The toast when the store cannot be written.
    static constexpr const char* kCannotSaveText = "存储不可写入，游戏进度将无法保存";
    // Set with the decision that leads to a next board and its prop (a pass, the box star),
    // cleared with the prop's grant: a game stopped in between grants it at the next start.
    static constexpr const char* kPendingPropKey = "PendingLevelProp";
    static constexpr int width = kColumns;
    static constexpr int hight = kRows;

    // --- grid
    int blockWidth = 102;
    std::array<std::array<Star*, width>, hight> starsArr{};  // [row][column]
    tk::Node* starRoot = nullptr;
    tk::Template starTemplate;
    std::vector<tk::Handle<tk::Node>> starList;
    std::vector<Star*> tipList;

    // --- play state (what the features share of it: GameBoard)
    std::vector<Star*> deleteList;
    float ischeck = 0;
    bool ischeckok = false;
    int emptyLine = 0;
    int judgeDeleteStar = 0;
    int hbtypes = 0;

    // --- scoring and level flow
    StarGameMainContext* m_context = nullptr;
    float curLevelFinishScore = 0;
    bool isTarget = false;
    bool finishstar1 = false;
    bool finishstar2 = false;
    bool isNowStart = false;
    float addtime = 0;
    std::chrono::system_clock::time_point starttime{};
    std::chrono::system_clock::time_point endtime{};
    std::vector<Star*> endList;
    std::string boxrootname;
    bool isGameOverView = false;
    bool isSettingPanel = false;
    bool isExplainPanel = false;

    // --- scene objects (set by the template)
    tk::Image* JDT = nullptr;
    tk::Node* showstar_1 = nullptr;
    tk::Node* showstar_2 = nullptr;
    tk::Node* targetScore = nullptr;
    tk::Node* targetFinish = nullptr;
    tk::Text* txtTargert = nullptr;
    tk::Text* txtCurScore = nullptr;
    tk::Text* txtNextLevel = nullptr;
    tk::Text* playerYuE = nullptr;
    tk::Text* goldTxt = nullptr;  // the coin counter: the total of the last coin result
    tk::Template numberItem;
    tk::Text* tan_level = nullptr;
    tk::Text* tan_score = nullptr;
    tk::Text* dixiao = nullptr;
    tk::Text* jiangli = nullptr;
    tk::Text* jiangliEnd = nullptr;
    tk::Text* tipText = nullptr;
    tk::Node* tipWindow = nullptr;
    tk::Node* GXGG = nullptr;
    tk::Node* WMGG = nullptr;
    tk::CanvasGroup* wmgg = nullptr;
    tk::Node* SpecilLevelView = nullptr;
    tk::Node* DeleteStarGuildView = nullptr;
    tk::Node* goTiXian = nullptr;
    tk::CanvasGroup* waitPointGroup = nullptr;
    tk::Template ImgBg;
    tk::Node* ImgBgorigin = nullptr;
    tk::Template greatImg;
    tk::Node* greatImgorigin = nullptr;
    std::array<std::string, 4> txtImg{"ui/great", "ui/amazing", "ui/unbelievable", "ui/excellent"};
    std::string Txtbg = "ui/praise_bg";
    tk::Template Box;
    std::array<std::string, 5> boxImg{"ui/box_green", "ui/box_yellow", "ui/box_red", "ui/box_pink", "ui/box_purple"};
    std::array<tk::Template, 5> starEffects;  // by colour: red, green, yellow, pink, purple

    // --- interfaces
    void OnEnter(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
    void ExitGameCallBack();
    // The loader's panels by number (app/PanelId.h); each call makes a fresh copy (through the
    // game screen's loader, app/PanelLoader.h, which other folders use).
    tk::Node* LoadGameView(int i);
    tk::Node* LoadGameView(PanelId id);
    void OpenSetting();
    // The rules panel, from the HUD's "?" button.
    void OpenExplain();

    // ===== host state (the host's entry points are bridge/GameViewHost on this object) =====
    // The figures of the WeChat login under the names the game reads them by; they live in
    // app/HostFigures.h, written by the bridge.
    static inline PerGame<bool>& oneHbNoGet = HostFigures::oneHbNoGet;
    static inline PerGame<bool>& twoHbNoGet = HostFigures::twoHbNoGet;
    static inline PerGame<bool>& isLow = HostFigures::isLow;
    static inline PerGame<int>& videoCount = HostFigures::videoCount;
    static inline PerGame<int>& player_Gold = HostFigures::player_Gold;
    // ===== end of host state =====

    // board play
    void OnClickStar(Star& star);
    std::vector<Star*> GetDeleteStarList(int x, int y);
    void DelayDestoryStar(float delayTime, int index, Star& s, bool nowGame);
    void RemoveStar(float delay, int index, Star& star, bool scored) override { DelayDestoryStar(delay, index, star, scored); }
    void SelectEffect(Star& s);
    void StartCheck(float waitetime) override;
    void UpAndDownCheck();
    void LeftAndRightCheck();
    bool CheckGameOver();
    void HideTip(Star* tstar);
    void StartCheckTipsMax();
    void MoveText(int index);
    void MoveTextBG();

    // ===== hooks: what the features do at the board's moments. Set while the view's template
    // is built, by the folder that owns the behaviour (its Feature's buildGameScreen); the
    // board includes none of those folders. A hook nobody added to does nothing. =====
    // (app/GameBoard.h: BoardHooks, the member `hooks` of GameBoard.)
    using Hooks = BoardHooks;
    // ===== end of hooks =====

    // scoring and level flow
    void DeleteStarScore(int index, StarColorEnum color, int x, int y);
    void FinishTargetScoreEvent();
    void ShowStar(float value);
    // The progress bar, its two marks and the target badge for the score so far.
    void ShowProgress();
    void ResetShowStar();
    void ResetGame() override;
    void ReadCSVResetGame(int x);
    void StartXiaLuo(float waittime);
    void Tan_LevelAndScore();
    void GameOver();
    void StartNextLevel(float waitime);
    // The balance label (app/Balance.h's display, on this object).
    void ShowYuE();
    void ShowStoredGame();

    // saved board
    void SaveAllStarDate();
    void SaveBoxDate(int boxX, int boxY);
    void ReadBoxJson();
    void ReadJsonStarColor();
    void LoadBox();

    // verdict
    void ShowGameOverTips();
    void WMGGVOid();
    void CXKS() override;
    void JXYX() override;
    void SelectReset() override;
    void ContineueGame() override;

    // What the props do to the board (GameBoard's operations). A cell's star taken off the
    // grid (its removal follows with DelayDestoryStar).
    void TakeCell(int x, int y) override { starsArr[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = nullptr; }
    // A removal is decided: its settled board, the score with its points and, when the board
    // ends with it, the judgement of that end are stored in one batch; the screen counts up
    // afterwards. Called by taps and by the props that remove stars.
    void CommitRemoval() override;
    // The hint's pulsing stars stopped.
    void StopHint() override;
    bool InHint(const Star& star) const override;
    void ForgetHint() override { tipList.clear(); }
    // Two cells trade their stars (the reset); the stars slide on their own.
    void SwapCells(const rules::Cell& a, const rules::Cell& b) override;
    // The board's colours as plain data.
    rules::Grid ColorGrid() const;
    Star* StarAt(int x, int y) const override { return starsArr[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    std::uint64_t BoardGeneration() const override { return boardGeneration_; }
    int& HbTypes() override { return hbtypes; }
    int RemovedStars() const override { return judgeDeleteStar; }
    bool RegularBoardInPlay() const override { return !isGameOver && !isspecillevel; }
    bool LevelPassed() const override;
    int Level() const override { return m_context ? m_context->level : 1; }
    tk::Node* StarLayer() const override { return starRoot; }
    int CellSize() const override { return blockWidth; }
    tk::Node* StarObject(int x, int y) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    // Sequences behind the operations of the same name.
    tk::Sequence DelayDestoryStarSteps(float delayTime, int index, tk::Handle<Star> s, StarColorEnum color, int x,
                                       int y, bool nowGame);
    tk::Sequence Check(float waitetime, std::uint64_t generation);
    tk::Sequence CheckTipsMax(std::uint64_t generation);
    tk::Sequence XiaLuo(float waittime, std::uint64_t generation);
    tk::Sequence GameOverSteps(std::uint64_t generation);
    tk::Sequence DiXiaoJiangLi(int count, float time, std::uint64_t generation);
    tk::Sequence NextLevel(float waitime, std::uint64_t generation);

    Star& PlaceStar(int x, int y, StarColorEnum color);
    void ClearBoard();
    void BeginBoard();
    void ApplyMoves(const std::vector<rules::Move>& moves);
    void LiftStars();
    void ShowLevelTexts(int levelShown);
    void StoreLevelAndScore();
    // The end of the current board judged once: next board drawn and saved, bonus and level
    // pass stored. A no-op when this board's end is already decided.
    void DecideBoardEnd(const rules::Grid& settled);
    // The score with every point and bonus decided, counted up on screen or not.
    std::int64_t EarnedScore() const;
    void SaveSettledBoard(const rules::Grid& settled);
    std::string BoardJson(const rules::Grid& grid) const;

    std::uint64_t boardGeneration_ = 0;
    bool toldCannotSave_ = false;
    // Decided and stored, not yet added to `m_context->score` by the count-up.
    std::int64_t pendingPoints_ = 0;
    std::int64_t pendingBonus_ = 0;
    struct EndDecision {
        std::uint64_t generation = ~std::uint64_t{0};
        bool passed = false;
    };
    EndDecision endDecision_;
    std::uint64_t endOfBoardGeneration_ = 0;  // the board whose end-of-board sequence has begun
    tk::Vec3 tanLevelStart_{}, tanScoreStart_{}, jiangliEndStart_{};
    std::shared_ptr<BaseContext> contextHold_;
};

// Builds the game view's subtree (registered as "View/StarGameMainView").
tk::Node& BuildStarGameMainView(tk::Node& parent);

}  // namespace gp
