// The fly-in of a prop won by video: its picture appears in the middle of the screen, after
// a second flies into the prop's button while shrinking, the button pops, and one of the prop
// is added. One object in the game view; its steps run on it, so they go on after the panel
// that started them has closed. Fly-ins close together share the one picture: a later one
// places it again, and each still adds its own prop.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class AcceptDaoJuReward : public tk::Component {
public:
    static inline InstanceOf<AcceptDaoJuReward> Instance;

    tk::Node* showDaoju = nullptr;
    tk::Image* daoju_Img = nullptr;
    // By prop type: reset, colour change, hammer, bomb.
    std::array<std::string, 4> allDaoJu{"icon/reset", "icon/color", "icon/hammer", "icon/bomb"};
    std::array<tk::Node*, 4> moveTargets{};
    tk::Vec3 Origin{};

    // Type 0 reset, 1 colour change, 2 hammer, 3 bomb; any other adds nothing.
    void MoveDaoJu(int type);

protected:
    void Awake() override;

private:
    tk::Sequence Fly(int type);
};

}  // namespace gp
