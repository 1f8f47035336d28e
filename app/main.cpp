/*
 * Hands the command line to carsimMain and returns its exit code.
 */
#include "app/carsim.h"

int main(int argc, char** argv) {
    return carsim::carsimMain(argc, argv, {});
}
