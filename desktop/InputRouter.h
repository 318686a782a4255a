// Where the desktop's pointer and keys go, apart from SDL: a press reaches the control under
// the pointer when the pointer goes up over the same control it went down on (so a press can
// be cancelled by sliding off); a press on an input field focuses it, typed text and
// backspace edit it, Enter, Escape or a press elsewhere end the editing. Escape and the back
// key otherwise go to the back handler. Caller: DesktopApp, with world points.
#pragma once

#include <functional>
#include <string_view>

#include "toolkit/Component.h"
#include "toolkit/Handle.h"
#include "toolkit/Math.h"

namespace tk {
class Scene;
class InputField;
}  // namespace tk

namespace desktop {

class InputRouter {
public:
    explicit InputRouter(tk::Scene& scene) : scene_(scene) {}

    void SetBackHandler(std::function<void()> handler) { back_ = std::move(handler); }
    // Told true when a field starts editing and false when it stops (to switch text input).
    void SetEditingListener(std::function<void(bool)> listener) { editingChanged_ = std::move(listener); }

    void PointerDown(tk::Vec2 world);
    void PointerUp(tk::Vec2 world);
    void Back();
    void TypeText(std::string_view utf8);
    void Backspace();
    void Enter() { EndEditing(); }
    void EndEditing();

    tk::InputField* Editing() const { return editing_.Get(); }

private:
    void Focus(tk::InputField& field);

    tk::Scene& scene_;
    std::function<void()> back_;
    std::function<void(bool)> editingChanged_;
    tk::Handle<tk::Component> pressed_;  // the control the pointer went down on
    tk::Handle<tk::InputField> editing_;
    bool editingOn_ = false;  // the listener was told editing started and not yet that it stopped
};

}  // namespace desktop
