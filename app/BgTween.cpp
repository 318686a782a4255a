#include "app/BgTween.h"

#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr float kHiddenSeconds = 1;
}  // namespace

void BgTween::Start() {
    tk::Node& node = GetNode();
    auto& tweens = GetScene().Tweens();
    tweens.RotateZBy(node, -360, speed).SetEase(tk::Ease::Linear).SetLoops(-1, tk::LoopType::Restart);
    if (iswait) {
        node.SetActive(false);
        // A timer of its own: hiding the object stops the object's sequences.
        tweens.Delay(kHiddenSeconds).OnComplete([handle = node.GetHandle()] {
            if (tk::Node* n = handle.Get()) n->SetActive(true);
        });
    }
}

}  // namespace gp
