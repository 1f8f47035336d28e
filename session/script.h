#pragma once
// Session scripts: one command a line, parsed and checked as a whole before anything runs. One table
// (script.cpp) gives every command its name, its parameters and the action that runs it, so a line
// that parses always has an action; parsing alone runs nothing.
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

using ScriptArgs = std::vector<std::string>;  // unquoted, unescaped, checked against their kinds

// What a script can ask for, one action per command; the runner does them. The arguments have been
// checked against the command's parameters, so an action reads them without checking again.
class ScriptActions {
public:
    virtual ~ScriptActions() = default;

    // Scenes and frames.
    virtual void openScene(const ScriptArgs&) = 0;
    virtual void restart(const ScriptArgs&) = 0;
    virtual void runFrames(const ScriptArgs&) = 0;
    virtual void runUntilScene(const ScriptArgs&) = 0;
    virtual void runUntilLabel(const ScriptArgs&) = 0;
    virtual void setDelta(const ScriptArgs&) = 0;
    virtual void setLoadSteps(const ScriptArgs&) = 0;
    virtual void setSeed(const ScriptArgs&) = 0;
    virtual void turn(const ScriptArgs&) = 0;

    // Player and platform.
    virtual void press(const ScriptArgs&) = 0;
    virtual void call(const ScriptArgs&) = 0;
    virtual void enter(const ScriptArgs&) = 0;
    virtual void type(const ScriptArgs&) = 0;
    virtual void setKey(const ScriptArgs&) = 0;
    virtual void deleteKey(const ScriptArgs&) = 0;
    virtual void setDisk(const ScriptArgs&) = 0;
    virtual void setResolutions(const ScriptArgs&) = 0;
    virtual void setAds(const ScriptArgs&) = 0;
    virtual void renderAudio(const ScriptArgs&) = 0;
    virtual void drive(const ScriptArgs&) = 0;
    virtual void steer(const ScriptArgs&) = 0;  // a player's drive input, as a recorded session gives it

    // Checks.
    virtual void expectScene(const ScriptArgs&) = 0;
    virtual void expectKey(const ScriptArgs&) = 0;
    virtual void expectNoKey(const ScriptArgs&) = 0;
    virtual void expectOwnKey(const ScriptArgs&) = 0;
    virtual void expectOn(const ScriptArgs&) = 0;
    virtual void expectOff(const ScriptArgs&) = 0;
    virtual void expectLabel(const ScriptArgs&) = 0;
    virtual void expectLog(const ScriptArgs&) = 0;
    virtual void expectNoLog(const ScriptArgs&) = 0;
    virtual void expectPosition(const ScriptArgs&) = 0;
    virtual void expectRotation(const ScriptArgs&) = 0;
    virtual void expectSpeed(const ScriptArgs&) = 0;
    virtual void expectStep(const ScriptArgs&) = 0;
    virtual void expectGravity(const ScriptArgs&) = 0;
    virtual void expectAudioPaused(const ScriptArgs&) = 0;
    virtual void expectFrameRate(const ScriptArgs&) = 0;
    virtual void expectResolution(const ScriptArgs&) = 0;
    virtual void expectCamera(const ScriptArgs&) = 0;
    virtual void expectSample(const ScriptArgs&) = 0;
    virtual void expectOpened(const ScriptArgs&) = 0;
    virtual void expectQuit(const ScriptArgs&) = 0;
    virtual void expectBanner(const ScriptArgs&) = 0;
    virtual void back(const ScriptArgs&) = 0;
    virtual void logScreen(const ScriptArgs&) = 0;
    virtual void expectShape(const ScriptArgs&) = 0;
};

using ScriptAction = void (ScriptActions::*)(const ScriptArgs&);

struct ScriptCommand {
    int line = 0;         // 1-based line number in the script
    std::string source;   // the line as written, for failure reports
    std::string name;     // the command word
    ScriptArgs args;      // unquoted, unescaped arguments
    ScriptAction action;  // what the command's row in the table runs: never null in a parsed script

    void runOn(ScriptActions& actions) const { (actions.*action)(args); }
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;  // empty when the whole script is well formed
};

// Splits every line into words, checks each command's name and the count and kind of its arguments.
ParsedScript parseScript(std::string_view text);

}  // namespace carsim
