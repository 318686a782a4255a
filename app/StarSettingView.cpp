/*
 * Runs the settings panel and builds its subtree. A toggle press flips its field in T, swaps the
 * button's picture and writes the new value to the preferences in the same call, so nothing is
 * left to save when the panel closes. Opening only activates the node, and the scale animation
 * starts from there; closing goes the other way, first the animation and then the hiding. The
 * template function puts the view on the root and hands it the nodes and buttons it made.
 */
#include "app/StarSettingView.h"

#include "app/AppKeys.h"
#include "app/DocumentPanel.h"
#include "app/Game.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "platform/core/Browser.h"
#include "platform/core/PrefStore.h"
#include "platform/core/SoundPlayer.h"
#include "toolkit/Design.h"

namespace gp {

void StarSettingView::Awake() {
    AnimateView::Awake();
    Instance = GetHandle<StarSettingView>();
    // The template draws the switches as on, so the pictures are set here from the values in T.
    ShowToggle(musicbtn, T.musicOn);
    ShowToggle(soundsbtn, T.soundsOn);
    ShowToggle(shockbtn, T.shockOn);

    // Wired at once rather than on the first frame, so a press that comes before it is not lost.
    if (closeBtn) closeBtn->AddListener([this] { CloseAnimator(); });
    if (musicbtn) musicbtn->AddListener([this] { MusicVoid(); });
    if (soundsbtn) soundsbtn->AddListener([this] { SoundsVoid(); });
    if (shockbtn) shockbtn->AddListener([this] { ShockVoid(); });
    if (ysbtn) ysbtn->AddListener([this] { OpenDocument(Game::Current().Options().privacyPolicyUrl); });
    if (yhbtn) yhbtn->AddListener([this] { OpenDocument(Game::Current().Options().userAgreementUrl); });
}

void StarSettingView::OnEnable() {
    if (main) Tools::OpenPanelAnimator(*main);
}

// The base view sends OnPause and OnResume, for which its animator handler has no branch. With
// OnExit and OnEnter this view is hidden while another context lies on top, and fades in again
// afterwards.
void StarSettingView::OnPause(BaseContext&) { _animator->SetTrigger("OnExit"); }
void StarSettingView::OnResume(BaseContext&) { _animator->SetTrigger("OnEnter"); }

void StarSettingView::OpenPanel() { GetNode().SetActive(true); }

void StarSettingView::Close() {
    // After CloseAnimator the click is heard only here, once the 0.4 s animation has ended.
    T.ButtonSound();
    GetNode().SetActive(false);
}

void StarSettingView::CloseAnimator() {
    if (!main) {
        Close();
        return;
    }
    // The view may be destroyed while the animation runs, so the callback looks it up through a
    // handle and does nothing when it is gone.
    Tools::ClosePanelAnimator(*main, [handle = GetHandle<StarSettingView>()] {
        if (auto* view = handle.Get()) view->Close();
    });
}

void StarSettingView::OnOrOff(tk::Button& btn, bool isc) {
    if (auto* image = btn.GetNode().GetComponent<tk::Image>()) image->sprite = isc ? onSpr : offSpr;
}

void StarSettingView::ShowToggle(tk::Button* btn, bool isc) {
    if (btn) OnOrOff(*btn, isc);
}

void StarSettingView::MusicVoid() {
    T.musicOn = !T.musicOn;
    T.ButtonSound();
    ShowToggle(musicbtn, T.musicOn);
    if (T.musicOn) {
        T.PlayMusic();
    } else {
        Svc().sound.StopMusic();
    }
    // ReadSetting in T.cpp takes only the exact texts "True" and "False", so the value is stored
    // through TrueFalse.
    plat::Set(Svc().prefs, kMusicOnKey, TrueFalse(T.musicOn));
}

void StarSettingView::SoundsVoid() {
    // The click comes first, so it is heard when the sounds go off and not when they come on.
    T.ButtonSound();
    T.soundsOn = !T.soundsOn;
    ShowToggle(soundsbtn, T.soundsOn);
    plat::Set(Svc().prefs, kSoundsOnKey, TrueFalse(T.soundsOn));
}

void StarSettingView::ShockVoid() {
    T.ButtonSound();
    T.shockOn = !T.shockOn;
    ShowToggle(shockbtn, T.shockOn);
    plat::Set(Svc().prefs, kShockOnKey, TrueFalse(T.shockOn));
}

void StarSettingView::OpenDocument(const std::string& url) {
    T.ButtonSound();
    // The documents shipped with the game show in the game; any other address goes to the
    // system's browser.
    if (url.starts_with(DocumentPanel::kScheme)) {
        DocumentPanel::Open(url);
    } else {
        Svc().browser.Open(url);
    }
}

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 60, 20);
const tk::Color kRowText = tk::Color::Rgb(110, 60, 30);

// One settings row: the label and the switch share the height y, and the label's node is named
// after the button, as in "musicbtnLabel".
tk::Button& ToggleRow(tk::Node& body, const char* name, const char* label, float y) {
    auto& text = ui::Label(body, std::string(name) + "Label", label, {-150, y}, 54, kRowText, {320, 90});
    text.bold = true;
    return ui::Button(body, name, "ui/toggle_on", {200, y}, {180, 84});
}
}  // namespace

tk::Node& BuildStarSettingView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "StarSettingView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& view = root.AddComponent<StarSettingView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "main", "ui/panel", {0, 40}, {820, 1000});
    bodyImage.raycastTarget = true;  // presses on the panel do not fall through to the board
    tk::Node& body = bodyImage.GetNode();
    view.main = &body;
    ui::Outlined(ui::Label(body, "title", "设置", {0, 420}, 72, kTitleColor, {500, 100}), kTitleOutline, 4).bold = true;

    // The rows lie 150 units apart: 230, 80, -70.
    view.musicbtn = &ToggleRow(body, "musicbtn", "音乐", 230);
    view.soundsbtn = &ToggleRow(body, "soundsbtn", "音效", 80);
    view.shockbtn = &ToggleRow(body, "shockbtn", "震动", -70);

    view.ysbtn = &ui::Button(body, "ysbtn", "ui/button_yellow", {-180, -300}, {300, 110}, "隐私政策", 42);
    view.yhbtn = &ui::Button(body, "yhbtn", "ui/button_yellow", {180, -300}, {300, 110}, "用户协议", 42);
    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {370, 460}, {96, 96});
    return root;
}

}  // namespace gp
