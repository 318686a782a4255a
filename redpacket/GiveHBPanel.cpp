// Interface only until the panel itself lands: the openers can already call it.
#include "redpacket/GiveHBPanel.h"

#include "app/UiBuild.h"

namespace gp {

void GiveHBPanel::Awake() { Instance = GetHandle<GiveHBPanel>(); }
void GiveHBPanel::OpenPanel() { GetNode().SetActive(true); }
void GiveHBPanel::LingQu() {}

tk::Node& BuildGiveHBPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "GiveHBPanel", {0, 0});
    root.AddComponent<GiveHBPanel>();
    return root;
}

}  // namespace gp
