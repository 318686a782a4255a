// What a player would press to dismiss whatever is on top of the screen: the back key and
// the headless bot both use it, so neither needs a list of panels.
#pragma once

namespace tk {
class Button;
class Node;
class Scene;
}  // namespace tk

namespace gp {

// Of the buttons under `root` that a press at their centre reaches (nothing covers them, they
// take presses now), the one named for closing ("…close…", "back", "back_btn"), else a confirm ("okBtn", then a
// panel's plain "Btn", "btn1"); null when there is none.
tk::Button* ReachableDismissControl(tk::Scene& scene, tk::Node& root);

}  // namespace gp
