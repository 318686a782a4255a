#include "redpacket/RedPacketFeature.h"

#include "platform/core/ResourceStore.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"

namespace gp {

namespace {
void RegisterRedPacketTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/GiveHBDoubleView", BuildGiveHBDoubleView);
    resources.RegisterTemplate("Panel/GiveHBPanel", BuildGiveHBPanel);
}
}  // namespace

Feature RedPacketFeature() { return {.name = "redpacket", .registerTemplates = RegisterRedPacketTemplates}; }

}  // namespace gp
