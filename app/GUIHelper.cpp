/*
 * Sets sprites by path and spawns effects that EffectDestroy removes after their particle
 * duration.
 */
#include "app/GUIHelper.h"

#include "app/EffectDestroy.h"
#include "toolkit/Node.h"

namespace gp {

void GUIHelper::ChangeUIImage(tk::Image& image, const std::string& path, const std::string& name) {
    std::string sprite = path + name;
    if (!sprite.empty()) image.sprite = std::move(sprite);
}

tk::Node& GUIHelper::PlayEffect(const tk::Template& obj, tk::Node& root, tk::Vec3 pos, tk::Vec3 offset) {
    tk::Node& copy = root.GetScene().Instantiate(obj, root);
    copy.SetActive(true);
    copy.SetWorldPosition(pos);
    // The offset must follow SetWorldPosition, which would otherwise overwrite it; it is added in
    // the parent's local space, not in world units.
    copy.localPosition = copy.localPosition + offset;
    auto* particles = copy.GetComponentInChildren<tk::ParticleSystem>();
    copy.AddComponent<EffectDestroy>().SetDelayTime(particles ? particles->duration : 0.0f);
    return copy;
}

}  // namespace gp
