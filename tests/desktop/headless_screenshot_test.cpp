// `glintpop --headless` with `screenshot FILE`: the picture shows the board the driver reports,
// cell by cell, in the five tile colours.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "board/rules/SavedBoardFormat.h"

namespace {

namespace fs = std::filesystem;

float HueOf(const SDL_Color& c, float& saturation) {
    float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    saturation = hi > 0 ? d / hi : 0;
    if (d <= 0) return 0;
    if (hi == r) return 60 * std::fmod((g - b) / d + 6, 6.0f);
    if (hi == g) return 60 * ((b - r) / d + 2);
    return 60 * ((r - g) / d + 4);
}

SDL_Color PixelAt(SDL_Surface& s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<Uint8*>(s.pixels) + y * s.pitch + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGB(pixel, s.format, &c.r, &c.g, &c.b);
    return c;
}

TEST(HeadlessScreenshot, EveryCellShowsTheColourTheBoardSays) {
    const fs::path binary = fs::path(GLINTPOP_BINARY_DIR) / "desktop" / "glintpop";
    ASSERT_TRUE(fs::exists(binary));
    fs::path dir = fs::temp_directory_path() / ("glintpop-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path png = dir / "board.png";

    // A stored game at level 12 whose board holds all five colours.
    gp::rules::Grid stored;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) stored.cells[row][col] = (row / 2 + col) % 5;
    }
    std::ofstream script(dir / "script");
    script << "pref-int NewplayerGuildNum 1\npref-int GiveHB 1\npref-int Score 100\npref-int Level 12\npref-text Isspecillevel False\n"
           << "pref-text StarColorDate " << gp::rules::BoardToJson(stored) << "\n"
           << "start\ntap-optional InstallPanel/closeBtn\nwait 1\ntap ContinueGameView/continueBtn\nwait 6\nboard\nscreenshot " << png.string() << "\nquit\n";
    script.close();

    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + binary.string() + " --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script").string() + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string printed;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
    ASSERT_EQ(::pclose(out), 0) << printed;
    // The first line says whether an install offer was there to close.
    const std::string boardLine = printed.substr(printed.find('\n') + 1);
    auto board = nlohmann::json::parse(boardLine.substr(0, boardLine.find('\n')))["board"];

    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 1080);
    // Red, green, yellow, the blue star drawn pink, purple.
    const float hues[5] = {0, 130, 50, 330, 260};
    int checked = 0;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            int colour = board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            ASSERT_GE(colour, 0);
            // Cell (col, row) sits at design (102·col − 459, 399 − 102·row); the shot is the design.
            int x = 540 + (102 * col - 459) - 30, y = 960 - (399 - 102 * row) + 30;  // the tile's lower left, off the emboss
            float saturation = 0;
            float hue = HueOf(PixelAt(*shot, x, y), saturation);
            float distance = std::fabs(hue - hues[colour]);
            distance = std::min(distance, 360 - distance);
            EXPECT_GT(saturation, 0.12f) << col << "," << row;
            EXPECT_LT(distance, 25.0f) << "cell " << col << "," << row << " colour " << colour << " hue " << hue;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 100);
    SDL_FreeSurface(shot);
    fs::remove_all(dir);
}

// While a board's stars drop in from above the screen, they show only over the board's panel:
// the strip between the panel's top (design y 466) and the entries above it looks, frame
// after frame, as it does once the board is still.
TEST(HeadlessScreenshot, StarsDroppingInStayInsideTheBoardPanel) {
    const fs::path binary = fs::path(GLINTPOP_BINARY_DIR) / "desktop" / "glintpop";
    ASSERT_TRUE(fs::exists(binary));
    fs::path dir = fs::temp_directory_path() / ("glintpop-drop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    gp::rules::Grid stored;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) stored.cells[row][col] = (row + col) % 5;
    }
    // The top row starts last (half a second in) and slows down as it nears its cells, just
    // under the strip: a frame each from then until the board is still.
    constexpr int kShots = 36;
    std::ofstream script(dir / "script");
    script << "pref-int NewplayerGuildNum 1\npref-int GiveHB 1\npref-int Score 100\npref-int Level 12\npref-text Isspecillevel False\n"
           << "pref-text StarColorDate " << gp::rules::BoardToJson(stored) << "\n"
           << "start\ntap-optional InstallPanel/closeBtn\nwait 1\ntap ContinueGameView/continueBtn\nframes 27\n";
    for (int i = 0; i < kShots; ++i) script << "frames 1\nscreenshot " << (dir / ("drop" + std::to_string(i) + ".png")).string() << "\n";
    script << "wait 3\nscreenshot " << (dir / "still.png").string() << "\nquit\n";
    script.close();
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + binary.string() + " --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    SDL_Surface* still = IMG_Load((dir / "still.png").string().c_str());
    ASSERT_NE(still, nullptr) << IMG_GetError();
    for (int i = 0; i < kShots; ++i) {
        SDL_Surface* shot = IMG_Load((dir / ("drop" + std::to_string(i) + ".png")).string().c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        for (int y = 960 - 480; y <= 960 - 470; y += 5) {  // design y 470..480, just above the panel
            for (int col = 0; col < 10; ++col) {
                int x = 540 + 102 * col - 459;  // the column's centre, where its stars fall
                SDL_Color a = PixelAt(*shot, x, y), b = PixelAt(*still, x, y);
                EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "shot " << i << " pixel " << x << "," << y;
            }
        }
        SDL_FreeSurface(shot);
    }
    SDL_FreeSurface(still);
    fs::remove_all(dir);
}

}  // namespace
