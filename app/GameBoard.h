// The board as every other folder sees it: the hooks they set at the board's moments, the
// board's play state, and the figures and operations they read or ask for. The game view
// (board/StarGameMainView.h) is the one GameBoard and only shows it and forwards taps to it;
// a feature sets its hooks in its Feature's buildGameScreen through BoardOf(gameView), and
// reaches the live board elsewhere through CurrentBoard(). Neither includes the board view.
//
// The props (props/) work on the board's stars (board/Star.h) through the operations below;
// the reward folders only read the figures and add to the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/Scene.h"

namespace tk {
class Node;
}

namespace gp {

class Star;
namespace rules {
struct Cell;
}

// One of the board's moments: every folder that cares adds its handler (Add), and the board
// runs them all, in the order they were added (the features' order in the assembly).
template <class... Args>
class Hook {
public:
    void Add(std::function<void(Args...)> handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    explicit operator bool() const { return !handlers_.empty(); }
    void operator()(Args... args) const {
        for (const auto& handler : handlers_) handler(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// What the features do at the board's moments. Set while the view's template is built, by
// the folder that owns the behaviour; a moment nobody added to does nothing.
struct BoardHooks {
    // The props (props/PropsFeature.cpp, the PropBar component on the view's object).
    Hook<> initProps;              // entering the view, after T.Load
    Hook<int> grantProp;           // a prop of a type, 0..3
    Hook<int> claimProp;           // the same, shown on the claim-prop panel
    Hook<> cancelProps;            // a board ends or a new one begins
    Hook<Star&> hammerTap;         // a tap while the hammer is armed (chuizi)
    Hook<Star&> colorChangeTap;    // a tap while the colour change is (isChange)
    Hook<> reopenGameOver;         // the game-over panel made before, shown
    Hook<> reopenExplain;          // the rules panel made before, shown
    // The daily tasks and counts (daily/DailyFeature.cpp).
    Hook<> playMinute;             // every 60 s of play
    Hook<int> levelPassed;         // a regular board passed: the new level
    // The red packets (redpacket/RedPacketFeature.cpp).
    Hook<> entered;                // the view entered: the start red packet
    Hook<> levelPassRedPacket;     // over the banner of a passed regular board
    Hook<> droppedIn;              // a regular board has dropped in: a bubble

    template <class H, class... Args>
    static void Run(const H& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

class GameBoard {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;

    BoardHooks hooks;
    // The start guide over the board (props/DeleteStarGuildView), set by the props with the
    // hooks and made where the view's template puts it; without it there is no guide.
    tk::Template startGuide;

    // --- play state: what the board takes now. Decided by the board's play; the props read
    // it and arm or close the board with it.
    bool isCanClick = false;      // a tap on a star is taken
    bool iscanOnclickDJ = true;   // a reset may start (not while a removal settles)
    bool isFinishXiaLuo = false;  // the board has dropped in
    bool isGameOver = false;      // the board has ended
    bool isChange = false;        // the colour change is armed: a tap selects its star
    bool chuizi = false;          // the hammer is armed: a tap aims or strikes
    bool isspecillevel = false;   // a special board is played
    bool isfirstspicellevel = false;  // the first board of a new player (five colours)
    // The level-pass sequence runs (banner, counts, next board): the prop buttons, the
    // settings and the rules panel wait for it.
    bool isnowGuoGuan = false;
    // The level a board of the current game is played at.
    virtual int Level() const = 0;

    // Raised by every board set-up: a result that belongs to an earlier board compares it.
    virtual std::uint64_t BoardGeneration() const = 0;
    // The reward kind the next reward panel's close leaves behind (0 none; the lucky
    // turntable sets 1, the box star 2): closing it then sets up no board.
    virtual int& HbTypes() = 0;
    // Stars removed so far, counted for the super red packet.
    virtual int RemovedStars() const = 0;
    // True while a regular board is played (not a special one, not over).
    virtual bool RegularBoardInPlay() const = 0;
    // The object of the star at column `x`, row `y` (row 0 at the top); null for an empty cell.
    virtual tk::Node* StarObject(int x, int y) const = 0;
    // Sets up the next board, the special one when its turn has come.
    virtual void SelectReset() = 0;
    // True after the board just ended was passed, until its next board is dealt.
    virtual bool LevelPassed() const = 0;

    // --- the cells, as the props work on them
    // The star at column `x`, row `y` (row 0 at the top); null for an empty cell.
    virtual Star* StarAt(int x, int y) const = 0;
    // The node the stars are drawn under (effects over a star go there), and a cell's side.
    virtual tk::Node* StarLayer() const = 0;
    virtual int CellSize() const = 0;
    // A cell's star taken off the grid; its removal follows with RemoveStar.
    virtual void TakeCell(int x, int y) = 0;
    // A star taken off the grid goes after `delay` seconds, the `index`-th of its removal,
    // with its burst; `scored` counts it towards the game (a daily task, the removed stars).
    virtual void RemoveStar(float delay, int index, Star& star, bool scored) = 0;
    // Two cells trade their stars (the reset); the stars slide on their own.
    virtual void SwapCells(const rules::Cell& a, const rules::Cell& b) = 0;
    // A removal is decided: its settled board, the score with its points and, when the board
    // ends with it, the judgement of that end are stored in one batch.
    virtual void CommitRemoval() = 0;
    // The board settles after `wait` seconds: stars fall, columns close, the end is judged.
    virtual void StartCheck(float wait) = 0;
    // The hint: whether a star pulses in it, its pulses stopped, or the list let go once
    // the pulses were stopped another way (the hint can come back on this board then).
    virtual bool InHint(const Star& star) const = 0;
    virtual void StopHint() = 0;
    virtual void ForgetHint() = 0;

    // --- the verdict's and the resume prompt's ways out
    virtual void CXKS() = 0;           // restart at level 1 (the game-over panel)
    virtual void JXYX() = 0;           // continue the level lost (after its video)
    virtual void ResetGame() = 0;      // a new game (the resume prompt)
    virtual void ContineueGame() = 0;  // the stored game (the resume prompt)

protected:
    ~GameBoard() = default;
};

// The game view's board on `gameView` (while its template is built); null without one.
GameBoard* BoardOf(tk::Node& gameView);
// The live game view's board; null without a game screen.
GameBoard* CurrentBoard();

}  // namespace gp
