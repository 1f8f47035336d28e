/*
 * Ties the class name "LEADERBOARD" to ResultsBoard in the registry it is given.
 */
#include "results/register.h"

#include "results/results_board.h"

namespace carsim {

void registerResults(Registry& registry) {
    registry.add<ResultsBoard>("LEADERBOARD");
}

}  // namespace carsim
