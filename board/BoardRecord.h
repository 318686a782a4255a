// The board's figures that last a whole game (a game view made again keeps them), kept by
// the board beside its keys (board/BoardKeys.h) and shown in the driver's record under the
// names they had as fields of T (board/BoardFeature.cpp). Each new Game starts them at the
// defaults below.
#pragma once

#include "app/Instance.h"

namespace gp {

struct BoardRecord {
    // A new game was chosen at the resume prompt (false: the stored game was resumed).
    static inline PerGame<bool> isStart{true};
    // The board just ended was passed; cleared when its next board is dealt.
    static inline PerGame<bool> finishLevel{false};
    // Non-zero once a game view has been entered since installation (stored under
    // "NewplayerGuildNum"): the start guide runs only in the first.
    static inline PerGame<int> newplayerGuildNum{0};
    // After the first hammer strike a star that loses its highlight keeps its raised
    // drawing layer, for the rest of the game.
    static inline PerGame<bool> keepRaisedLayers{false};
    // The scoring parameters of the configuration document ("levelConfig" p1..p3) and its
    // star blast interval ("redPacketConfig"), kept as configured.
    static inline PerGame<int> scoreBasenum{775};
    static inline PerGame<int> socreP2{25};
    static inline PerGame<int> socreP3{2};
    static inline PerGame<int> starBlastInterval{10};
};

}  // namespace gp
