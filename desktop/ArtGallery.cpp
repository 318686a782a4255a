// A sheet of every sprite of the art book, for looking at the art (glintpop --art-gallery FILE).
#include "desktop/ArtGallery.h"

#include <algorithm>

#include "app/UiBuild.h"
#include "desktop/ArtBook.h"
#include "toolkit/Components.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace desktop {

namespace {
tk::Node& AddImage(tk::Node& parent, const std::string& name, const std::string& sprite, tk::Vec2 pos, tk::Vec2 size) {
    return gp::ui::Image(parent, name, sprite, pos, size).GetNode();
}

void AddText(tk::Node& parent, const std::string& name, const std::string& text, tk::Vec2 pos, tk::Vec2 size,
             int fontSize, tk::Color color) {
    gp::ui::Label(parent, name, text, pos, fontSize, color, size);
}
}  // namespace

void BuildArtGallery(tk::Scene& scene) {
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {tk::kCanvasScale, tk::kCanvasScale, 1};
    AddImage(canvas, "bg", "ui/bg", {0, 0}, {1080, 1920}).GetComponent<tk::Image>()->color = tk::Color::Rgb(120, 120, 140);
    auto names = desktop::ArtBook::Names();
    int i = 0;
    for (auto& name : names) {
        if (name == "ui/bg") continue;
        int col = i % 4, row = i / 4;
        ++i;
        tk::Vec2 at{-405.0f + 270 * col, 840.0f - 200 * row};
        bool wide = name.find("banner") != std::string::npos || name.find("button") != std::string::npos ||
                    name.find("bar") != std::string::npos || name == "ui/toast" || name == "ui/great" ||
                    name == "ui/amazing" || name == "ui/unbelievable" || name == "ui/excellent";
        tk::Vec2 size = wide ? tk::Vec2{250, 80} : tk::Vec2{130, 130};
        if (name.starts_with("ui/bar")) size.y = 40;
        if (name == "ui/panel" || name == "ui/panel_dark") size = {160, 150};
        AddImage(canvas, name, name, {at.x, at.y + 20}, size);
        AddText(canvas, "label", name, {at.x, at.y - 78}, {260, 30}, 24, tk::Color::Rgb(255, 255, 220));
    }
}

}  // namespace desktop
