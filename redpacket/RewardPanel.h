// The result of an ordinary rewarded video (object "RewardPanel"): the coins of the ad's
// impression and of clicks on it, each also as yuan, and the host's balance. Filled by the
// coin answer's route (kShowRewardPanel, app/HostRoutes.h); it shows itself only while
// no activity waits for the answer (modularType 0; the turntable shows it when its wheel
// stops). The double button asks for another video: the next coin answer adds to this one
// (isDouble). OK closes it; it sets up the board only when the level was passed and no board
// has been set up since, so an ordinary video reward never throws away the board in play.
// Made beside the game view on the first result (RewardPanels.h) and then shown and hidden.
#pragma once

#include <cstdint>

#include "app/Instance.h"
#include "redpacket/RedPacketParts.h"
#include "toolkit/Components.h"

namespace gp {

class RewardPanel : public tk::Component, public CoinResultRows {
public:
    static inline InstanceOf<RewardPanel> Instance;

    bool isNewPlayer = false;

    void ShowRewardPanel(int showCount, int clickCount, float totalAmount, int adPrice, int amount);
    // Shows it with the result it holds.
    void Show();
    void OkBtn();
    void DoubleBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Present();
    // Raised by each showing and each OK, so an open animation that ends after OK leaves
    // the backdrop hidden.
    std::uint64_t showing_ = 0;
    // The board the result arrived on, and whether that level had been passed then.
    std::uint64_t boardAtResult_ = 0;
    bool passedAtResult_ = false;
};

tk::Node& BuildRewardPanel(tk::Node& parent);

}  // namespace gp
