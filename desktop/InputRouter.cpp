/*
 * Matches each release of the pointer with the press before it by picking the scene both times,
 * and keeps the input field being edited. Between events it holds handles, not pointers, since a
 * control may go away in the meantime. A separate flag remembers that the listener was told of
 * editing, so it is told of the end even when the field is gone.
 */
#include "desktop/InputRouter.h"

#include <string>

#include "toolkit/Components.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace desktop {

namespace {

tk::Component* Control(const tk::PickResult& pick) {
    if (pick.button) return pick.button;
    if (pick.toggle) return pick.toggle;
    if (pick.input) return pick.input;
    return nullptr;
}

}  // namespace

void InputRouter::PointerDown(tk::Vec2 world) {
    tk::Component* control = Control(tk::Pick(scene_, world));
    pressed_ = control ? control->GetHandle() : tk::Handle<tk::Component>();
}

void InputRouter::PointerUp(tk::Vec2 world) {
    tk::PickResult pick = tk::Pick(scene_, world);
    tk::Component* control = Control(pick);
    bool same = control && pressed_.Get() == control;
    // Forgotten before any control is pressed, so one press serves one release at most.
    pressed_ = {};
    // Pressing anything but the field being edited ends the editing, as leaving it does.
    if (editingOn_ && !(same && control == editing_.Get())) EndEditing();
    if (!same) return;
    if (pick.button) {
        pick.button->Press();
    } else if (pick.toggle) {
        pick.toggle->Press();
    } else if (pick.input && !editing_) {
        // Reached only with no field in editing: another field's editing was ended above, and
        // releasing on the edited field leaves it as it is.
        Focus(*pick.input);
    }
}

void InputRouter::Back() {
    // Asks the flag, not the handle: if the field has gone, this still ends the editing instead of
    // going back.
    if (editingOn_) {
        EndEditing();
    } else if (back_) {
        back_();
    }
}

void InputRouter::TypeText(std::string_view utf8) {
    if (auto* field = editing_.Get()) field->SetText(field->text + std::string(utf8));
}

void InputRouter::Backspace() {
    auto* field = editing_.Get();
    if (!field || field->text.empty()) return;
    std::string text = field->text;
    // One character, not one byte.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // For "aé" (bytes 61 C3 A9) cut moves from 2 to 1, and "a" remains.
    text.resize(cut);
    field->SetText(std::move(text));
}

void InputRouter::Focus(tk::InputField& field) {
    editing_ = field.GetHandle<tk::InputField>();
    editingOn_ = true;
    if (editingChanged_) editingChanged_(true);
}

void InputRouter::EndEditing() {
    // The field may have gone meanwhile; text input is switched off all the same.
    tk::InputField* field = editing_.Get();
    // Handle and flag are cleared before the listener and the field are called, so a nested
    // EndEditing finds nothing left to do.
    editing_ = {};
    if (editingOn_) {
        editingOn_ = false;
        if (editingChanged_) editingChanged_(false);
    }
    if (field) field->EndEdit();
}

}  // namespace desktop
