// The layers, read from the sources' includes: the toolkit knows only itself, the platform
// knows no game folder, the simulated host knows no game feature, the game knows no front
// end, driver, host or outside library behind the platform; the board knows neither the props,
// the bridge nor the reward folders, the bridge neither the board, the props nor the reward
// folders; app/ knows neither the board nor a feature (only the assembly, game/, knows them
// all), only the board, the front ends, the assembly and the tests know the board view, the reward folders know neither the board nor one another, and the board's and the features' rules know only
// themselves, the standard library, text formatting and JSON (the features' rules also the
// platform's interfaces and the host's payload readers). A wrong-way include fails here with
// the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    bool quoted = false;  // "…": one of ours; <…>: the system's or a library's
    std::string path;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    fs::path root(GLINTPOP_SOURCE_DIR);
    if (!fs::exists(root / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (std::regex_search(text, m, kInclude)) {
                found.push_back({fs::relative(entry.path(), root).string(), number, m[1] == "\"", m[2]});
            }
        }
    }
    return found;
}

bool StartsWithAny(const std::string& path, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes) {
        if (path.rfind(p, 0) == 0) return true;
    }
    return false;
}

const std::initializer_list<const char*> kGameFolders = {"app/",    "board/", "props/",     "bridge/",
                                                         "wallet/", "daily/", "redpacket/", "prizes/"};
// Libraries only the front end and the platform's implementations may use.
const std::initializer_list<const char*> kOutsideLibraries = {"SDL", "sqlite3", "curl/"};

struct Layer {
    std::vector<const char*> folders;
    const char* rule;
    std::function<bool(const Include&)> allowed;
};

TEST(Layers, NoIncludeCrossesALayerTheWrongWay) {
    const std::vector<Layer> layers = {
        {{"toolkit"}, "the toolkit includes only the toolkit", [](const Include& i) {
             return i.quoted ? StartsWithAny(i.path, {"toolkit/"}) : !StartsWithAny(i.path, kOutsideLibraries);
         }},
        {{"platform/core", "platform/io", "platform/jni"}, "the platform includes no game folder, driver, host or front end",
         [](const Include& i) {
             return !i.quoted || !(StartsWithAny(i.path, kGameFolders) ||
                                   StartsWithAny(i.path, {"automation/", "host/", "desktop/"}));
         }},
        {{"platform/core"}, "the platform's interfaces use no outside library",
         [](const Include& i) { return i.quoted || !StartsWithAny(i.path, kOutsideLibraries); }},
        {{"host"}, "the simulated host includes no game feature", [](const Include& i) {
             return !i.quoted || !StartsWithAny(i.path, {"board/", "props/", "wallet/", "daily/", "redpacket/",
                                                         "prizes/", "automation/", "desktop/"});
         }},
        {{"app", "board", "props", "bridge", "wallet", "daily", "redpacket", "prizes", "game"},
         "the game includes no front end, driver, host or outside library", [](const Include& i) {
             return i.quoted ? !StartsWithAny(i.path, {"desktop/", "automation/", "host/"})
                             : !StartsWithAny(i.path, kOutsideLibraries);
         }},
        {{"board"}, "the board includes no props, bridge or reward folder",
         [](const Include& i) {
             // board/rules has a narrower rule of its own below.
             return !i.quoted || StartsWithAny(i.file, {"board/rules/"}) ||
                    !StartsWithAny(i.path, {"props/", "bridge/", "wallet/", "daily/", "redpacket/", "prizes/"});
         }},
        {{"bridge"}, "the bridge includes no board, props or reward folder",
         [](const Include& i) {
             return !i.quoted ||
                    !StartsWithAny(i.path, {"board/", "props/", "wallet/", "daily/", "redpacket/", "prizes/"});
         }},
        {{"app"}, "app/ includes no board or feature folder (the assembly, game/, knows them)",
         [](const Include& i) {
             return !i.quoted || !StartsWithAny(i.path, {"board/", "props/", "wallet/", "daily/", "redpacket/",
                                                         "prizes/", "game/"});
         }},
        {{"board", "props", "bridge", "wallet", "daily", "redpacket", "prizes"},
         "only the assembly includes the assembly", [](const Include& i) {
             return !i.quoted || !StartsWithAny(i.path, {"game/"});
         }},
        {{"app", "props", "bridge", "wallet", "daily", "redpacket", "prizes", "game", "platform", "host", "toolkit",
          "fuzz"},
         "only the board, the front ends, the assembly and the tests include the board view: the others reach the "
         "board as a GameBoard (app/GameBoard.h)",
         [](const Include& i) {
             return !i.quoted || i.path != "board/StarGameMainView.h" || i.file == "game/Assembly.cpp";
         }},
        {{"wallet", "daily", "redpacket", "prizes"},
         "the reward folders include nothing of the board: they set its hooks and read it through app/GameBoard.h",
         [](const Include& i) { return !i.quoted || !StartsWithAny(i.path, {"board/"}); }},
        {{"wallet", "daily", "redpacket", "prizes"},
         "no reward folder includes another (they open each other's panels by name, app/Feature.h)",
         [](const Include& i) {
             if (!i.quoted) return true;
             const std::string own = i.file.substr(0, i.file.find('/') + 1);
             for (const char* other : {"wallet/", "daily/", "redpacket/", "prizes/"}) {
                 if (own != other && StartsWithAny(i.path, {other})) return false;
             }
             return true;
         }},
        {{"wallet/rules", "daily/rules", "redpacket/rules", "prizes/rules"},
         "a feature's rules include nothing of the scene: only themselves, the platform's interfaces, the "
         "host's payload readers, the standard library, fmt, JSON and the log",
         [](const Include& i) {
             if (i.quoted) {
                 const std::string own = i.file.substr(0, i.file.find("/rules/") + 7);
                 return i.path.rfind(own, 0) == 0 ||
                        StartsWithAny(i.path, {"platform/core/", "bridge/HostText.h", "bridge/HostPayloads.h",
                                               "bridge/JsonFields.h"});
             }
             return i.path.find('.') == std::string::npos || StartsWithAny(i.path, {"fmt/", "nlohmann/", "spdlog/"});
         }},
        {{"board/rules"}, "the board's rules include only themselves, the standard library, fmt and JSON",
         [](const Include& i) {
             if (i.quoted) return StartsWithAny(i.path, {"board/rules/"});
             return i.path.find('.') == std::string::npos || StartsWithAny(i.path, {"fmt/", "nlohmann/"});
         }},
    };
    std::vector<std::string> wrong;
    std::size_t seen = 0;
    for (const Layer& layer : layers) {
        for (const char* folder : layer.folders) {
            for (const Include& include : IncludesUnder(folder)) {
                ++seen;
                if (!layer.allowed(include)) {
                    wrong.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.path +
                                    " (" + layer.rule + ")");
                }
            }
        }
    }
    EXPECT_GT(seen, 500u) << "the sources were not found under " << GLINTPOP_SOURCE_DIR;
    std::string report;
    for (const auto& w : wrong) report += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "includes across the layers:" << report;
}

}  // namespace
