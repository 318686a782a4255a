// Text images as a panel at rest makes them: a count-up with its outline reading after
// reading, the balance beside it and the layout measuring each reading in design units, all
// through one font book. Each iteration is one new reading of every text.
#include <benchmark/benchmark.h>

#include <string>

#include "desktop/FontBook.h"
#include "desktop/TextImage.h"

namespace {

void BM_TextCountUpReadings(benchmark::State& state) {
    desktop::FontBook fonts;
    if (!fonts.Available()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    desktop::TextStyle countUp;
    countUp.pixelSize = 48;
    countUp.bold = true;
    countUp.outline = 2;
    countUp.color = tk::Color::Rgb(255, 230, 120);
    desktop::TextStyle balance;
    balance.pixelSize = 21;
    long reading = 0;
    for (auto _ : state) {
        std::string amount = "0." + std::to_string(100000 + reading++ % 900000);
        benchmark::DoNotOptimize(desktop::RenderTextImage(fonts, amount, countUp));
        benchmark::DoNotOptimize(desktop::RenderTextImage(fonts, "余额 <color=#ffd54a>" + amount + "</color> 元", balance));
        benchmark::DoNotOptimize(fonts.MeasureWidth(amount, 30, true));
    }
    state.counters["faces sized/reading"] = benchmark::Counter(static_cast<double>(fonts.FacesSized()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TextCountUpReadings)->Unit(benchmark::kMicrosecond);

// One piece over another as the text images are put together: an outline's glyphs under
// their fill, half see-through, edges soft.
void BM_TextBlendPieces(benchmark::State& state) {
    desktop::FontBook fonts;
    if (!fonts.Available()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    desktop::TextStyle style;
    style.pixelSize = 64;
    style.outline = 3;
    desktop::SurfacePtr piece = desktop::RenderTextImage(fonts, "0.123456", style);
    desktop::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, piece->w, piece->h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (auto _ : state) {
        SDL_FillRect(image.get(), nullptr, 0);
        desktop::BlendSurface(*image, *piece, 0, 0);
        desktop::BlendSurface(*image, *piece, 2, 1, 0.8f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * piece->w * piece->h * 2);
}
BENCHMARK(BM_TextBlendPieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
