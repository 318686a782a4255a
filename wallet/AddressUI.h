// The address form for physical prizes (object "AddressUI", template "Panel/AddressUI"):
// receiver, phone and address, kept under "peopleInput", "phoneInput" and "addressInput".
// The prize panel opens it. What the player types is personal: it is stored, never logged.
#pragma once

#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"

namespace gp {

inline constexpr plat::PrefKey<std::string> kPeopleInput{"peopleInput"};
inline constexpr plat::PrefKey<std::string> kPhoneInput{"phoneInput"};
inline constexpr plat::PrefKey<std::string> kAddressInput{"addressInput"};

class AddressUI : public tk::Component {
public:
    tk::InputField* peopleInput = nullptr;
    tk::InputField* phoneInput = nullptr;
    tk::InputField* addressInput = nullptr;
    tk::Button* saveBtn = nullptr;
    tk::Button* closeBtn = nullptr;

    // Stores the three texts together, tells the player, and hides the form.
    void OnSaveClick();

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
};

tk::Node& BuildAddressUI(tk::Node& parent);

}  // namespace gp
