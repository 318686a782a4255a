// What the game view offers the folders that must not know it: the hooks they set at the
// board's moments, and the few figures and operations of the board they read or ask for.
// The game view (board/StarGameMainView.h) is the one GameBoard; a feature sets its hooks
// in its Feature's buildGameScreen through BoardOf(gameView), and reaches the live board
// elsewhere through CurrentBoard(). Neither includes the board.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tk {
class Node;
}

namespace gp {

class Star;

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

protected:
    ~GameBoard() = default;
};

// The game view's board on `gameView` (while its template is built); null without one.
GameBoard* BoardOf(tk::Node& gameView);
// The live game view's board; null without a game screen.
GameBoard* CurrentBoard();

}  // namespace gp
