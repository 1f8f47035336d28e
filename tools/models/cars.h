#pragma once
// A car model from its description (content/models/cars.json, docs/models.md): a lower body lofted
// through side sections, a cabin of glass set in painted pillars, bumpers, wheel arches, lights, and
// four wheels on nodes of their own; the special variant adds a wing, other rims, stripes and skirts.
#include <array>
#include <string>
#include <vector>

#include "tools/models/glb.h"

namespace carsim::models {

struct CarDescription {
    std::string name;                            // the plain model's object name (PRIDE, NISSANGTR…)
    float width = 1.7f;                          // m, the body's
    float wheelRadius = 0.3f, wheelbase = 2.5f;  // m
    // Side sections from the rear to the front: z, the body's bottom and top, its width there (a share
    // of `width`, 1 unless given).
    std::vector<std::array<float, 4>> body;
    // The cabin: where its rear window starts on the body, where the roof starts and ends, where the
    // windscreen meets the body, the roof's height, and the roof's width as a share of the body's.
    float rearBase = 0, roofRear = 0, roofFront = 0, frontBase = 0, roof = 1.4f, roofWidth = 0.8f;
    bool roofRails = false;
    std::array<float, 3> stripes{0.08f, 0.08f, 0.09f};  // the special variant's
    float wing = 0.22f;                                 // the special's wing above the rear deck
};

// The plain (`special` false) or special model.
Model carModel(const CarDescription& car, bool special);

// The size of the model's bounds (x, y, z), which the scenes give the box it fills.
Vec3 carSize(const CarDescription& car, bool special);

}  // namespace carsim::models
