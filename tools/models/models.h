#pragma once
// `carsim models`: makes every model the game ships (docs/models.md) from the car descriptions of
// content/models/cars.json and the shapes of the other models.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "tools/models/cars.h"

namespace carsim::models {

class CarsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The descriptions of CONTENT/models/cars.json; throws CarsError naming the file and the field.
std::vector<CarDescription> readCars(const std::filesystem::path& contentFolder);

// Where a car's model lies in content/: models/cars/NAME.glb, or NAMEspecial.glb for the special.
std::string carModelFile(const CarDescription& car, bool special);

// Writes every model into OUT (its folders made as needed): the cars' and the others'. A fault in
// the descriptions is reported and nothing is written; 0 when all were written.
int makeModels(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
               std::ostream& out);

}  // namespace carsim::models
