// How the red packets and, by name (RunOpener of app/Feature.h: "GiveHBDoubleView" with
// the flow, "GiveHBPanel" with the source), the other features open the two paying
// red-packet views: the first opener makes the view with the panel loader (its first showing
// draws and pays by itself); later openers show the live view and draw again. Each view
// keeps what its openers said of the flow (GiveHBDoubleView::flow, GiveHBPanel::flows).
#pragma once

#include <cstdint>
#include <string>

namespace gp {

// The doubling view, for a flow (1 level pass, 2 daily withdrawal task payoff, 3 sign-in,
// 4 bubble red packet).
inline constexpr int kBubbleDouble = 4;
void OpenGiveHBDoubleView(int doubleviewType);
// The plain panel, for the bonus source its payment reports (0 none).
inline constexpr int kRainSource = 6;
inline constexpr int kTimedSource = 7;
inline constexpr int kMilestoneSource = 8;
void OpenGiveHBPanel(int source = 0);
// Draws the plain red packet a claim has just paid for and stores it as owed, with its bonus
// source ("6" rain, "7" timed, "8" milestone); call inside the PrefBatch that stores the
// claim. A packet still owed from before is paid first, so none is lost or paid twice.
void OweGiveHB(const std::string& source);
// Opens the plain panel for a packet owed from an earlier run; false when none is owed.
bool ResumeOwedGiveHB();

// What the board's hooks call (app/GameBoard.h, set in redpacket/RedPacketFeature.cpp):
// a regular level was passed (the level-pass red packet shows over the level banner), and the
// game view was entered (the start red packet, while still due).
void OpenGuoGuangHBView();
void OnGameViewEntered();
// A regular board (of that generation) has dropped in: a bubble red packet may follow.
void BubbleAfterDropIn(std::uint64_t boardGeneration);

}  // namespace gp
