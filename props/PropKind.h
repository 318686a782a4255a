// The four props and everything that differs between them: stock counter and key, first-use
// tip, offer panel, restock keys and report names. One table, so the prop bar, the panels and
// the countdowns cannot disagree about which key or index belongs to which prop.
//
// The numbering is the prop type used by the fly-in, the prop reward panel and the level-pass
// grant: 0 reset, 1 colour change, 2 hammer, 3 bomb. Other places number the props their own
// way (the tip panel, the box panel, the claim-prop panel); their tables live with them.
#pragma once

#include <array>
#include <optional>

#include "app/PanelId.h"
#include "platform/core/PrefStore.h"

namespace gp {

enum class PropKind : int { Reset = 0, ColorChange = 1, Hammer = 2, Bomb = 3 };

inline constexpr std::array<PropKind, 4> kAllProps{PropKind::Reset, PropKind::ColorChange, PropKind::Hammer,
                                                   PropKind::Bomb};

struct PropInfo {
    plat::PrefKey<int> stockKey;      // preference of the stock counter
    plat::PrefKey<int> tipKey;        // first-use tip shown once per installation: 1 once shown
    int tipIndex;              // DaoJuTipView.DaoJuTip index
    const char* title;         // the tip's title, also the prop's display name
    const char* tipText;
    const char* icon;          // prop picture
    PanelId offerPanel;        // its video offer panel
    const char* offerName;     // that panel's object name
    const char* itemName;      // item of the use and buy reports
    plat::PrefKey<int> remainingKey;  // restock countdown: seconds left
    const char* lastTimeKey;   // restock countdown: the moment it started
    const char* stockName;     // the stock's and restock length's names in the driver's record
    const char* restockName;
};

const PropInfo& Info(PropKind kind);
// The prop of a fly-in / reward type, or nothing outside 0..3.
std::optional<PropKind> PropOfType(int type);
inline int TypeOf(PropKind kind) { return static_cast<int>(kind); }

// The props' record of this game (a new Game starts it at the defaults, 2 of each and 600 s):
// the stock counter, restored from its key when the game view is entered, and the restock
// length in seconds, from the configuration document.
int& StockOf(PropKind kind);
int& RestockSeconds(PropKind kind);

}  // namespace gp
