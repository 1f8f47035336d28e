/*
 * Registers the graphics components: single classes under a literal name, families under the
 * className of their table rows, so the names of variants are kept in the tables, not here.
 */
#include "graphics/register.h"

#include "graphics/benchmark.h"
#include "graphics/settings.h"

namespace carsim {

void registerGraphics(Registry& registry) {
    registry.add<BenchmarkGate>("graphicscheckstarting");
    registry.addFamily<Benchmark>(kBenchmarkRows, &BenchmarkRow::className);
    registry.addFamily<GraphicsSettings>(kGraphicsRows, &GraphicsRow::className);
    registry.addFamily<FixedResolution>(kFixedResolutionRows, &FixedResolutionRow::className);
    registry.addFamily<FixedAspect>(kFixedAspectRows, &FixedAspectRow::className);
    registry.add<FrameRateCap>("frameratezelk");
}

}  // namespace carsim
