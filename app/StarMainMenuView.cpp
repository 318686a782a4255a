/*
 * Brings the player from the menu into the game. Awake reads the stored score and works out the
 * cache path and the address; Start then opens the game view at once or runs LoadJson first.
 * LoadJson prefers the downloaded document, then the cached one, and otherwise applies nothing,
 * but each outcome goes on to OpenGameView, so a failed download only delays the game. The flag
 * isexit carries the result: it starts true, is cleared when no cached document can be used, and
 * decides whether ApplyConfig runs.
 */
#include "app/StarMainMenuView.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/StoredProgress.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/WebFetch.h"
#include "platform/core/FileStore.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp {

std::string ConfigUrl() {
    const std::string& host = Game::Current().Options().configHost;
    if (host.empty()) return {};
    // kConfigPath begins with a slash, so those that end the host are cut first: "host//" becomes
    // "host", and one slash is left between the two.
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kConfigPath;
}

void StarMainMenuView::Awake() {
    AnimateView::Awake();
    Instance = GetHandle<StarMainMenuView>();
    T.score = ReadStoredScore(Svc().prefs);
    // Without a path this stays empty, which ReadOutTxt takes as having no cache file.
    _txtPath = Svc().files.Path(kConfigCacheName).value_or("").string();
    url = ConfigUrl();
}

void StarMainMenuView::Start() {
    AdUtility::OpenGame();
    if (url.empty()) {
        OpenGameView();
    } else {
        StartSequence(LoadJson());
    }
}

void StarMainMenuView::OpenGameView() {
    NormalModelCallBack();
    // A stored score above 0 is what counts as a game to resume; at 0, or without the template,
    // the game view opens alone.
    if (T.score > 0) {
        const tk::Template* build = Svc().resources.FindTemplate("Panel/ContinueGameView");
        if (build) {
            tk::Node& prompt = GetScene().Instantiate(*build, *GetNode().Parent());
            prompt.SetName("ContinueGameView");
        }
    }
}

tk::Sequence StarMainMenuView::LoadJson() {
    // Lives in the coroutine's frame, so it is still there to be filled while the sequence is
    // suspended.
    plat::WebResult result;
    co_await AwaitWeb(url, GameWebOptions(kMaxConfigBytes), result);
    meiRiFenHongDate.clear();
    // A document with a value out of its range is refused whole: the last good cache (or
    // the defaults) stays, and it is never cached.
    std::optional<Root> fresh;
    if (!result.ok) {
        spdlog::info("configuration: no answer ({}); using the cached document", result.error);
    } else if (!(fresh = ParseRoot(result.body))) {
        spdlog::warn("configuration: the answer is not a readable document; using the cached document");
    } else if (!CheckRanges(*fresh)) {
        spdlog::warn("configuration: the answer breaks a cap; refused whole, not cached; using the cached document");
        // Parsing succeeded, so `fresh` holds a value here; without the reset the branch below
        // would use the refused document.
        fresh.reset();
    }
    if (fresh) {
        meiRiFenHongDate = result.body;
        root = *fresh;
        // A document with a short tier list still serves this run and is only kept out of the
        // cache, so a later run without an answer falls back to an earlier one.
        if (HasAllTiers(root)) {
            SaveText(result.body);
        } else {
            spdlog::warn("configuration: a tier list has fewer than {} entries; the document is not cached",
                         kConfigTiers);
        }
    } else {
        ReadOutTxt(_txtPath);
        // ReadOutTxt clears isexit when there is nothing to read, and then jsonTxt is not parsed.
        // A cached text must pass the same range check as a downloaded one.
        auto cached = isexit ? ParseRoot(jsonTxt) : std::nullopt;
        if (cached && CheckRanges(*cached)) {
            root = *cached;
        } else {
            if (isexit) spdlog::warn("configuration: the cached document is unreadable or breaks a cap; defaults stay");
            isexit = false;
        }
    }
    if (isexit) ApplyConfig(root);
    OpenGameView();
}

void StarMainMenuView::SaveText(const std::string& txt) {
    if (!Svc().files.WriteTextAtomic(kConfigCacheName, txt + "\n")) {
        spdlog::warn("configuration: the cache file could not be replaced; the old one stays");
    }
}

void StarMainMenuView::WriteIntoTxt(const std::string& message) {
    // Appending means reading the whole file, adding to it in memory and replacing it; a file that
    // cannot be read counts as empty.
    std::string content = Svc().files.ReadText(kConfigCacheName).value_or("");
    content += message;
    content += "\n";
    Svc().files.WriteTextAtomic(kConfigCacheName, content);
}

void StarMainMenuView::ReadOutTxt(const std::string& path) {
    // With an error code the file test does not throw; a failure simply counts as no file.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        isexit = false;
        return;
    }
    // Binary mode keeps the bytes as they were stored, without translating line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::warn("configuration: the cache file cannot be read");
        isexit = false;
        return;
    }
    jsonTxt.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void StarMainMenuView::NormalModelCallBack() {
    // Each call pushes a new context; without a ContextManager nothing opens.
    if (auto* stack = Singleton<ContextManager>::Instance()) stack->Push(std::make_shared<StarGameMainContext>());
}

void StarMainMenuView::OnPause(BaseContext&) { _animator->SetTrigger("OnExit"); }
void StarMainMenuView::OnResume(BaseContext&) { _animator->SetTrigger("OnEnter"); }

tk::Node& BuildStarMainMenuView(tk::Node& parent) {
    tk::Node& view = parent.AddChild("StarMainMenuView");
    view.size = {tk::kDesignWidth, tk::kDesignHeight};
    view.AddComponent<StarMainMenuView>();
    // Added before the title, because later siblings draw over earlier ones.
    ui::Image(view, "bg", "ui/bg", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    ui::Outlined(ui::Label(view, "title", "星星消消乐", {0, 300}, 120, tk::Color::Rgb(255, 214, 90), {1000, 160}),
                 tk::Color::Rgb(150, 30, 40), 6)
        .bold = true;
    return view;
}

}  // namespace gp
