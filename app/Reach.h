// Whether a player's finger can press a control: a press at the control's on-screen centre,
// through the window's hit test (tk::Pick), must reach that very control. The back key's
// rule, the headless driver's `tap` and the panel audit all ask it here, so none presses
// what a player could not.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/Math.h"

namespace tk {
class Component;
class Node;
class Scene;
}  // namespace tk

namespace gp {

struct Reach {
    tk::Node* node = nullptr;          // the object asked about, when there is one
    tk::Component* control = nullptr;  // its control, when a press at its centre reaches it
    // Otherwise why not: "covered by <panel>", "<name> takes no presses", "<name> is
    // inactive", "<name> is off screen", or the name's own trouble (none, several).
    std::string why;
};

// The centre of the node's rectangle in world units.
tk::Vec2 CentreOf(const tk::Node& node);

// Whether a press at the centre of `node` reaches its control.
Reach ReachNode(tk::Scene& scene, tk::Node& node);

// The same for an object given by name or path (as tk::Scene::FindPath reads it). A bare name
// that names more than one active object with a control is refused with their paths; a path
// picks one.
Reach ReachByName(tk::Scene& scene, std::string_view nameOrPath);

// Presses what was reached, as the window does when a tap ends on it. An input field is only
// reached: the window would start editing it.
void PressReached(const Reach& reach);

// The object's path below the canvas ("StarSettingView/main/closeBtn").
std::string ScenePath(const tk::Node& node);

// The panel, or piece of the game screen, that `node` belongs to: its ancestor just below the
// canvas, or just below the game view for what sits on the game screen itself.
const tk::Node& PanelOf(const tk::Node& node);

}  // namespace gp
