// The doubling red-packet view (object "GiveHBDoubleView", loader panel 6): pays a drawn
// amount at once and offers it a second time for a rewarded video.
//
// GiveHB() draws by the balance tiers, pays into T.playerYuE (stored at once) and arms the
// second payment. The double button asks the host for the view's video by object name
// (ViewVideoGate: "showVideo" with "GiveHBDoubleView", 3 s guard, floating tip when pressed
// again too soon); the host answers VideoCallback to this object. A "suss" pays the same
// amount again once per showing: the first one disarms, so a duplicate or late answer pays
// nothing. Other answers keep the view open and the first payment. The close button fades in
// after a 3-2-1 countdown each time the view becomes visible.
// Made once by the openers (redpacket/RedPacketOpeners.h); its first showing draws and pays.
#pragma once

#include <string>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "redpacket/PayingRedPacket.h"

namespace gp {

// The flow that opened the doubling view last (1 level pass, 2 daily withdrawal task payoff,
// 3 sign-in, 4 bubble red packet), which names the doubling video's event, and whether a
// bubble opened it and it has not closed since (bonus "4", and a refused video keeps the
// board). Set by the opener before the view may exist; the driver's record names them
// doubleviewType and isQPHB.
struct DoublingFlow {
    int type = 0;
    bool bubble = false;
};

// The card with the doubling option (redpacket/PayingRedPacket.h).
class GiveHBDoubleView : public PayingRedPacket {
public:
    static inline InstanceOf<GiveHBDoubleView> Instance;
    static inline PerGame<DoublingFlow> flow{{}};

    // The amount the video pays again.
    float doubleHb = 0;
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void OpenPanel();
    // Draws, pays and shows an amount.
    void GiveHB();
    void VideoCallback(const std::string& status);
    void ClosePanel();
    // The double button and the close button.
    void DoubleBtn();
    void CloseBtn();

    // Whether a watched video would pay the second amount now.
    bool SecondPaymentArmed() const { return armed_; }

protected:
    void Awake() override;
    void Showing(bool first) override;
    void Update(float dt) override;

private:
    void PaySecond();
    void TipOpen();

    bool armed_ = false;
};

tk::Node& BuildGiveHBDoubleView(tk::Node& parent);

// The paid-video event of a doubling flow, or "" for a type that sends none.
std::string DoubleVideoEvent(int doubleviewType, int reportlevel);

}  // namespace gp
