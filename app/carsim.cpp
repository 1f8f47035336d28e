#include "app/carsim.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/courses/author.h"
#include "app/folders.h"
#include "app/program.h"
#include "app/script_runner.h"

namespace carsim {
namespace {

constexpr const char* kUsage = R"(usage:
  carsim play [--windowed] [--fps] [--record FILE] [--scene NAME [--watch]] [--content DIR]
                                  play the game in a window (full screen when the game asks,
                                  unless --windowed; --fps shows the frame rate; --record writes
                                  the session down as a script that carsim run replays); where
                                  there is no display, a headless demonstration session.
                                  --scene starts in the scene NAME as a returning player, in a
                                  scratch data folder; --watch opens it again when its file changes
  carsim shot SCENE FILE.png [--from X,Y,Z --at X,Y,Z] [--size WxH] [--map] [--content DIR]
                                  a picture of the scene after its creation handlers, drawn by the
                                  game's renderer (no screen needed): from the game's camera, or
                                  from a point towards another, or with --map the plan from above
                                  (road, water, bridges, stars, zones, goal, course, spawn points)
  carsim run SCRIPT [--data DIR] [--own DIR] [--scenes DIR]... [--content DIR]
                                  play a session script; exit 0 passed, 1 failed, 2 malformed
  carsim check [--content DIR]    load every scene of the content and report every error
  carsim author [--content DIR] [--out DIR]
                                  lay the course descriptions of content/courses into their scenes
                                  (written to DIR, by default the content's scenes folder)
  carsim COMMAND --help           this text
)";

struct Options {
    std::string command;
    std::vector<std::string> positional;
    std::filesystem::path content, data, own, out, record;
    std::vector<std::filesystem::path> scenes;
    std::string from, at, size, scene;
    bool help = false;
    bool windowed = false, showFrameRate = false, watch = false, map = false;
};

// The options that belong to one command, each with the command.
struct OwnOption {
    std::string_view option, command;
};
constexpr OwnOption kOwnOptions[] = {{"--windowed", "play"}, {"--fps", "play"},   {"--record", "play"},
                                     {"--watch", "play"},    {"--scene", "play"}, {"--map", "shot"},
                                     {"--from", "shot"},     {"--at", "shot"},    {"--size", "shot"}};

std::string notOwn(const Options& options, std::string_view arg) {
    for (const OwnOption& own : kOwnOptions)
        if (arg == own.option && options.command != own.command)
            return std::string(arg) + " is an option of " + std::string(own.command) + " only";
    return "";
}

// Reads the command line; an empty error means it made sense.
std::string parse(int argc, char** argv, Options& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return "no command given";
    options.command = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (std::string error = notOwn(options, arg); !error.empty()) return error;
        if (bool* flag = arg == "--windowed" ? &options.windowed
                         : arg == "--fps"    ? &options.showFrameRate
                         : arg == "--watch"  ? &options.watch
                         : arg == "--map"    ? &options.map
                                             : nullptr) {
            *flag = true;
            continue;
        }
        if (std::string* value = arg == "--from"    ? &options.from
                                 : arg == "--at"    ? &options.at
                                 : arg == "--size"  ? &options.size
                                 : arg == "--scene" ? &options.scene
                                                    : nullptr) {
            if (i + 1 == args.size()) return arg + " needs a value";
            *value = args[++i];
            continue;
        }
        std::filesystem::path* folder = arg == "--content"  ? &options.content
                                        : arg == "--data"   ? &options.data
                                        : arg == "--own"    ? &options.own
                                        : arg == "--out"    ? &options.out
                                        : arg == "--record" ? &options.record
                                                            : nullptr;
        const bool isScenes = arg == "--scenes";
        if (folder || isScenes) {
            const bool isRecord = folder == &options.record;
            if (i + 1 == args.size()) return arg + (isRecord ? " needs a file" : " needs a folder");
            if (isScenes)
                options.scenes.emplace_back(args[++i]);
            else
                *folder = args[++i];
        } else if (arg.starts_with("--")) {
            return "unknown option " + arg;
        } else {
            options.positional.push_back(arg);
        }
    }
    return "";
}

// "X,Y,Z" as three numbers.
std::optional<Vec3> point(std::string_view text) {
    float parts[3];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || !std::isfinite(parts[i])) return std::nullopt;
        at = next;
        if (i < 2 && (at == end || *at++ != ',')) return std::nullopt;
    }
    if (at != end) return std::nullopt;
    return Vec3{parts[0], parts[1], parts[2]};
}

