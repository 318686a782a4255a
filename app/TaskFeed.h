// The daily counters' feed: game events (a video watched, a prop used, a prize drawn, …)
// advance the daily withdrawal tasks through AddMeiRiRenWu(index), knowing nothing of who
// counts them. The daily feature sets `counter` when the game screen is built; without it
// nothing is counted.
#pragma once

#include <functional>

#include "app/Instance.h"

namespace gp {

struct TaskFeed {
    static inline PerGame<std::function<void(int index)>> counter{nullptr};
};

inline void AddMeiRiRenWu(int index) {
    if (const auto& count = TaskFeed::counter.Get()) count(index);
}

}  // namespace gp
