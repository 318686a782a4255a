// A game ready for prop tests: the first-use tips already seen (unless a test wants them),
// boards given as ASCII bottom rows, and short ways to press a named button and read the
// prop bar.
#pragma once

#include <string>
#include <string_view>

#include "GameFixture.h"
#include "platform/core/PrefStore.h"
#include "props/PropBar.h"
#include "props/PropKind.h"
#include "toolkit/Components.h"

namespace gp::testing {

// Ten rows: the given ones at the bottom, empty rows above.
inline std::string BottomRows(std::initializer_list<std::string_view> rows) {
    std::string board;
    for (std::size_t i = rows.size(); i < 10; ++i) board += "..........\n";
    for (std::string_view row : rows) board += std::string(row) + "\n";
    return board;
}

struct PropsFixture : GameFixture {
    explicit PropsFixture(bool tipsSeen = true) {
        if (!tipsSeen) return;
        for (PropKind kind : kAllProps) plat::Set(Prefs(), Info(kind).tipKey, 1);
    }

    int VideoRequests() {
        int n = 0;
        for (const auto& call : Host().TakeCalls()) n += call.method == "playRewardedVideo";
        return n;
    }
    Star* HammerTarget() { return PropBar::Instance->chuiziDaoJu.Get(); }
};

}  // namespace gp::testing
