// The plain red-packet panel (object "GiveHBPanel", loader panel 13): shows a drawn amount
// and pays it on either of its buttons.
//
// Each showing shows the amount owed (drawn when none is; nothing is paid yet) and runs the
// 3-2-1 countdown before the close button fades in. LingQu() pays that amount once per showing,
// stored at once, and reports it by its source, which it clears: the one stored with the
// owed amount, else the first flow set in `flows`: the rain ("6"), the timed red packet
// ("7"), a milestone ("8"); with none nothing is reported. Hiding the panel by other means pays
// nothing.
//
// The drawn, unpaid amount is owed to the player: stored ("OwedHB", "OwedHBSource") in the
// same batch as the claim that spent it (OweGiveHB) or, for an opener that spent none, as it
// is drawn; the payment clears it in the balance's batch. A game that ends while it is owed
// shows the same amount again at the next start (ResumeOwedGiveHB), paid once.
#pragma once

#include <string>
#include <string_view>

#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "redpacket/PayingRedPacket.h"

namespace gp {

inline constexpr plat::PrefKey<float> kOwedHB{"OwedHB"};
inline constexpr plat::PrefKey<std::string> kOwedHBSource{"OwedHBSource"};

// The flows waiting for a plain panel's payment to report them, set by the openers
// (OpenGiveHBPanel) and the rain while it shows, before the panel may exist; a payment
// clears its own. The driver's record names them isOpenRedRainHB, isOpenOnlineHB,
// isOpenTargetHB, and the kind of the last timed (1) or milestone (2) opener givehbType.
struct PlainPacketFlows {
    bool rain = false;
    bool timed = false;
    bool milestone = false;
    int type = 0;

    // The flag of a bonus source ("6" rain, "7" timed, "8" milestone); null for any other.
    bool* Of(std::string_view source);
};

// The card without the doubling option (redpacket/PayingRedPacket.h).
class GiveHBPanel : public PayingRedPacket {
public:
    static inline InstanceOf<GiveHBPanel> Instance;
    static inline PerGame<PlainPacketFlows> flows{{}};

    void OpenPanel();
    // Pays the drawn amount.
    void LingQu();
    // Shows the amount owed (or draws one when nothing is owed).
    void GiveHB();
    // The amount shown was paid by OweGiveHB: the buttons pay it no more.
    void ForgetUnpaid() { unpaid_ = false; }

protected:
    void Awake() override;
    void Showing(bool first) override;

private:
    void Claim();

    bool unpaid_ = false;
    std::string source_;
};

tk::Node& BuildGiveHBPanel(tk::Node& parent);

}  // namespace gp
