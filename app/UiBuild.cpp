/*
 * Builds the nodes of view templates in layers: Empty places a node, Image and Label add one
 * component to it, and Button and Dimmer start from Image. Each function returns what it made, or
 * the text it was given, so calls can be nested and the caller can set further fields on the
 * result.
 */
#include "app/UiBuild.h"

#include "toolkit/Design.h"

namespace gp::ui {

tk::Node& Empty(tk::Node& parent, std::string name, tk::Vec2 pos, tk::Vec2 size) {
    tk::Node& node = parent.AddChild(std::move(name));
    node.SetAnchoredPosition(pos);
    node.size = size;
    return node;
}

tk::Image& Image(tk::Node& parent, std::string name, std::string sprite, tk::Vec2 pos, tk::Vec2 size, tk::Color color) {
    tk::Node& node = Empty(parent, std::move(name), pos, size);
    auto& image = node.AddComponent<tk::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Plain pictures let presses through; Button and Dimmer switch this on again.
    image.raycastTarget = false;
    return image;
}

tk::Text& Label(tk::Node& parent, std::string name, std::string text, tk::Vec2 pos, int fontSize, tk::Color color,
                tk::Vec2 size) {
    tk::Node& node = Empty(parent, std::move(name), pos, size);
    auto& label = node.AddComponent<tk::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

tk::Button& Button(tk::Node& parent, std::string name, std::string sprite, tk::Vec2 pos, tk::Vec2 size,
                   std::string label, int fontSize) {
    tk::Image& image = Image(parent, std::move(name), std::move(sprite), pos, size);
    image.raycastTarget = true;
    tk::Node& node = image.GetNode();
    // Without a label no text node is made, as for the switches and the close button of the
    // settings.
    if (!label.empty()) {
        Outlined(Label(node, "Text", std::move(label), {0, 4}, fontSize, tk::Color::White(), size),
                 tk::Color::Rgb(120, 40, 0, 200), 2);
    }
    // Button and image share one node, which is how StarSettingView::OnOrOff finds the picture to
    // swap.
    return node.AddComponent<tk::Button>();
}

tk::Image& Dimmer(tk::Node& parent, float alpha) {
    tk::Image& image = Image(parent, "dimmer", "", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight},
                             tk::Color{0, 0, 0, alpha});
    image.raycastTarget = true;
    return image;
}

tk::Text& Outlined(tk::Text& text, tk::Color outline, float width) {
    text.hasOutline = true;
    text.outlineColor = outline;
    text.outlineWidth = width;
    return text;
}

}  // namespace gp::ui
