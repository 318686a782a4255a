// The plain red-packet panel (object "GiveHBPanel", loader panel 13): shows a drawn amount
// and pays it on either of its buttons.
//
// Each showing shows the amount owed (drawn when none is; nothing is paid yet) and runs the
// 3-2-1 countdown before the close button shows. LingQu() pays that amount once per showing,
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

#include <array>
#include <string>

#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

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
};

class GiveHBPanel : public tk::Component {
public:
    static inline InstanceOf<GiveHBPanel> Instance;
    static inline PerGame<PlainPacketFlows> flows{{}};

    tk::Text* getReward = nullptr;
    tk::Text* yuE = nullptr;
    tk::Text* double_txt = nullptr;
    tk::Image* DJS = nullptr;
    tk::Text* DJSText = nullptr;
    tk::Button* doubleBtn = nullptr;
    tk::Button* closeBtn = nullptr;
    tk::Image* tip = nullptr;
    tk::Image* bg = nullptr;
    float doubleHb = 0;
    tk::Vec3 originPos{};
    tk::Vec3 mainPos{};
    tk::Node* main = nullptr;
    int callback = 0;
    tk::Template ADtip;
    std::array<std::string, 3> DJSImg{"ui/badge", "ui/badge", "ui/badge"};
    float range = 0;
    float startValue = 0;
    float endValue = 0;

    void OpenPanel();
    // Pays the drawn amount.
    void LingQu();
    // Shows the amount owed (or draws one when nothing is owed).
    void GiveHB();
    // The amount shown was paid by OweGiveHB: the buttons pay it no more.
    void ForgetUnpaid() { unpaid_ = false; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Claim();

    bool shown_ = false;
    bool unpaid_ = false;
    std::string source_;
    tk::SequenceId countdown_ = 0;
};

tk::Node& BuildGiveHBPanel(tk::Node& parent);

}  // namespace gp
