/*
 * Keeps the stack of open contexts and the views that belong to them. ContextManager asks
 * UIManager for a context's view, which is found alive or built from its template on the Canvas,
 * and then calls OnEnter, OnPause, OnResume or OnExit on it. AnimateView turns these calls into
 * animator triggers, and its handler shows or hides the node. Where a view cannot be had, the
 * stack still changes and only the call is left out.
 */
#include "app/ViewFramework.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Scene.h"

namespace gp {

UIType::UIType(std::string path) : Path(std::move(path)) {
    auto slash = Path.rfind('/');
    // "View/StarSettingView" gives "StarSettingView"; a path without a slash is its own name.
    Name = slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string UIType::ToString() const { return fmt::format("path : {} name : {}", Path, Name); }

const UIType UIType::MainMenu{"View/MainMenuView"};
const UIType UIType::OptionMenu{"View/OptionMenuView"};
const UIType UIType::NextMenu{"View/NextMenuView"};
const UIType UIType::HighScore{"View/HighScoreView"};
const UIType UIType::StarMainMenu{"View/StarMainMenuView"};
const UIType UIType::StarGameMain{"View/StarGameMainView"};
const UIType UIType::StarSetting{"View/StarSettingView"};
const UIType UIType::DeleteStar{"View/DeleteStarView"};

// --- animated views

void AnimateView::Awake() {
    _animator = GetNode().GetComponent<tk::Animator>();
    if (!_animator) _animator = &GetNode().AddComponent<tk::Animator>();
    // Only OnEnter and OnExit have an effect here; a paused view stays as it is unless a subclass
    // sends another trigger.
    _animator->OnTrigger([this](const std::string& trigger) {
        tk::Node& node = GetNode();
        if (trigger == "OnEnter") {
            node.SetActive(true);
            auto* group = node.GetComponent<tk::CanvasGroup>();
            if (!group) group = &node.AddComponent<tk::CanvasGroup>();
            group->alpha = 0;
            GetScene().Tweens().Fade(*group, 1.0f, 0.25f);
        } else if (trigger == "OnExit") {
            node.SetActive(false);
        }
    });
}

void AnimateView::OnEnter(BaseContext&) { _animator->SetTrigger("OnEnter"); }
void AnimateView::OnExit(BaseContext&) { _animator->SetTrigger("OnExit"); }
void AnimateView::OnPause(BaseContext&) { _animator->SetTrigger("OnPause"); }
void AnimateView::OnResume(BaseContext&) { _animator->SetTrigger("OnResume"); }

// --- view loader

UIManager::UIManager() {
    tk::Scene& scene = Game::Current().Scene();
    _canvas = scene.FindObject("Canvas");
    if (!_canvas) {
        spdlog::error("the scene has no Canvas; views are placed at the root");
        _canvas = &scene.Root();
    }
    for (auto& child : _canvas->Children()) child->Destroy();
}

tk::Node* UIManager::GetSingleUI(const UIType& uiType) {
    // An entry may outlive its node; a dead handle falls through, and the view is built again and
    // its entry replaced.
    if (auto it = _UIDict.find(uiType); it != _UIDict.end() && it->second.Alive()) return it->second.Get();
    const tk::Template* build = Svc().resources.FindTemplate(uiType.Path);
    if (!build) {
        spdlog::error("no view template at {}", uiType.Path);
        return nullptr;
    }
    // Counts builds, not requests: a view found alive above adds nothing.
    ++loads_[uiType.Path];
    tk::Node& view = Game::Current().Scene().Instantiate(*build, *_canvas);
    view.SetName(uiType.Name);
    _UIDict[uiType] = view.GetHandle();
    return &view;
}

void UIManager::DestroySingleUI(const UIType& uiType) {
    auto it = _UIDict.find(uiType);
    if (it == _UIDict.end()) return;
    if (auto* node = it->second.Get()) node->Destroy();
    _UIDict.erase(it);
}

int UIManager::LoadCount(const UIType& uiType) const {
    auto it = loads_.find(uiType.Path);
    return it == loads_.end() ? 0 : it->second;
}

// --- context stack

ContextManager::ContextManager() { Push(std::make_shared<StarMainMenuContext>()); }

BaseView* ContextManager::ViewOf(const BaseContext& context) {
    auto* ui = Singleton<UIManager>::Instance();
    // This may build the view, so even a pause can bring a destroyed one back.
    tk::Node* node = ui ? ui->GetSingleUI(context.ViewType) : nullptr;
    return node ? node->GetComponent<BaseView>() : nullptr;
}

// Pauses the old top before the new context enters. nextContext must not be null, since it is
// dereferenced.
void ContextManager::Push(std::shared_ptr<BaseContext> nextContext) {
    if (!_contextStack.empty()) {
        auto top = _contextStack.top();
        if (auto* view = ViewOf(*top)) view->OnPause(*top);
    }
    _contextStack.push(nextContext);
    if (auto* view = ViewOf(*nextContext)) view->OnEnter(*nextContext);
}

void ContextManager::Pop() {
    if (_contextStack.empty()) return;
    auto top = _contextStack.top();
    // Taken off before the calls, so a view that peeks in OnExit already sees the next context;
    // the local pointer keeps this one alive.
    _contextStack.pop();
    if (auto* view = ViewOf(*top)) view->OnExit(*top);
    if (!_contextStack.empty()) {
        auto next = _contextStack.top();
        if (auto* view = ViewOf(*next)) view->OnResume(*next);
    }
}

// The pointer is borrowed: it can dangle once the context is popped.
BaseContext* ContextManager::PeekOrNull() const { return _contextStack.empty() ? nullptr : _contextStack.top().get(); }

}  // namespace gp
