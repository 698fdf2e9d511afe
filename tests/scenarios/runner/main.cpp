// build/bin/scenario [--gui] [--db FILE] [--shots DIR] [--hold-out CASE]... FILE...
// --hold-out leaves out the cases of that name (`*` matches any text), told as held out.
#include <iostream>
#include <string_view>

#include "driver.h"
#include "runner.h"

// Reads the options, picks a driver and hands the files to one Runner. The exit status is 0 when
// nothing failed, 1 when something did, and 2 when the arguments or the chosen driver rule out a
// run; held-out cases do not affect it.
int main(int argc, char** argv) {
    scenario::Options options;
    bool gui = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--gui") {
            gui = true;
        } else if (arg == "--hold-out" && i + 1 < argc) {
            options.held_out.emplace_back(argv[++i]);
        } else if ((arg == "--db" || arg == "--shots") && i + 1 < argc) {
            (arg == "--db" ? options.db : options.shots) = std::filesystem::path(argv[++i]);
        } else if (arg == "--help" || arg.starts_with("--")) {
            // An option that needs a value but stands last ends here too, because the tests above
            // require i + 1 < argc.
            std::cerr << "用法: scenario [--gui] [--db FILE] [--shots DIR] [--hold-out CASE]... FILE...\n";
            return arg == "--help" ? 0 : 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::cerr << "用法: scenario [--gui] [--db FILE] [--shots DIR] [--hold-out CASE]... FILE...\n";
        return 2;
    }
    std::unique_ptr<scenario::Driver> driver = gui ? scenario::gui_driver() : scenario::headless_driver();
    if (!driver) {
        std::cerr << "scenario: this build has no --gui driver\n";
        return 2;
    }
    // The libraries are taken from the executable's own folder, whatever the current directory is.
    options.libraries = std::filesystem::canonical("/proc/self/exe").parent_path();
    scenario::Runner runner(options, *driver, std::cout);
    auto tally = runner.run(files);
    return tally.failed == 0 ? 0 : 1;
}
