// A sheet of every sprite of the art book on one canvas.
#pragma once

namespace tk {
class Scene;
}

namespace desktop {

void BuildArtGallery(tk::Scene& scene);

}  // namespace desktop
