// The plain red-packet panel (object "GiveHBPanel", loader panel 13): shows a drawn amount
// each time it is shown and pays it on either of its buttons.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class GiveHBPanel : public tk::Component {
public:
    static inline InstanceOf<GiveHBPanel> Instance;

    void OpenPanel();
    // Pays the drawn amount.
    void LingQu();

protected:
    void Awake() override;
};

tk::Node& BuildGiveHBPanel(tk::Node& parent);

}  // namespace gp
