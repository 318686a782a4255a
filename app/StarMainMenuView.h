// The main menu: the first view on the stack. It reads the stored score, tells the host the
// game is open, and opens the game view (and the resume prompt when a game is stored).
//
// With a configuration endpoint set (GameOptions::configHost), it first runs the loader
// LoadJson: the document is fetched across frames (the frame never waits), a readable one
// replaces the cache file "StarData.txt" (atomically: temporary file, then rename) unless a
// tier list is short, and its values are copied into T before the game view opens, so T's
// Load() then lets stored prop counts win. A failed fetch uses the cache; a response that
// is not a readable document leaves T at its defaults and the cache as it was.
#pragma once

#include <string>

#include "app/ConfigDocument.h"
#include "app/Instance.h"
#include "app/ViewFramework.h"

namespace gp {

// The document's path on the configured host.
inline constexpr const char* kConfigPath = "/config/com.orvelle.tiles.game/gameconfig-glintpop.json";
inline constexpr const char* kConfigCacheName = "StarData.txt";

class StarMainMenuView : public AnimateView {
public:
    static inline InstanceOf<StarMainMenuView> Instance;

    std::string _txtPath;   // the cache file in the data folder
    std::string jsonTxt;    // the document read from the cache file
    std::string url;        // the document's endpoint; empty: the loader does not run
    Root root;              // the last document read
    Root roottest;          // not filled by any step
    // The last downloaded document text (for the dividend and the tap red packet); empty
    // unless a readable document arrived in this run.
    std::string meiRiFenHongDate;
    bool isexit = true;     // a document is available

    tk::Sequence LoadJson();
    // Replaces the cache file's content with `txt` and a line end.
    void SaveText(const std::string& txt);
    // Appends `message` and a line end to the cache file, creating it when absent.
    void WriteIntoTxt(const std::string& message);
    // Reads the cache file into jsonTxt when `path` exists; otherwise clears isexit.
    void ReadOutTxt(const std::string& path);
    void NormalModelCallBack();
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Steps 2 and 3 of the start: the game view, then the resume prompt.
    void OpenGameView();
};

// The configured endpoint of the document, or "" when none is configured.
std::string ConfigUrl();

tk::Node& BuildStarMainMenuView(tk::Node& parent);

}  // namespace gp
