// The result of an install offer paid in parts (object "InstallRewardPanel"): impression,
// click and install, each as coins and yuan, and the host's balance. Filled and shown by the
// coin answer's route (reward type 2 with several parts); accumulates with isDouble like the
// reward panel. OK scales its body down and leaves it active, to be refilled in place.
#pragma once

#include <cstdint>

#include "app/Instance.h"
#include "redpacket/RedPacketParts.h"
#include "toolkit/Components.h"

namespace gp {

class InstallRewardPanel : public tk::Component, public CoinResultRows {
public:
    static inline InstanceOf<InstallRewardPanel> Instance;

    tk::Text* install_moneyTxt = nullptr;
    tk::Text* install_CoinTxt = nullptr;
    tk::Text* install_AllTxt = nullptr;

    void ShowRewardPanel(int showCount, int clickCount, int adPrice, int installReward, int amount);
    void OkBtn();
    void DoubleBtn();

protected:
    void Awake() override;

private:
    // Raised by each showing and each OK, so an open animation that ends after OK leaves
    // the backdrop hidden.
    std::uint64_t showing_ = 0;
};

tk::Node& BuildInstallRewardPanel(tk::Node& parent);

}  // namespace gp
