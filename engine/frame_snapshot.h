#pragma once
// What a front end draws of the scene after a frame, read-only and without the scene's tree: each box
// and model that the current screen shows, with its pose; the players' cars as the physics has them;
// the cameras that are on; how often each chiming object has come on; the labels and buttons on screen.
// Taken after a frame, it holds until the next one runs (its looks point into the scene's objects).
#include <cstddef>
#include <vector>

#include "engine/physics_parts.h"
#include "engine/screen_items.h"
#include "engine/transform.h"

namespace carsim {

class Engine;
class Node;
struct Scene;

struct SnapshotPart {
    OrientedBox box;                    // where it stands now
    const ColouredBox* look = nullptr;  // its colour, surface and model
    // The player's car (in `cars`) whose drawn pose and wheels it follows: the nearest object with a
    // car that it is or lies in, when that is a player's; else -1.
    int car = -1;
};

struct SnapshotCar {
    OrientedBox body;            // its body box where its object stands now
    Pose pose;                   // its object's pose now
    bool paintedInside = false;  // something inside it is drawn: else it is drawn as its body
    bool shown = false;          // the current screen shows it
    // The physics' player whose car it is, or -1; for one, where it is drawn between its last two
    // physics steps, and how its wheels stand.
    int player = -1;
    Pose between;
    float forwardSpeed = 0, wheelbase = 0, steer = 0, wheelRoll = 0;
};

struct SnapshotCamera {
    Pose pose;
    float depth = 0, aspect = 1, farClip = 1000;
    bool main = false;
};

struct FrameSnapshot {
    bool hasScene = false;
    long long scene = -1;                 // Engine::scenesOpened: a new number is a new scene
    std::vector<SnapshotPart> parts;      // in scene order
    std::vector<SnapshotCar> cars;        // the active objects tagged "Player", in scene order
    std::vector<SnapshotCamera> cameras;  // the active ones, in scene order
    std::vector<unsigned> chimes;         // how many times each chiming object has come on
    std::vector<UiBlock> blocks;          // the labels, buttons, entries and images a player sees
};

// The active objects tagged "Player" that have a body, in scene order: the cars that players drive.
std::vector<const Node*> playerCars(const Scene& scene);

// Fills `out` (its lists cleared first) from the engine's scene as it stands; `debug`: the developer
// overlay counts as shown.
void takeSnapshot(const Engine& engine, bool debug, FrameSnapshot& out);
FrameSnapshot snapshotOf(const Engine& engine, bool debug = false);

}  // namespace carsim