// "WxH", each side from 16 to 8192 pixels.
std::optional<Resolution> pictureSize(std::string_view text) {
    Resolution size;
    const char* end = text.data() + text.size();
    const auto [x, error] = std::from_chars(text.data(), end, size.width);
    if (error != std::errc() || x == end || *x != 'x') return std::nullopt;
    const auto [last, error2] = std::from_chars(x + 1, end, size.height);
    if (error2 != std::errc() || last != end) return std::nullopt;
    for (int side : {size.width, size.height})
        if (side < 16 || side > 8192) return std::nullopt;
    return size;
}

std::string shotOptions(const Options& options, ShotOptions& shot) {
    if (options.positional.size() != 2) return "shot needs a SCENE and a FILE.png";
    shot.scene = options.positional[0];
    shot.file = options.positional[1];
    if (!options.size.empty()) {
        const auto size = pictureSize(options.size);
        if (!size) return "--size must be WxH, each side from 16 to 8192 pixels";
        shot.size = *size;
    }
    if (options.from.empty() != options.at.empty()) return "--from and --at come together";
    if (!options.from.empty()) {
        shot.from = point(options.from);
        shot.at = point(options.at);
        if (!shot.from || !shot.at) return "--from and --at must be X,Y,Z (three numbers)";
        if (options.map) return "--map looks from above: it takes no --from or --at";
    }
    shot.map = options.map;
    return "";
}

int usage(const std::string& error) {
    std::cerr << "carsim: " << error << "\n" << kUsage;
    return 2;
}

}  // namespace

int carsimMain(int argc, char** argv, const std::function<void(Registry&)>& extra) {
    Options options;
    if (std::string error = parse(argc, argv, options); !error.empty())
        return options.help ? 0 : usage(error);
    if (options.help || options.command == "--help" || options.command == "help") {
        std::cout << kUsage;
        return 0;
    }
    Registry registry;
    registerGame(registry);
    if (extra) extra(registry);
    if (options.content.empty()) {
        const auto found = findContentFolder();
        if (!found) return usage("cannot find the content folder beside the program; give --content DIR");
        options.content = *found;
    }
    try {
        if (options.command == "check") {
            if (!options.positional.empty()) return usage("check takes no script");
            return checkContent(registry, options.content, std::cout);
        }
        if (options.command == "author") {
            if (!options.positional.empty()) return usage("author takes no script");
            return courses::authorCourses(
                options.content, options.out.empty() ? options.content / "scenes" : options.out, std::cout);
        }
        if (options.command == "play") {
            if (!options.positional.empty()) return usage("play takes no script");
            if (options.watch && options.scene.empty()) return usage("--watch watches the scene of --scene");
            return play(registry,
                        {options.content, options.windowed, options.showFrameRate, options.record,
                         options.scene, options.watch},
                        std::cout);
        }
        if (options.command == "shot") {
            ShotOptions shot;
            if (std::string error = shotOptions(options, shot); !error.empty()) return usage(error);
            return shootScene(registry, options.content, shot, std::cout);
        }
        if (options.command == "run") {
            if (options.positional.size() != 1) return usage("run needs exactly one SCRIPT");
            ScriptRunOptions run;
            run.script = options.positional[0];
            run.dataFolder = options.data.empty() ? makeScratchFolder("run") : options.data;
            run.ownFolder =
                options.own.empty() ? std::filesystem::path(run.dataFolder.string() + "-own") : options.own;
            run.sceneFolders = options.scenes;
            run.sceneFolders.push_back(options.content / "scenes");
            run.contentFolder = options.content;
            return runScript(registry, run, std::cout);
        }
    } catch (const std::exception& e) {
        std::cerr << "carsim " << options.command << ": " << e.what() << "\n";
        return 1;
    }
    return usage("unknown command " + options.command);
}

}  // namespace carsim
