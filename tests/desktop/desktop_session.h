#pragma once
// The desktop front end under test: the real window, renderer and input handling on the real engine
// and content, driven frame by frame by a list of steps that push SDL events as a player's mouse,
// fingers and keys would. Each frame runs a fixed time (1/60 s unless the test says), so a run is the
// same every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop_game.h"
#include "tests/support/test_world.h"

namespace carsim {

using Step = std::function<bool(DesktopGame&)>;  // true once it is done; the next step starts a frame later

class DesktopSession {
public:
    // The game's own first scene, or a scene of the test's (world().addScene).
    explicit DesktopSession(std::string firstScene = "loadingmenu");
    ~DesktopSession();

    TestWorld& world() { return world_; }
    // Plays from the first scene until every step is done; fails the test when they take more than
    // `frameBudget` frames.
    void play(std::vector<Step> steps, int frameBudget, DesktopOptions options = {});

private:
    std::string firstScene_;
    TestWorld world_{true, true};
};

// Where the tests leave their pictures (build/tests/desktop-pictures), for a person to look at.
std::filesystem::path picturesFolder();

Node* activeObject(DesktopGame& game, const std::string& path);  // null while it is missing or off

Step waitForScene(std::string name);
Step waitForObject(std::string path);  // until it is on screen (active and laid out)
Step waitFrames(int frames);
Step click(std::string path);  // a mouse press and release on its middle
void pushClick(SDL_Point at);  // the same at a point of the window
Step tap(std::string path);    // a finger's touch and lift on its middle
Step typeText(std::string text);
Step key(SDL_Keycode key, bool down);
Step savePicture(std::string name);
// Drives the player's car with the arrow keys until the scene is `until`: the keys follow what the
// autopilot would ask, a key held for throttle, brake and each way of steering.
Step driveWithKeys(std::string until);
// The same with fingers on the on-screen touch controls (DesktopOptions::touchControls): one finger
// steers, sliding between left and right, the other holds gas or brake.
Step driveWithTouches(std::string until);
Step check(std::function<void(DesktopGame&)> inspect);

}  // namespace carsim
