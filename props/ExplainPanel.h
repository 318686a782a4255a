// The rules panel: how stars are cleared, scored and how a level is passed. Made once by the
// game view's panel loader ("ExplainPanel"), then shown with OpenPanel() and hidden by its
// close button.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class ExplainPanel : public tk::Component {
public:
    static inline InstanceOf<ExplainPanel> Instance;

    tk::Button* closeBtn = nullptr;

    void OpenPanel();
    void ClosePanel();

protected:
    void Awake() override;
    void OnEnable() override;
};

tk::Node& BuildExplainPanel(tk::Node& parent);

}  // namespace gp
