// The restock countdown of one prop, shown under its prop button: when it runs out, one of
// the prop is added. One component per prop (ChangeColor, ExchangeStar, DeleteStar,
// ZhaDanBtn) on that prop's button.
//
// Who starts it is the game view's stock keeping: a countdown runs exactly while its prop's
// stock is below 1. It starts with its default length when the stock falls to 0 and stores
// that moment under its last-time key; at the next start of the game the time since then,
// including the time the game was closed, counts towards it (Resume). A grant that brings
// the stock back above 0 closes it. Each whole second reached is stored under its
// remaining-seconds key.
#pragma once

#include <string>

#include "props/OfflineTimeManager.h"
#include "props/PropKind.h"
#include "toolkit/Components.h"

namespace gp {

class PropCountdown : public tk::Component {
public:
    explicit PropCountdown(PropKind kind) : kind_(kind) {}

    float GameTime = 0;  // seconds left
    float timer = 0;     // time gathered towards the next whole second
    tk::Text* GameCountTimeText = nullptr;
    bool isStartTime = false;
    tk::Node* timeBG = nullptr;

    // Counts down from `time` less the time since the last-time key.
    void StartTime(int time);
    // Counts down from `time`.
    void NowTime(int time);
    // Back to the default length, shown.
    void Judge();
    // Stops counting: the default length is stored and shown, the background hidden.
    void CloseDJS();

    // A countdown begins now: the moment is stored, counting starts from the default length.
    void Begin();
    // At the start of the game, for a prop whose stock is below 1: counting goes on from the
    // stored start, so time away counts (a countdown that ran out meanwhile ends a second
    // later). A missing, unreadable or future start begins a fresh count.
    void Resume();

    PropKind Kind() const { return kind_; }
    int DefaultLength() const { return RestockSeconds(kind_); }
    // Whole units of `type` since the last-time key.
    int ElapsedSinceStart(TimeType type) const;
    // "m:ss" of a number of seconds (minutes truncated, seconds "{0:00}").
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void Show(float seconds);

    PropKind kind_;
};

class ChangeColor final : public PropCountdown {
public:
    ChangeColor() : PropCountdown(PropKind::ColorChange) {}
    int GetOfflineTimeToIntChangeColorStar(TimeType type) const { return ElapsedSinceStart(type); }
};

class ExchangeStar final : public PropCountdown {
public:
    ExchangeStar() : PropCountdown(PropKind::Reset) {}
    int GetOfflineTimeToIntExchangeStar(TimeType type) const { return ElapsedSinceStart(type); }
};

class DeleteStar final : public PropCountdown {
public:
    DeleteStar() : PropCountdown(PropKind::Hammer) {}
    int GetOfflineTimeToIntDeleteStar(TimeType type) const { return ElapsedSinceStart(type); }
};

// The bomb's countdown asks under the hammer's query name, about its own last-time key.
class ZhaDanBtn final : public PropCountdown {
public:
    ZhaDanBtn() : PropCountdown(PropKind::Bomb) {}
    int GetOfflineTimeToIntDeleteStar(TimeType type) const { return ElapsedSinceStart(type); }
};

}  // namespace gp
