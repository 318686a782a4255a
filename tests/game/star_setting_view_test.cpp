// The settings panel: the three toggles, their stored texts and sounds, the document links.
#include <gtest/gtest.h>

#include "app/DocumentPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/StarSettingView.h"
#include "platform/core/Browser.h"
#include "platform/core/SilentSoundPlayer.h"

namespace gp {
namespace {

using testing::GameFixture;

// Drives the settings panel by pressing its buttons, then checks four effects: the flags on T, the
// texts in the preferences, the toggle sprites and the recorded sounds and browser addresses. Each
// test owns a fresh SettingsFixture and calls StartUp before it touches the panel. Stored
// preferences and options have to be in place before StartUp, since the game starts with them. The
// sound record is shared by everything the game plays, so tests that compare it exactly empty it
// just before the press they examine.
constexpr const char* kClick = "Resources://Music/button";

struct SettingsFixture : GameFixture {
    // Needs StartUp first, and isnowGuoGuan must be unset: with it set OpenSetting creates no
    // panel, and the dereference below would have nothing behind it.
    StarSettingView& Open() {
        View().OpenSetting();
        Frames(1);
        return *StarSettingView::Instance.Get();
    }
    // Taking the record also empties it, so two checks on the same press must share one returned
    // vector.
    std::vector<std::string> Sounds() { return Sound().TakeRecord(); }
    static const std::string& Sprite(tk::Button* btn) { return btn->GetNode().GetComponent<tk::Image>()->sprite; }
};

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(StarSettingView, SoundsToggleClicksOnlyWhenTurningTheSoundsOff) {
    SettingsFixture f;
    f.StartUp();
    auto& panel = f.Open();
    f.Sounds();

    panel.soundsbtn->Press();
    EXPECT_FALSE(T.soundsOn);
    EXPECT_EQ(f.Prefs().GetText("soundsOn", ""), "False");
    EXPECT_EQ(SettingsFixture::Sprite(panel.soundsbtn), "ui/toggle_off");
    EXPECT_EQ(f.Sounds(), std::vector<std::string>{kClick});

    // The click follows the state before the press: sounds were on for the first press, which
    // clicks, and are off for this one, which stays silent.
    panel.soundsbtn->Press();
    EXPECT_TRUE(T.soundsOn);
    EXPECT_EQ(f.Prefs().GetText("soundsOn", ""), "True");
    EXPECT_EQ(SettingsFixture::Sprite(panel.soundsbtn), "ui/toggle_on");
    EXPECT_TRUE(f.Sounds().empty());
}

TEST(StarSettingView, MusicAndVibrationTogglesStoreTheirStateAndDriveTheMusic) {
    SettingsFixture f;
    f.StartUp();
    auto& panel = f.Open();
    f.Sounds();

    panel.musicbtn->Press();
    EXPECT_FALSE(T.musicOn);
    EXPECT_EQ(f.Prefs().GetText("musicOn", ""), "False");
    auto off = f.Sounds();
    EXPECT_TRUE(Has(off, kClick));
    EXPECT_TRUE(Has(off, "music:stop"));

    panel.musicbtn->Press();
    EXPECT_EQ(f.Prefs().GetText("musicOn", ""), "True");
    EXPECT_TRUE(Has(f.Sounds(), "music:start:Resources://Music/bg"));
    EXPECT_FLOAT_EQ(f.Sound().MusicVolume(), 0.3f);

    panel.shockbtn->Press();
    EXPECT_FALSE(T.shockOn);
    EXPECT_EQ(f.Prefs().GetText("shockOn", ""), "False");
    EXPECT_EQ(SettingsFixture::Sprite(panel.shockbtn), "ui/toggle_off");
    // Exact equality works because the check of the music start above already emptied the record.
    EXPECT_EQ(f.Sounds(), std::vector<std::string>{kClick});
}

TEST(StarSettingView, StoredSettingsShowAsTheTogglePictures) {
    SettingsFixture f;
    // soundsOn is left unset on purpose: without a stored text the toggle is expected to show as
    // on.
    f.Prefs().SetText("musicOn", "False");
    f.Prefs().SetText("shockOn", "False");
    f.StartUp();
    auto& panel = f.Open();
    EXPECT_EQ(SettingsFixture::Sprite(panel.musicbtn), "ui/toggle_off");
    EXPECT_EQ(SettingsFixture::Sprite(panel.soundsbtn), "ui/toggle_on");
    EXPECT_EQ(SettingsFixture::Sprite(panel.shockbtn), "ui/toggle_off");
}

TEST(StarSettingView, DocumentLinksOpenTheConfiguredAddresses) {
    SettingsFixture f;
    GameOptions options;
    options.privacyPolicyUrl = "https://example.test/p";
    options.userAgreementUrl = "https://example.test/a";
    f.StartUp(options);
    auto& panel = f.Open();
    panel.ysbtn->Press();
    panel.yhbtn->Press();
    // The cast to a reference throws std::bad_cast if the fixture holds another kind of browser,
    // which fails the test.
    auto& browser = dynamic_cast<plat::RecordingBrowser&>(*f.services.browser);
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://example.test/p", "https://example.test/a"}));
}

TEST(StarSettingView, TheShippedDocumentsShowInTheGame) {
    SettingsFixture f;
    // With no addresses configured, the same two links show the texts inside the game and the
    // browser record stays empty.
    f.StartUp();
    auto& panel = f.Open();
    struct Case {
        tk::Button* link;
        const char* title;
    };
    for (const Case& c : {Case{panel.ysbtn, "隐私政策"}, Case{panel.yhbtn, "用户协议"}}) {
        c.link->Press();
        auto* document = DocumentPanel::Instance.Get();
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->GetNode().ActiveSelf());
        EXPECT_EQ(document->title->text, c.title);
        // size() counts bytes, and a common Chinese character takes three in UTF-8, so 34 of them
        // already pass.
        EXPECT_GT(document->body->text.size(), 100u);
        EXPECT_TRUE(document->body->wrap);
        ASSERT_TRUE(document->closeBtn->Press());
        EXPECT_FALSE(document->GetNode().ActiveSelf());
    }
    EXPECT_TRUE(dynamic_cast<plat::RecordingBrowser&>(*f.services.browser).Opened().empty());
}

TEST(StarSettingView, CloseHidesAfterTheAnimationAndTheSamePanelOpensAgain) {
    SettingsFixture f;
    f.StartUp();
    auto& panel = f.Open();
    EXPECT_TRUE(StarSettingView::Showing());
    f.Wait(0.5);
    EXPECT_FLOAT_EQ(panel.main->localScale.x, 1);

    panel.closeBtn->Press();
    // The two waits bracket the closing animation: still active after 0.3 seconds, hidden by 0.5.
    f.Wait(0.3);
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
    f.Wait(0.2);
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_FALSE(StarSettingView::Showing());

    f.View().OpenSetting();
    EXPECT_EQ(StarSettingView::Instance.Get(), &panel);
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(panel.main->localScale.x, 0);  // the open animation starts from nothing
}

TEST(StarSettingView, SettingsButtonDoesNothingDuringTheEndOfABoard) {
    SettingsFixture f;
    f.StartUp();
    f.Sounds();
    f.View().isnowGuoGuan = true;
    f.View().OpenSetting();
    f.Frames(1);
    EXPECT_FALSE(StarSettingView::Instance.Alive());
    EXPECT_FALSE(StarSettingView::Showing());
    EXPECT_FALSE(Has(f.Sounds(), kClick));
}

}  // namespace
}  // namespace gp
