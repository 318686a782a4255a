// The settings panel: music, effect sounds and vibration toggles, the two document links
// and the close button. Each toggle changes T and stores "True"/"False" under its key at
// once. Made once by the game view's panel loader ("StarSettingView"), then shown with
// OpenPanel() and hidden by its close button; Showing() tells whether it is open.
#pragma once

#include <string>

#include "app/Instance.h"
#include "app/ViewFramework.h"
#include "toolkit/Components.h"

namespace gp {

class StarSettingView : public AnimateView {
public:
    static inline InstanceOf<StarSettingView> Instance;

    tk::Node* main = nullptr;  // the panel body, which the open and close animations scale
    tk::Button* musicbtn = nullptr;
    tk::Button* soundsbtn = nullptr;
    tk::Button* shockbtn = nullptr;
    tk::Button* ysbtn = nullptr;  // privacy policy
    tk::Button* yhbtn = nullptr;  // user agreement
    tk::Button* closeBtn = nullptr;
    std::string onSpr = "ui/toggle_on";
    std::string offSpr = "ui/toggle_off";
    bool ist = false;

    void OpenPanel();
    // The panel is made and shown (from OpenPanel until Close, its close animation included).
    static bool Showing() {
        const StarSettingView* view = Instance.Get();
        return view && view->GetNode().ActiveSelf();
    }
    // Click sound, the panel is hidden.
    void Close();
    // The close button: the close animation on `main`, then Close().
    void CloseAnimator();
    // The toggle's picture for the setting's state.
    void OnOrOff(tk::Button& btn, bool isc);

    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void MusicVoid();
    void SoundsVoid();
    void ShockVoid();
    void OpenDocument(const std::string& url);
    void ShowToggle(tk::Button* btn, bool isc);
};

// The panel's subtree; its root is named by whoever loads it.
tk::Node& BuildStarSettingView(tk::Node& parent);

}  // namespace gp
