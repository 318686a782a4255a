// A plain coin result (object "TaskRewardPanel"): the coins as yuan ("+0.01" at least) and
// the host's balance in red. Filled and shown by the coin answer's route (reward type 2 with
// one part, or type 0 above 10 coins). OK scales its body down; the panel stays active.
#pragma once

#include <cstdint>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class TaskRewardPanel : public tk::Component {
public:
    static inline InstanceOf<TaskRewardPanel> Instance;

    tk::Node* bg = nullptr;
    tk::Button* okBtn = nullptr;
    tk::Text* moneyTxt = nullptr;
    tk::Text* coinTxt = nullptr;
    tk::Text* contentTxt = nullptr;

    void ShowRewardPanel(int coinCount, float totalAmount);
    void OkBtn();

protected:
    void Awake() override;

private:
    // Raised by each showing and each OK, so an open animation that ends after OK leaves
    // the backdrop hidden.
    std::uint64_t showing_ = 0;
};

tk::Node& BuildTaskRewardPanel(tk::Node& parent);

}  // namespace gp
