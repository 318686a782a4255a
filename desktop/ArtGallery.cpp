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
// Returns the node that holds the image, so the caller can fetch its tk::Image and tint it.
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
    // The backdrop already shows this sprite, so it gets no cell.
    std::erase(names, std::string("ui/bg"));
    // Four columns of 270 × 200 cells while they fit on the sheet; more, smaller ones after.
    const int count = static_cast<int>(names.size());
    // Cells keep their proportions as columns are added. 37 names would stand 10 × 200 = 2000
    // units high in 4 columns, so they go to 5 columns: 8 rows of 160, 1280 high.
    int columns = 4;
    // Rounds up, so a partly filled last row counts as a row.
    auto rowsFor = [count](int c) { return (count + c - 1) / c; };
    while (rowsFor(columns) * 200.0f * 4 / static_cast<float>(columns) > 1880) ++columns;
    // Cell scale against the four-column layout: 1 at 4 columns, 0.8 at 5. The row of cells stays
    // 1080 wide.
    const float k = 4.0f / static_cast<float>(columns);
    int i = 0;
    for (auto& name : names) {
        int col = i % columns, row = i / columns;
        ++i;
        // Centre of the cell, with the origin mid-canvas and y pointing up; at k = 1 the first one
        // is (-405, 840).
        tk::Vec2 at{-540 + 270 * k * (static_cast<float>(col) + 0.5f), 940 - 200 * k * (static_cast<float>(row) + 0.5f)};
        bool wide = name.find("banner") != std::string::npos || name.find("button") != std::string::npos ||
                    name.find("bar") != std::string::npos || name == "ui/toast" || name == "ui/great" ||
                    name == "ui/amazing" || name == "ui/unbelievable" || name == "ui/excellent";
        tk::Vec2 size = wide ? tk::Vec2{250, 80} : tk::Vec2{130, 130};
        // The order matters: a ui/bar name is already wide from the test above and here loses
        // height, to 250 × 40.
        if (name.starts_with("ui/bar")) size.y = 40;
        if (name == "ui/panel" || name == "ui/panel_dark") size = {160, 150};
        AddImage(canvas, name, name, {at.x, at.y + 20 * k}, {size.x * k, size.y * k});
        // From 10 columns on, 24 * k drops below 10, and the font size stops there.
        AddText(canvas, "label", name, {at.x, at.y - 78 * k}, {260 * k, 30 * k}, std::max(10, static_cast<int>(24 * k)),
                tk::Color::Rgb(255, 255, 220));
    }
}

}  // namespace desktop
