// The prize panel's two progress bars and its winner ticker.
//
// Prize_HbProgress (cash, yuan) and Prize_PhoneProgress (phone fragments) count toward
// `target` (100). A draw's gain is stored when the draw is decided (Store, inside the
// panel's batch with the draw count) and shown when the run ends (AddValues), so a kill
// during the run loses nothing. Stored under the bar object's name + "Money" / "phone" and
// + "Img_Progress"; a stored value that is not a finite number of 0 or more reads as 0.
// They pay nothing: the cash bar's button only says the requirement is not met, the phone
// bar's opens the address form once 100 fragments are in.
//
// PrizeBanner: two winner lines that swap every 5 s (each moves 70 up over 2 s; the one that
// leaves jumps below with a new text and fades in again).
#pragma once

#include <cstdint>

#include <string>

#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

// The bars' stored figures, under the bar object's name + the suffix.
inline constexpr plat::NamedPrefKey<float> kBarMoneyKey{"Money"};
inline constexpr plat::NamedPrefKey<float> kBarPhoneKey{"phone"};
inline constexpr plat::NamedPrefKey<float> kBarFillKey{"Img_Progress"};

class Prize_HbProgress : public tk::Component {
public:
    float target = 100;
    tk::Text* text_Progress = nullptr;
    tk::Image* img_Progress = nullptr;
    float money = 0;
    float increaseValue = 0.01f;
    tk::Node* moneyUI = nullptr;
    tk::Node* addHongbao = nullptr;
    tk::Text* moneyText = nullptr;
    float fill = 0;

    void Store(int value);
    void AddValues(int value);
    void OnTiXianClick();
    void HongBaoCountTween();
    void ShowProgress();

protected:
    void Awake() override;
};

class Prize_PhoneProgress : public tk::Component {
public:
    float target = 100;
    tk::Text* text_Progress = nullptr;
    tk::Image* img_Progress = nullptr;
    float phone = 0;
    float increaseValue = 0.01f;
    tk::Node* phoneUI = nullptr;
    tk::Node* addPhone = nullptr;
    tk::Text* phoneText = nullptr;
    int index = 0;
    float fill = 0;

    void Store(int value);
    void AddValues(int value);
    void OnAddressClick();
    void HongBaoCountTween();
    void ShowProgress();

protected:
    void Awake() override;
};

class PrizeBanner : public tk::Component {
public:
    static constexpr float kSwapSeconds = 5;
    static constexpr float kMoveSeconds = 2;
    static constexpr float kLineHeight = 70;

    tk::Text* contentText = nullptr;
    tk::Text* contentText_2 = nullptr;
    float target_1 = kLineHeight;
    float target_2 = 0;

    static std::string RandomID();

protected:
    void OnEnable() override;

private:
    tk::Sequence Swap();
    void MoveLine(tk::Text& line, float& target);

    std::uint64_t showing_ = 0;
};

}  // namespace gp
