// The view stack and the full-screen views: view descriptors (UIType), contexts, the view
// loader (UIManager), the context stack (ContextManager), and the view base classes.
// Full-screen views are pushed and popped as contexts; a popped view stays in the tree and
// its exit animation hides it.
#pragma once

#include <map>
#include <memory>
#include <stack>
#include <stdexcept>
#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Node.h"

namespace gp {

struct UIType {
    std::string Path;
    std::string Name;  // the part of Path after its last "/"

    explicit UIType(std::string path);
    std::string ToString() const;
    bool operator<(const UIType& other) const { return Path < other.Path; }

    static const UIType MainMenu;
    static const UIType OptionMenu;
    static const UIType NextMenu;
    static const UIType HighScore;
    static const UIType StarMainMenu;
    static const UIType StarGameMain;
    static const UIType StarSetting;
    static const UIType DeleteStar;
};

class BaseContext {
public:
    explicit BaseContext(const UIType& viewType) : ViewType(viewType) {}
    virtual ~BaseContext() = default;
    UIType ViewType;
};

class StarMainMenuContext : public BaseContext {
public:
    StarMainMenuContext() : BaseContext(UIType::StarMainMenu) {}
};

class StarGameMainContext : public BaseContext {
public:
    StarGameMainContext() : BaseContext(UIType::StarGameMain) {}
    int score = 0;
    int level = 0;
};

class StarSettingContext : public BaseContext {
public:
    StarSettingContext() : BaseContext(UIType::StarSetting) {}
};

// One instance of a class per game, owned by the running Game and destroyed with it.
// Create() makes it; Instance() is null before that and when no game is running.
template <class C>
class Singleton {
public:
    template <class... Args>
    static C& Create(Args&&... args) {
        std::unique_ptr<C> object(new C(std::forward<Args>(args)...));  // constructors may be private
        InstanceRegistry* registry = CurrentInstances();
        if (!registry) throw std::logic_error("no game is running");
        return registry->Own(std::move(object));
    }
    static C* Instance() {
        const InstanceRegistry* registry = CurrentInstances();
        return registry ? registry->template Owned<C>() : nullptr;
    }
    static void Destroy() {
        if (InstanceRegistry* registry = CurrentInstances()) registry->template Disown<C>();
    }
};

class BaseView : public tk::Component {
public:
    virtual void OnEnter(BaseContext& context) {}
    virtual void OnExit(BaseContext& context) {}
    virtual void OnPause(BaseContext& context) {}
    virtual void OnResume(BaseContext& context) {}
    void DestroySelf() { GetNode().Destroy(); }
};

// A view driven by an animation controller with the triggers "OnEnter", "OnExit",
// "OnPause", "OnResume". Our controller shows the view on "OnEnter" (fading it in) and
// hides it on "OnExit".
class AnimateView : public BaseView {
public:
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

protected:
    void Awake() override;
    tk::Animator* _animator = nullptr;
};

class UIManager {
public:
    tk::Node* GetSingleUI(const UIType& uiType);
    void DestroySingleUI(const UIType& uiType);
    // How often a view's template was built (for checks of "loaded once").
    int LoadCount(const UIType& uiType) const;

private:
    template <class C>
    friend class Singleton;
    UIManager();

    std::map<UIType, tk::Handle<tk::Node>> _UIDict;
    std::map<std::string, int> loads_;
    tk::Node* _canvas = nullptr;
};

class ContextManager {
public:
    void Push(std::shared_ptr<BaseContext> nextContext);
    void Pop();
    BaseContext* PeekOrNull() const;
    std::size_t Count() const { return _contextStack.size(); }

private:
    template <class C>
    friend class Singleton;
    ContextManager();

    BaseView* ViewOf(const BaseContext& context);
    std::stack<std::shared_ptr<BaseContext>> _contextStack;
};

// Resource folder names.
struct ResoucesPathEnum {
    static constexpr const char* viewPath = "View/";
    static constexpr const char* effectPath = "Effect/";
    static constexpr const char* starImagePath = "Image/star/";
    static constexpr const char* musicPath = "Music/";
};

}  // namespace gp
