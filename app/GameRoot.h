// The scene's root object: starts the view framework on its first frame, holds the test
// switch and the one-second click guard that debounces video requests.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Node.h"

namespace gp {

class GameRoot : public tk::Component {
public:
    static inline tk::Handle<GameRoot> Instance;

    tk::Node* mainCamera = nullptr;
    tk::Node* tixianPanel = nullptr;
    tk::Component* rewardPanel = nullptr;
    bool istest = false;
    bool iswaitzerofive = false;

    void OnclickWait();
    tk::Sequence WaitZeroFive();
    void Wakeup() {}

    // The analytics funnel ends here: events are logged and nothing leaves the game.
    void Report(const std::string& event);
    void ReportLevel(const std::string& id, const std::string& status, const std::string& duration,
                     const std::string& userlevel);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace gp
