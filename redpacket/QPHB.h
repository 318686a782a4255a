// The bubble red packet: a red packet named "PFHB" that sits on a star of the board and goes
// with it. A tap on it (DianJi) opens the doubling view for the bubble flow (4, which marks
// the view's flow as a bubble's) and uses the bubble up.
//
// When bubbles come (QPHBSpawner): 10 s after each regular board's drop-in, with a 30 %
// chance, one appears on a star drawn uniformly among the stars that carry none (the top six
// rows while the start guide runs, the whole board afterwards). A board that has ended or
// been replaced by then gets none.
#pragma once

#include <cstdint>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class StarGameMainView;

class QPHB : public tk::Component {
public:
    static inline InstanceOf<QPHB> Instance;
    // The first bubble's hint is due (cleared once the plain panel has shown); each game
    // starts without it.
    static inline PerGame<bool> loadPfhb{false};

    bool isdianji = false;

    void DianJi();
    void TestBtn();

protected:
    void Awake() override;
    void Start() override;
};

// Puts a bubble on the star node; returns it.
tk::Node& BuildQPHB(tk::Node& star);

class QPHBSpawner : public tk::Component {
public:
    static inline InstanceOf<QPHBSpawner> Instance;
    static constexpr float kWaitSeconds = 10;
    static constexpr int kChancePercent = 30;

    // The board of `generation` has dropped in.
    void OnDropIn(std::uint64_t generation);
    // Puts a bubble on one of the eligible stars now; false when there is none.
    bool SpawnBubble();

protected:
    void Awake() override;

private:
    tk::Sequence AfterDropIn(std::uint64_t generation);
};

}  // namespace gp
