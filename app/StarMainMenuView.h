// The main menu: the first view on the stack. It reads the stored score, tells the host the
// game is open, and at once opens the game view (and the resume prompt when a game is stored).
#pragma once

#include <string>

#include "app/ViewFramework.h"

namespace gp {

class StarMainMenuView : public AnimateView {
public:
    static inline tk::Handle<StarMainMenuView> Instance;
    // Where the configuration document is cached.
    std::string configCachePath;

    void NormalModelCallBack();
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

protected:
    void Awake() override;
    void Start() override;
};

tk::Node& BuildStarMainMenuView(tk::Node& parent);

}  // namespace gp
