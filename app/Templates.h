// Registers every view and panel template with the resource store, and builds the scene's
// root objects.
#pragma once

namespace plat {
class ResourceStore;
}
namespace tk {
class Node;
}

namespace gp {

void RegisterTemplates(plat::ResourceStore& resources);
// The root objects outside the canvas: GameRoot, the effect pool and the host receivers.
tk::Node& BuildSceneObjects(tk::Node& root);

}  // namespace gp
