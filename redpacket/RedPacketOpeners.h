// How the other features open the two paying red-packet views, the one way the game has
// always done it: the first opener makes the view with the panel loader (its first showing
// draws and pays by itself); later openers show the live view and draw again.
#pragma once

namespace gp {

// The doubling view, for a flow of T.doubleviewType (1 level pass, 2 daily withdrawal task
// payoff, 3 sign-in, 4 bubble red packet).
void OpenGiveHBDoubleView(int doubleviewType);
// The plain panel. The caller sets its source first (T.givehbType and one of
// T.isOpenRedRainHB / isOpenOnlineHB / isOpenTargetHB).
void OpenGiveHBPanel();

}  // namespace gp
