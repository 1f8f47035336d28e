// What shaping an ad's texts costs: a native ad's panel shapes its title, call-to-action and body each
// time it shows an ad. The texts of the catalogue's first ad, with the options that the panel uses.
#include <benchmark/benchmark.h>

#include <string_view>

#include "ads/native_banner.h"
#include "engine/bidi_text_shaper.h"

namespace carsim {
namespace {

void shape(benchmark::State& state, std::string_view text) {
    const BidiTextShaper shaper;
    for (auto _ : state) benchmark::DoNotOptimize(shaper.shape(text, kAdTextShaping).data());
}

void shapeAdTitle(benchmark::State& state) {
    shape(state, "جاده 66");
}
BENCHMARK(shapeAdTitle);

// The call-to-action holds a lam-alef, whose filler goes.
void shapeAdCallToAction(benchmark::State& state) {
    shape(state, "همین حالا نصب کنید");
}
BENCHMARK(shapeAdCallToAction);

// The body, the longest text of the panel.
void shapeAdDescription(benchmark::State& state) {
    shape(state, "رانندگی در جاده بی پایان با 3 ماشین تازه!");
}
BENCHMARK(shapeAdDescription);

}  // namespace
}  // namespace carsim
