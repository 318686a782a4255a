// Small builders for view templates: a node with an image, a text, or a button, placed in
// design units under a parent. They keep template code to one line per element.
#pragma once

#include <functional>
#include <string>

#include "toolkit/Components.h"
#include "toolkit/Node.h"

namespace gp::ui {

tk::Node& Empty(tk::Node& parent, std::string name, tk::Vec2 pos, tk::Vec2 size = {100, 100});
tk::Image& Image(tk::Node& parent, std::string name, std::string sprite, tk::Vec2 pos, tk::Vec2 size,
                 tk::Color color = tk::Color::White());
tk::Text& Label(tk::Node& parent, std::string name, std::string text, tk::Vec2 pos, int fontSize,
                tk::Color color = tk::Color::White(), tk::Vec2 size = {600, 80});
// An image that takes presses, with an optional label in its middle.
tk::Button& Button(tk::Node& parent, std::string name, std::string sprite, tk::Vec2 pos, tk::Vec2 size,
                   std::string label = {}, int fontSize = 44);
// A full-screen dark layer that takes every press below a panel.
tk::Image& Dimmer(tk::Node& parent, float alpha = 0.6f);
// Outline a text in a colour.
tk::Text& Outlined(tk::Text& text, tk::Color outline, float width = 3);

}  // namespace gp::ui
