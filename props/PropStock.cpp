// The prop stock: adding and spending one, the bar's counts and badges and the restock
// countdowns that follow the stock, and the grants from outside the prop bar (all the PropBar
// component's operations; outside callers reach them through PropBar::Instance).
//
// Invariant kept here: a prop's restock countdown runs exactly while its stock is below 1.
// Counters are shown as they are, negative ones included (a stored value is not clamped);
// the buttons refuse any stock below 1 as empty.
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "platform/core/PrefStore.h"
#include "props/PropBar.h"
#include "props/PropCountdown.h"

namespace gp {

namespace {
struct BarSlot {
    tk::Text* count;
    tk::Image* video;  // shown while the stock is empty
    tk::Image* badge;  // the background behind the count
};

BarSlot SlotOf(const PropBar& v, PropKind kind) {
    switch (kind) {
        case PropKind::ColorChange: return {v.changeColorText, v.AD1, v.AD1BG};
        case PropKind::Reset: return {v.exchangeStarText, v.AD2, v.AD2BG};
        case PropKind::Hammer: return {v.deleteStarText, v.AD3, v.AD3BG};
        case PropKind::Bomb: break;
    }
    return {v.zdStarText, v.AD4, v.AD4BG};
}

void SetShown(tk::Component* c, bool shown) {
    if (c) c->GetNode().SetActive(shown);
}

// Claim-prop panel numbers by prop type: 1 colour change, 2 reset, 3 hammer, 4 bomb.
int ClaimNumberOf(PropKind kind) {
    switch (kind) {
        case PropKind::ColorChange: return 1;
        case PropKind::Reset: return 2;
        case PropKind::Hammer: return 3;
        case PropKind::Bomb: break;
    }
    return 4;
}
}  // namespace

void PropBar::ShowPropCount(PropKind kind) {
    BarSlot slot = SlotOf(*this, kind);
    if (slot.count) slot.count->text = std::to_string(StockOf(kind));
    GetScene().MarkDirty();
}

void PropBar::AddOne(PropKind kind) {
    int& stock = StockOf(kind);
    ++stock;
    BarSlot slot = SlotOf(*this, kind);
    if (stock > 0) {
        SetShown(slot.video, false);
        SetShown(slot.badge, true);
        SetShown(slot.count, true);
    }
    ShowPropCount(kind);
    plat::Set(Svc().prefs, Info(kind).stockKey, stock);
    SyncRestock(kind);
}

void PropBar::SpendProp(PropKind kind) {
    int& stock = StockOf(kind);
    --stock;
    BarSlot slot = SlotOf(*this, kind);
    if (stock <= 0) {
        SetShown(slot.video, true);
        SetShown(slot.badge, false);
    }
    ShowPropCount(kind);
    plat::Set(Svc().prefs, Info(kind).stockKey, stock);
    SyncRestock(kind);
}

void PropBar::SyncRestock(PropKind kind) {
    PropCountdown* countdown = restockCountdowns[static_cast<std::size_t>(TypeOf(kind))];
    if (!countdown) return;
    if (StockOf(kind) > 0) {
        if (countdown->isStartTime) countdown->CloseDJS();
    } else if (!countdown->isStartTime) {
        countdown->Begin();
    }
}

void PropBar::AddExchangeStarNum() { AddOne(PropKind::Reset); }
void PropBar::AddChangeColorNum() { AddOne(PropKind::ColorChange); }
void PropBar::AddDeleteStarNum() { AddOne(PropKind::Hammer); }
void PropBar::AddZDStarNum() { AddOne(PropKind::Bomb); }

void PropBar::CheckDaoJuCount() {
    for (PropKind kind : kAllProps) {
        BarSlot slot = SlotOf(*this, kind);
        int stock = StockOf(kind);
        // Empty: only the video badge. A negative stored count stays visible, as after a spend.
        SetShown(slot.video, stock <= 0);
        SetShown(slot.badge, stock > 0);
        SetShown(slot.count, stock != 0);
    }
}

void PropBar::GrantProp(int type) {
    std::optional<PropKind> kind = PropOfType(type);
    if (!kind) {
        spdlog::warn("no prop of type {}", type);
        return;
    }
    AddOne(*kind);
}

void PropBar::StorePropAhead(int type) {
    std::optional<PropKind> kind = PropOfType(type);
    if (!kind) return;
    plat::Set(Svc().prefs, Info(*kind).stockKey, StockOf(*kind) + 1);
}

void PropBar::ClaimProp(int type) {
    std::optional<PropKind> kind = PropOfType(type);
    if (!kind) {
        spdlog::warn("no prop of type {} to claim", type);
        return;
    }
    // The panel adds the prop as it shows it.
    T.OpenLQDJPanel(ClaimNumberOf(*kind));
}

void PropBar::InitProps() {
    auto& prefs = Svc().prefs;
    for (PropKind kind : kAllProps) {
        std::string_view key = Info(kind).stockKey.name;
        if (prefs.Has(key) && prefs.TypeOf(key) != plat::PrefType::Int) {
            spdlog::warn("stored prop count {} is not an integer; {} is used", key, StockOf(kind));
        }
        ShowPropCount(kind);
    }
    CheckDaoJuCount();

    if (chuiziDJ) chuiziDJ->SetActive(false);
    BuildColorPicker();

    // Restock countdowns of empty props go on from where they were, time away included.
    for (PropKind kind : kAllProps) {
        PropCountdown* countdown = restockCountdowns[static_cast<std::size_t>(TypeOf(kind))];
        if (countdown && StockOf(kind) < 1 && !countdown->isStartTime) countdown->Resume();
    }
}

}  // namespace gp
