// Small view helpers: a picture by resource path, and the spawner of one-off effects.
#pragma once

#include <string>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

struct GUIHelper {
    // The sprite `path` + `name` becomes the image's picture; an empty path and name leave it as it is.
    static void ChangeUIImage(tk::Image& image, const std::string& path, const std::string& name);
    // A copy of `obj` under `root`, active, at the world position `pos` and then moved by
    // `offset` locally; it removes itself when its particle system has played (at once
    // without one).
    static tk::Node& PlayEffect(const tk::Template& obj, tk::Node& root, tk::Vec3 pos, tk::Vec3 offset);
};

}  // namespace gp
