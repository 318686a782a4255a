// The doubling red-packet view (object "GiveHBDoubleView", loader panel 6): pays a drawn
// amount at once and offers it a second time for a rewarded video.
#pragma once

#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class GiveHBDoubleView : public tk::Component {
public:
    static inline InstanceOf<GiveHBDoubleView> Instance;

    void OpenPanel();
    // Draws, pays and shows an amount.
    void GiveHB();
    void VideoCallback(const std::string& status);
    void ClosePanel();

protected:
    void Awake() override;
};

tk::Node& BuildGiveHBDoubleView(tk::Node& parent);

}  // namespace gp
