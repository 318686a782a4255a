#include "app/StarMainMenuView.h"

#include "app/Game.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "platform/core/FileStore.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp {

void StarMainMenuView::Awake() {
    AnimateView::Awake();
    Instance = GetHandle<StarMainMenuView>();
    T.score = Svc().prefs.GetInt("Score", 0);
    configCachePath = Svc().files.Path("StarData.txt").value_or("").string();
}

void StarMainMenuView::Start() {
    AdUtility::AndriodMessage("openGame");
    NormalModelCallBack();
    if (T.score > 0) {
        const tk::Template* build = Svc().resources.FindTemplate("Panel/ContinueGameView");
        if (build) {
            tk::Node& prompt = GetScene().Instantiate(*build, *GetNode().Parent());
            prompt.SetName("ContinueGameView");
        }
    }
}

void StarMainMenuView::NormalModelCallBack() {
    if (auto* stack = Singleton<ContextManager>::Instance()) stack->Push(std::make_shared<StarGameMainContext>());
}

void StarMainMenuView::OnPause(BaseContext&) { _animator->SetTrigger("OnExit"); }
void StarMainMenuView::OnResume(BaseContext&) { _animator->SetTrigger("OnEnter"); }

tk::Node& BuildStarMainMenuView(tk::Node& parent) {
    tk::Node& view = parent.AddChild("StarMainMenuView");
    view.size = {tk::kDesignWidth, tk::kDesignHeight};
    view.AddComponent<StarMainMenuView>();
    ui::Image(view, "bg", "ui/bg", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    ui::Outlined(ui::Label(view, "title", "星星消消乐", {0, 300}, 120, tk::Color::Rgb(255, 214, 90), {1000, 160}),
                 tk::Color::Rgb(150, 30, 40), 6)
        .bold = true;
    return view;
}

}  // namespace gp
