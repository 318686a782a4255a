/*
 * Places the entry buttons in two evenly spaced rows and builds each one with its label. AddEntry
 * takes position and icon size from the slot alone, so the order of EntrySlot's values fixes the
 * layout.
 */
#include "app/EntryDock.h"

#include "app/UiBuild.h"

namespace gp {

namespace {
constexpr float kTopY = 545;
constexpr float kTopFirstX = -330;
constexpr float kTopStep = 110;
constexpr float kBottomY = 908;
constexpr float kBottomFirstX = -455;
constexpr float kBottomStep = 130;

// Relies on every Top value being declared before the Bottom ones.
bool IsTop(EntrySlot slot) { return slot <= EntrySlot::Top6; }
}  // namespace

tk::Vec2 EntryPosition(EntrySlot slot) {
    const int index = static_cast<int>(slot);
    if (IsTop(slot)) return {kTopFirstX + kTopStep * static_cast<float>(index), kTopY};
    // Counts from the row's first slot: Bottom2 gives i = 2, so x = -455 + 130 * 2 = -195.
    const int i = index - static_cast<int>(EntrySlot::Bottom0);
    return {kBottomFirstX + kBottomStep * static_cast<float>(i), -kBottomY};
}

tk::Vec2 EntryIconSize(EntrySlot slot) { return IsTop(slot) ? tk::Vec2{88, 88} : tk::Vec2{78, 78}; }

tk::Button& AddEntry(tk::Node& gameView, EntrySlot slot, std::string name, std::string sprite, std::string label) {
    const tk::Vec2 size = EntryIconSize(slot);
    tk::Button& button = ui::Button(gameView, std::move(name), std::move(sprite), EntryPosition(slot), size);
    // The label's centre sits 4 units above the icon's lower edge: -40 for an 88-unit icon, -35
    // for a 78-unit one.
    const float labelY = -size.y / 2 + 4;
    tk::Text& text = ui::Label(button.GetNode(), "Text", std::move(label), {0, labelY}, IsTop(slot) ? 23 : 24,
                               tk::Color::Rgb(255, 240, 190), {130, 34});
    ui::Outlined(text, tk::Color::Rgb(150, 30, 40), 2);
    return button;
}

}  // namespace gp
