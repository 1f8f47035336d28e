/*
 * Turns a command line into one job and its exit code. The words are first sorted into an Options
 * value, with the first problem reported as text; then the component classes are registered and
 * the content folder is settled, and only after that is a command chosen. Extra commands are
 * matched before play and run, and each receives the same registry by reference, so registration
 * has to be finished by then. Usage errors give 2, an exception out of a job gives 1, and
 * otherwise the job's own result is returned.
 */
#include "app/carsim.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/folders.h"
#include "app/game_registry.h"
#include "session/program.h"
#include "session/scratch_game.h"
#include "session/script_runner.h"

namespace carsim {
namespace {

constexpr const char* kUsage = R"(usage:
  carsim play [--windowed] [--fps] [--debug] [--touch] [--record FILE] [--scene NAME [--watch]]
              [--content DIR]
                                  play the game in a window (full screen when the game asks,
                                  unless --windowed; --fps shows the frame rate; --debug the
                                  developer overlay's status texts; --touch the on-screen
                                  driving controls (on by itself on a touch screen); --record writes
                                  the session down as a script that carsim run replays); where
                                  there is no display, a headless demonstration session.
                                  --scene starts in the scene NAME as a returning player, in a
                                  scratch data folder; --watch opens it again when its file changes
  carsim run SCRIPT [--data DIR] [--own DIR] [--scenes DIR]... [--content DIR]
                                  play a session script; exit 0 passed, 1 failed, 2 malformed
)";
// Kept apart from the main text so that usageText can put the extra commands' lines between the
// two.
constexpr const char* kUsageEnd = "  carsim COMMAND --help           this text\n";

// An empty path or string means that the option was not given. The content folder, and the data
// and own folders of run, get their defaults in carsimMain; an empty out folder is passed on for
// the command to settle.
struct Options {
    std::string command;
    // For a command that reads its own arguments this also holds its options and their values, in
    // the order typed.
    std::vector<std::string> positional;
    std::filesystem::path content, data, own, out, record;
    std::vector<std::filesystem::path> scenes;
    std::string scene;
    bool help = false;
    bool windowed = false, showFrameRate = false, watch = false, debug = false, touch = false;
};

// Reads the command line; an empty error means it made sense. A command that reads its own
// arguments gets every one but --content and --help as given.
std::string parse(int argc, char** argv, Options& options, const ProgramExtras& extras) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return "no command given";
    // The command has to come first: in "carsim --fps play" the command would be "--fps".
    options.command = args[0];
    const bool raw = std::any_of(extras.commands.begin(), extras.commands.end(), [&](const ExtraCommand& c) {
        return c.readsArguments && c.name == options.command;
    });
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        // Tested after the help options and before the known flags. With "shot s a.png --size 8x8
        // --content c" the positional list becomes s, a.png, --size, 8x8, and c goes to the
        // content folder.
        if (raw && arg != "--content") {
            options.positional.push_back(arg);
            continue;
        }
        // The chain picks the member that the flag sets; for any other word it gives null, and the
        // tests below go on.
        if (bool* flag = arg == "--windowed" ? &options.windowed
                         : arg == "--fps"    ? &options.showFrameRate
                         : arg == "--debug"  ? &options.debug
                         : arg == "--touch"  ? &options.touch
                         : arg == "--watch"  ? &options.watch
                                             : nullptr) {
            if (options.command != "play") return arg + " is an option of play only";
            *flag = true;
            continue;
        }
        if (arg == "--scene") {
            if (options.command != "play") return arg + " is an option of play only";
            if (i + 1 == args.size()) return arg + " needs a scene's name";
            // Stepping the index here consumes the name, so the loop does not take it for a
            // positional argument.
            options.scene = args[++i];
            continue;
        }
        std::filesystem::path* folder = arg == "--content"  ? &options.content
                                        : arg == "--data"   ? &options.data
                                        : arg == "--own"    ? &options.own
                                        : arg == "--out"    ? &options.out
                                        : arg == "--record" ? &options.record
                                                            : nullptr;
        // Handled apart from the single folders because it may be repeated: each use adds a
        // folder, while a repeated --data or --out replaces the earlier value.
        const bool isScenes = arg == "--scenes";
        if (folder || isScenes) {
            // --record shares the path handling but names a file and belongs to play, hence its
            // own message and check.
            const bool isRecord = folder == &options.record;
            if (i + 1 == args.size()) return arg + (isRecord ? " needs a file" : " needs a folder");
            if (isRecord && options.command != "play") return arg + " is an option of play only";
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

std::string usageText(const ProgramExtras& extras) {
    std::string text = kUsage;
    for (const ExtraCommand& command : extras.commands) text += command.usage;
    return text + kUsageEnd;
}

}  // namespace

int carsimMain(int argc, char** argv, const ProgramExtras& extras) {
    // Returns the exit code 2, so a caller can report a mistake and leave in one statement. This
    // text goes to the error stream, while help that was asked for goes to standard output.
    const auto usage = [&](const std::string& error) {
        std::cerr << "carsim: " << error << "\n" << usageText(extras);
        return 2;
    };
    Options options;
    if (std::string error = parse(argc, argv, options, extras); !error.empty())
        return options.help ? 0 : usage(error);
    // A first word of "--help" is stored as the command and never reaches the option loop, so it
    // is matched here. Coming before the content search, help works without a content folder.
    if (options.help || options.command == "--help" || options.command == "help") {
        std::cout << usageText(extras);
        return 0;
    }
    Registry registry;
    registerGame(registry);
    if (extras.registerClasses) extras.registerClasses(registry);
    // A folder given with --content is taken as it is; the search beside the program happens only
    // without one.
    if (options.content.empty()) {
        const auto found = findContentFolder();
        if (!found) return usage("cannot find the content folder beside the program; give --content DIR");
        options.content = *found;
    }
    try {
        for (const ExtraCommand& command : extras.commands) {
            if (options.command != command.name) continue;
            // Only a command that reads its own arguments may have words left over; for the others
            // a stray word is a usage error, not something to ignore.
            if (!options.positional.empty() && !command.readsArguments)
                return usage(command.name + " takes no script");
            // Filled by position: the content and out folders are both paths, so swapping them
            // would still compile.
            return command.run(registry, {options.content, options.out, options.positional});
        }
        if (options.command == "play") {
            if (!options.positional.empty()) return usage("play takes no script");
            if (options.watch && options.scene.empty()) return usage("--watch watches the scene of --scene");
            // The values fill PlayOptions by position, so their order must follow its members; two
            // flags swapped here would compile without a word.
            return play(registry,
                        {options.content, options.windowed, options.showFrameRate, options.record,
                         options.scene, options.watch, options.debug, options.touch},
                        std::cout);
        }
        if (options.command == "run") {
            if (options.positional.size() != 1) return usage("run needs exactly one SCRIPT");
            ScriptRunOptions run;
            run.script = options.positional[0];
            // The scratch folder is made only when --data is absent, so a given folder keeps its
            // contents from one run to the next.
            run.dataFolder = options.data.empty() ? makeScratchFolder("run") : options.data;
            // The suffix is added to the text of the path, not as a subfolder: data in /tmp/a
            // gives /tmp/a-own beside it.
            run.ownFolder =
                options.own.empty() ? std::filesystem::path(run.dataFolder.string() + "-own") : options.own;
            run.sceneFolders = options.scenes;
            // The content's own scenes come last in the list, after every folder given with
            // --scenes.
            run.sceneFolders.push_back(options.content / "scenes");
            run.contentFolder = options.content;
            return runScript(registry, run, std::cout);
        }
    } catch (const std::exception& e) {
        std::cerr << "carsim " << options.command << ": " << e.what() << "\n";
        return 1;
    }
    // Reached only when no extra command, nor play or run, has matched and returned.
    return usage("unknown command " + options.command);
}

}  // namespace carsim
