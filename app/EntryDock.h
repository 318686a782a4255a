// The entry buttons of the reward layer on the game screen: a row of places above the
// board (between the withdrawal red packet and the rules button) and a row below the prop
// bar. Each entry owns one place; app/EntryDock.cpp lists who has which, so two features
// never draw over each other.
#pragma once

#include <string>

#include "toolkit/Components.h"
#include "toolkit/Node.h"

namespace gp {

enum class EntrySlot {
    // Above the board, left to right.
    Top0, Top1, Top2, Top3, Top4, Top5, Top6,
    // Below the prop bar, left to right.
    Bottom0, Bottom1, Bottom2, Bottom3, Bottom4, Bottom5, Bottom6, Bottom7,
};

// The places in use (one line each, so a new entry is one line here):
inline constexpr EntrySlot kMeiRiTiXianSlot = EntrySlot::Top0;    // OpenMeiRiTiXianView
inline constexpr EntrySlot kQianDaoSlot = EntrySlot::Top1;        // FiveDayQianDao
inline constexpr EntrySlot kFenHongSlot = EntrySlot::Top2;        // OpenMeiRiFenHongView
inline constexpr EntrySlot kLevelTargetSlot = EntrySlot::Top3;    // level milestones
inline constexpr EntrySlot kNoviceSlot = EntrySlot::Top4;         // novice benefits / task list
inline constexpr EntrySlot kDJSHbSlot = EntrySlot::Top5;          // DJSHb
inline constexpr EntrySlot kHbBtnSlot = EntrySlot::Top6;          // HbBtn
inline constexpr EntrySlot kLianDianSlot = EntrySlot::Bottom0;    // LianDianHB
inline constexpr EntrySlot kSuperHBSlot = EntrySlot::Bottom1;     // superHBBtn
inline constexpr EntrySlot kTurntableSlot = EntrySlot::Bottom2;   // OpenLuckyTurntable
inline constexpr EntrySlot kChestSlot = EntrySlot::Bottom3;       // OpenTreasureChestPanel
inline constexpr EntrySlot kPrizeSlot = EntrySlot::Bottom4;       // OpenPrizePanel
inline constexpr EntrySlot kRecordSlot = EntrySlot::Bottom5;      // spare
inline constexpr EntrySlot kSpare6Slot = EntrySlot::Bottom6;      // spare
inline constexpr EntrySlot kSpare7Slot = EntrySlot::Bottom7;      // spare
inline constexpr EntrySlot kSJHBSlot = EntrySlot::Bottom6;        // SJHB
inline constexpr EntrySlot kNewAddHbSlot = EntrySlot::Bottom7;    // OpenNewAddHbPane

// Centre of a place in the game view's design units, and the icon size there.
tk::Vec2 EntryPosition(EntrySlot slot);
tk::Vec2 EntryIconSize(EntrySlot slot);

// An entry button named `name` at its place: the icon `sprite` and a short outlined label
// under it. Returns the button; the caller adds its listener and any badge or countdown
// text as children of its node.
tk::Button& AddEntry(tk::Node& gameView, EntrySlot slot, std::string name, std::string sprite, std::string label);

}  // namespace gp
