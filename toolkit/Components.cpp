/*
 * Implements the behaviour of texts, buttons, toggles, input fields, particle bursts and
 * animators. Presses are checked against activity and the interactable flags before anything
 * changes. Listener lists are copied before they run, so a handler may alter its own list. A
 * toggle and its group point at each other without owning: SetGroup and OnDestroy keep the group's
 * list in step.
 */
#include "toolkit/Components.h"

#include <algorithm>

#include "toolkit/Node.h"

namespace tk {

namespace {
Text::Measure& MeasureFunction() {
    // One measure shared by all texts, empty until SetMeasure installs one.
    static Text::Measure measure;
    return measure;
}
}  // namespace

void Text::SetMeasure(Measure measure) { MeasureFunction() = std::move(measure); }

float Text::PreferredWidth() const {
    std::string plain = StripMarkup(text);
    if (auto& measure = MeasureFunction()) return measure(plain, fontSize);
    // Without font metrics: count code points, wide ones (CJK) as a full em.
    float width = 0;
    for (std::size_t i = 0; i < plain.size();) {
        unsigned char c = static_cast<unsigned char>(plain[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // At size 40, "a元" comes to 22 + 40 = 62.
        width += len >= 3 ? fontSize : fontSize * 0.55f;
        i += static_cast<std::size_t>(len);
    }
    return width;
}

std::string StripMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            // Without a closing bracket the tag is empty and matches nothing, so the '<' is kept
            // as text, as are unknown tags.
            std::string_view tag(text.data() + i, close == std::string::npos ? 0 : close - i + 1);
            if (tag.starts_with("<color=") || tag == "</color>" || tag == "<b>" || tag == "</b>" ||
                tag.starts_with("<size=") || tag == "</size>") {
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool Button::CanPress() const {
    if (Destroyed() || !interactable || !IsActiveAndEnabled()) return false;
    for (Node* n = &GetNode(); n; n = n->Parent()) {
        // A group on the button's own node counts as well as those above it.
        if (auto* group = n->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}

bool Button::Press() {
    if (!CanPress()) return false;
    // Copy: a handler may add or remove listeners.
    auto handlers = handlers_;
    for (auto& h : handlers) h();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Runs after isOn_ is set. The others go off through SetIsOn(false), which does not come back
    // here, and their listeners hear of it before this toggle's do.
    if (on && group_) group_->NotifyOn(*this);
    auto handlers = handlers_;
    for (auto& h : handlers) h(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Unregister(*this);
    group_ = group;
    if (group_) group_->Register(*this);
}

bool Toggle::Press() {
    if (Destroyed() || !interactable || !IsActiveAndEnabled()) return false;
    // The press counts as taken, though the state stays and no listener runs.
    if (group_ && isOn_ && !group_->allowSwitchOff) return true;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(*this);
    group_ = nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyOn(Toggle& toggle) {
    for (Toggle* other : toggles_) {
        if (other != &toggle && other->IsOn()) other->SetIsOn(false);
    }
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0) {
        // Cut at a code-point boundary.
        int count = 0;
        std::size_t i = 0;
        while (i < value.size() && count < characterLimit) {
            unsigned char c = static_cast<unsigned char>(value[i]);
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ++count;
        }
        // A sequence cut short at the end can carry i past the size. With a limit of 2, "a元b"
        // keeps 1 + 3 = 4 bytes.
        value.resize(std::min(i, value.size()));
    }
    text = std::move(value);
}

void InputField::EndEdit() {
    auto handlers = endEdit_;
    for (auto& h : handlers) h(text);
}

void ParticleSystem::Play() {
    playing_ = true;
    age_ = 0;
}

void ParticleSystem::Update(float dt) {
    if (!playing_) return;
    age_ += dt;
    // While it plays it asks for the very next frame; once the duration is reached it asks for
    // none.
    if (age_ >= duration) playing_ = false;
    else WakeIn(0);
}

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    if (handler_) handler_(name);
}

}  // namespace tk
