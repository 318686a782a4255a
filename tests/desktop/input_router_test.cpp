/*
 * Feeds pointer, typing, Enter and Back events straight to desktop::InputRouter, with no window
 * involved, and checks what reaches the controls. The tests place buttons and fields in the
 * fixture's scene, and the router works on that same scene. Presses and finished edits go into one
 * shared log, so a single comparison checks both what happened and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/InputRouter.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

struct InputRouterTest : ::testing::Test {
    tk::Scene scene;
    // Built from scene, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse.
    desktop::InputRouter router{scene};
    std::vector<std::string> log;

    tk::Node& Control(const std::string& name, tk::Vec2 at) {
        auto& node = scene.Root().AddChild(name);
        node.SetAnchoredPosition(at);
        node.size = {100, 100};
        node.AddComponent<tk::Image>();
        return node;
    }
    tk::Button& Button(const std::string& name, tk::Vec2 at) {
        auto& button = Control(name, at).AddComponent<tk::Button>();
        // The listener keeps its own copy of name, since the caller's string may be gone by the
        // time of a press.
        button.AddListener([this, name] { log.push_back("press " + name); });
        return button;
    }
    tk::InputField& Field(const std::string& name, tk::Vec2 at) {
        auto& field = Control(name, at).AddComponent<tk::InputField>();
        field.AddEndEditListener([this, name](const std::string& text) { log.push_back("end " + name + " " + text); });
        return field;
    }
    void Click(tk::Vec2 at) {
        router.PointerDown(at);
        router.PointerUp(at);
    }
};

TEST_F(InputRouterTest, PressLandsOnReleaseOverTheSameControlOnly) {
    Button("a", {0, 0});
    Button("b", {300, 0});
    Click({10, 10});
    router.PointerDown({0, 0});
    router.PointerUp({300, 0});  // slid off onto another button: cancelled
    router.PointerDown({0, 0});
    router.PointerUp({0, 500});  // released over nothing
    EXPECT_EQ(log, (std::vector<std::string>{"press a"}));
}

TEST_F(InputRouterTest, ControlDestroyedBetweenDownAndUpIsNotPressed) {
    auto& a = Button("a", {0, 0});
    router.PointerDown({0, 0});
    a.GetNode().Destroy();
    scene.Frame(0.016);
    Button("a2", {0, 0});  // a new button in the same place
    // The press belongs to the control that took the pointer down, not to the spot, so neither
    // "press a" nor "press a2" may be logged.
    router.PointerUp({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputRouterTest, EditingTypesDeletesWholeCharactersAndEndsOnEnterEscapeOrAPressElsewhere) {
    auto& phone = Field("phone", {0, 0});
    phone.characterLimit = 4;
    Button("ok", {300, 0});
    std::vector<bool> textInput;
    router.SetEditingListener([&](bool on) { textInput.push_back(on); });
    int backs = 0;
    router.SetBackHandler([&] { ++backs; });

    router.TypeText("x");  // nobody is editing
    Click({0, 0});
    router.TypeText("13");
    // Four characters in all but eight bytes in UTF-8: a limit counted in bytes would stop short
    // of this text.
    router.TypeText("号码");  // cut at the limit, by characters
    EXPECT_EQ(phone.text, "13号码");
    router.Backspace();
    EXPECT_EQ(phone.text, "13号");
    router.Enter();
    Click({0, 0});
    router.Back();  // ends the editing, not the screen
    Click({0, 0});
    Click({300, 0});  // the press elsewhere both ends editing and presses
    router.Back();
    EXPECT_EQ(log, (std::vector<std::string>{"end phone 13号", "end phone 13号", "end phone 13号", "press ok"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(backs, 1);
}

TEST_F(InputRouterTest, FieldDestroyedWhileEditingStillSwitchesTextInputOff) {
    auto& field = Field("name", {0, 0});
    std::vector<bool> textInput;
    router.SetEditingListener([&](bool on) { textInput.push_back(on); });
    Click({0, 0});
    field.GetNode().Destroy();
    // No frame has run since Destroy, so the router itself has to notice that the field is gone.
    // The listener hears false just once, and no "end" is logged.
    router.TypeText("ignored");
    router.Enter();
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
