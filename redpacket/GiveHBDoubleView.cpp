// Interface only until the view itself lands: the openers can already call it.
#include "redpacket/GiveHBDoubleView.h"

#include "app/UiBuild.h"

namespace gp {

void GiveHBDoubleView::Awake() { Instance = GetHandle<GiveHBDoubleView>(); }
void GiveHBDoubleView::OpenPanel() { GetNode().SetActive(true); }
void GiveHBDoubleView::GiveHB() {}
void GiveHBDoubleView::VideoCallback(const std::string&) {}
void GiveHBDoubleView::ClosePanel() { GetNode().SetActive(false); }

tk::Node& BuildGiveHBDoubleView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "GiveHBDoubleView", {0, 0});
    root.AddComponent<GiveHBDoubleView>();
    return root;
}

}  // namespace gp
