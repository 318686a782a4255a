// The interface components every view is made of: images, texts, buttons, toggles, input
// fields, opacity groups, drawing layers, and stand-ins for particle systems and animation
// controllers. They hold what a renderer needs to draw and what input needs to press; they
// draw nothing themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/Math.h"

namespace tk {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    std::string sprite;  // a resource name such as "Image/star/kuai_01"; empty draws a plain rectangle
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool raycastTarget = true;  // takes presses (and blocks those below it)
    bool preserveAspect = false;
    float cornerRadius = 0;  // design units; plain rectangles only
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public Component {
public:
    // Content may hold mark-up such as <color=red>…</color>, <color=#07C060>…</color>,
    // <b>…</b> and <size=60>…</size> (a font size in design units); it is kept verbatim and
    // interpreted only by the renderer.
    std::string text;
    Color color = Color::White();
    int fontSize = 40;
    // Where the lines sit in the node's rectangle: each line left, centred or right; the
    // block at the top, middle or bottom.
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // Lines longer than the rectangle's width break: between words, or between any two
    // Chinese characters. Without it a line runs past the edges.
    bool wrap = false;
    bool bold = false;
    bool hasOutline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2;
    bool raycastTarget = false;

    // Width the text needs on one line, from the font metrics the front end installs.
    float PreferredWidth() const;
    using Measure = std::function<float(const std::string& plainText, int fontSize)>;
    static void SetMeasure(Measure measure);
};

// Strips colour mark-up: what a text shows, without its tags.
std::string StripMarkup(const std::string& text);

class Button : public Component {
public:
    bool interactable = true;
    // The function that runs on a press; a button may carry several.
    void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    // A press from input: ignored unless the button is live, active and interactable.
    bool Press();
    bool CanPress() const;

private:
    std::vector<std::function<void()>> handlers_;
};

class ToggleGroup;

class Toggle : public Component {
public:
    bool interactable = true;
    bool IsOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changes.
    void SetIsOn(bool on);
    // Sets the state without telling anyone.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void AddListener(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_; }
    bool Press();

protected:
    void OnDestroy() override;

private:
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    std::vector<std::function<void(bool)>> handlers_;
};

// At most one toggle of the group is on; switching one on switches the others off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyOn(Toggle& toggle);
    const std::vector<Toggle*>& Toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit (in characters, not bytes)
    bool interactable = true;
    void SetText(std::string value);
    void AddEndEditListener(std::function<void(const std::string&)> handler) { endEdit_.push_back(std::move(handler)); }
    void EndEdit();

private:
    std::vector<std::function<void(const std::string&)>> endEdit_;
};

// Opacity of a whole subtree, and whether it takes presses.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A drawing layer of its own: with `overrideSorting` the subtree draws in `sortingOrder`
// above (or below) its siblings' layers.
class Canvas : public Component {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
};

// Clips the subtree to the node's rectangle (its world bounding box; nested clips intersect):
// nothing of it is drawn outside, and presses outside reach what lies beneath.
class RectClip : public Component {};

// The subtree moves slowly and continuously by design (a scrolling marquee): a front end may
// show its motion at a reduced frame rate, whatever its speed.
class SlowMotion : public Component {};

// Stand-in for a particle system: the renderer draws a burst while it plays.
class ParticleSystem : public Component {
public:
    Color color = Color::White();
    float duration = 0.6f;
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    float Age() const { return age_; }

protected:
    void Update(float dt) override;

private:
    bool playing_ = false;
    float age_ = 0;
};

// Stand-in for an animation controller: records triggers; views react to them.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name);
    const std::string& LastTrigger() const { return lastTrigger_; }
    void OnTrigger(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }

private:
    std::string lastTrigger_;
    std::function<void(const std::string&)> handler_;
};

}  // namespace tk
