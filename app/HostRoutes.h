// Where the host's answers go once the bridge has read them: a route is a name and the
// arguments it carries (HostRoute<A...>); a feature adds the handlers it answers with in its
// Feature's `registerRoutes` (app/Feature.h), each bound to its component through a handle
// (an `InstanceOf` slot or a tk::Handle), so the bridge knows no panel. An answer for a route
// nobody registered, or whose component is gone, changes nothing and says so in one log line.
// One table per game (`Routes()`).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/Instance.h"
#include "toolkit/Handle.h"

namespace gp {

template <class... A>
struct HostRoute {
    std::string_view name;
};

class HostRoutes {
public:
    // A handler that is always there (a free function, a feature's own step).
    template <class... A>
    void Add(HostRoute<A...> route, std::function<void(A...)> handler) {
        Insert<A...>(route.name, [handler = std::move(handler)](A... args) {
            handler(args...);
            return true;
        });
    }
    // `method` of the component the slot holds when the answer comes.
    template <class C, class... A>
    void Add(HostRoute<A...> route, const InstanceOf<C>& slot, void (C::*method)(A...)) {
        Insert<A...>(route.name, [&slot, method](A... args) {
            C* component = slot.Get();
            if (component) (component->*method)(args...);
            return component != nullptr;
        });
    }
    // `method` of this one component while it lives.
    template <class C, class... A>
    void Add(HostRoute<A...> route, tk::Handle<C> handle, void (C::*method)(A...)) {
        Insert<A...>(route.name, [handle = std::move(handle), method](A... args) {
            C* component = handle.Get();
            if (component) (component->*method)(args...);
            return component != nullptr;
        });
    }
    // Drops the route's handlers first, then adds this one: a test that stands in for the
    // feature's panel.
    template <class... A, class... Handler>
    void Replace(HostRoute<A...> route, Handler&&... handler) {
        routes_.erase(std::string(route.name));
        Add(route, std::forward<Handler>(handler)...);
    }

    // Runs every handler of the route, in the order they were added; false when none ran.
    template <class... A>
    bool Answer(HostRoute<A...> route, std::type_identity_t<A>... args) {
        auto it = routes_.find(route.name);
        if (it == routes_.end() || it->second.empty()) {
            spdlog::info("host answer for route {}: nobody registered it; nothing changes", route.name);
            return false;
        }
        bool ran = false;
        bool gone = false;
        for (const std::any& entry : it->second) {
            const auto* handler = std::any_cast<Handler<A...>>(&entry);
            if (!handler) {
                spdlog::error("route {}: a handler takes other arguments; not called", route.name);
                continue;
            }
            if ((*handler)(args...)) {
                ran = true;
            } else {
                gone = true;
            }
        }
        if (gone) spdlog::info("host answer for route {}: its component is gone; ignored", route.name);
        return ran;
    }

private:
    template <class... A>
    using Handler = std::function<bool(A...)>;

    template <class... A>
    void Insert(std::string_view name, std::type_identity_t<Handler<A...>> handler) {
        routes_[std::string(name)].emplace_back(std::move(handler));
    }

    std::map<std::string, std::vector<std::any>, std::less<>> routes_;
};

// This game's routes.
HostRoutes& Routes();

// What a coin result reaches (bridge/AndroidCallBack.cpp answers them): the names are the
// operations that take them.
// RewardPanel.ShowRewardPanel(showCount, clickCount, totalAmount, adPrice, amount); it shows
// itself only while modularType is 0.
inline constexpr HostRoute<int, int, float, int, int> kShowRewardPanel{"RewardPanel.ShowRewardPanel"};
// InstallRewardPanel.ShowRewardPanel(showCount, clickCount, adPrice, installReward, amount).
inline constexpr HostRoute<int, int, int, int, int> kShowInstallRewardPanel{"InstallRewardPanel.ShowRewardPanel"};
// TaskRewardPanel.ShowRewardPanel(coinCount, totalAmount).
inline constexpr HostRoute<int, float> kShowTaskRewardPanel{"TaskRewardPanel.ShowRewardPanel"};
// InstallPanel.GameActive(isOpen).
inline constexpr HostRoute<bool> kInstallOfferActive{"InstallPanel.GameActive"};
// The lucky turntable's spin for a coin reward: OnStartClick(coinNum).
inline constexpr HostRoute<int> kStartTurntable{"LuckyTurntable.OnStartClick"};
// The senior treasure chest's result for a coin reward: OnSeniorCoins(coinNum).
inline constexpr HostRoute<int> kOpenSeniorChest{"TreasureChestPanel.OnSeniorCoins"};
// After every coin result: FailurePanel.ShowText() (the shortfall panel answers only while it
// shows) and TiXianPanel.ShowCoins().
inline constexpr HostRoute<> kRefreshFailurePanel{"FailurePanel.ShowText"};
inline constexpr HostRoute<> kRefreshTiXianPanel{"TiXianPanel.ShowCoins"};
// A video the game asked for was watched to the end, wherever it was asked for
// (ReportVideoWatched of bridge/AndroidCallBack.h); each counter that follows videos adds itself.
inline constexpr HostRoute<> kVideoWatched{"VideoWatched"};

}  // namespace gp
