// How the red packets and, by name (OpenPanelByName of app/Feature.h: "GiveHBDoubleView" with
// the flow, "GiveHBPanel"), the other features open the two paying red-packet views: the
// first opener makes the view with the panel loader (its first showing draws and pays by
// itself); later openers show the live view and draw again.
#pragma once

#include <cstdint>

namespace gp {

// The doubling view, for a flow of T.doubleviewType (1 level pass, 2 daily withdrawal task
// payoff, 3 sign-in, 4 bubble red packet).
void OpenGiveHBDoubleView(int doubleviewType);
// The plain panel. The caller sets its source first (T.givehbType and one of
// T.isOpenRedRainHB / isOpenOnlineHB / isOpenTargetHB).
void OpenGiveHBPanel();

// What the board's hooks call (StarGameMainView::hooks, set in redpacket/RedPacketFeature.cpp):
// a regular level was passed (the level-pass red packet shows over the level banner), and the
// game view was entered (the start red packet, while still due).
void OpenGuoGuangHBView();
void OnGameViewEntered();
// A regular board (of that generation) has dropped in: a bubble red packet may follow.
void BubbleAfterDropIn(std::uint64_t boardGeneration);

}  // namespace gp
