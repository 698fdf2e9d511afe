// Stockbook: the shop's stock and books. Reads the command line, makes sure there is a screen,
// opens the books, logs the operator in and shows the frame.
#include <sys/stat.h>

#include <QApplication>
#include <iostream>

#include "desktop/application.h"
#include "desktop/frame_view.h"
#include "desktop/message_box.h"
#include "desktop/qt_backend.h"
#include "desktop/text.h"
#include "host/command_line.h"
#include "host/display.h"
#include "host/frame_window.h"
#include "host/login.h"
#include "host/program.h"
#include "runtime/windows/application.h"
#include "runtime/windows/event.h"

namespace {

// Reads the command line; answers the exit code when the program ends here, else -1.
int settle_command_line(int argc, char** argv, std::filesystem::path& database) {
    host::CommandLine line = host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case host::CommandLine::Action::help:
            std::cout << host::usage_text();
            return 0;
        case host::CommandLine::Action::version:
            std::cout << host::version_text();
            return 0;
        case host::CommandLine::Action::refuse:
            std::cerr << line.message << "\n";
            return 2;
        case host::CommandLine::Action::run:
            break;
    }
    if (auto problem = host::display_problem(); !problem.empty()) {
        std::cerr << problem << "\n";
        return 1;
    }
    database = line.database.empty() ? host::default_database() : line.database;
    if (line.database.empty())
        if (auto problem = host::prepare_data_folder(database); !problem.empty()) {
            std::cerr << problem << "\n";
            return 1;
        }
    return -1;
}

void refuse_start(const std::string& message) {
    // A lone "\r" breaks the box's line; on a terminal it would write the second line over the first.
    std::cerr << desktop::utf8(desktop::shown(message)) << "\n";
    desktop::ask(rt::MessageRequest{"进销存", message, rt::Icon::stop, rt::Buttons::ok, 1});
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path database;
    if (int code = settle_command_line(argc, argv, database); code >= 0) return code;
    // What the program writes (the books, prints to PDF) is for this user's eyes alone.
    ::umask(S_IRWXG | S_IRWXO);

    QApplication app(argc, argv);
    desktop::prepare(app);
    desktop::QtBackend& backend = desktop::install_backend();
    std::unique_ptr<host::Program> program;
    try {
        program = host::Program::start(host::Options{database, {}});
    } catch (const host::StartError& refused) {
        refuse_start(refused.what());
        return 1;
    }

    desktop::FrameView frame;
    backend.set_frame(&frame);
    host::prepare_frame_window(frame);
    frame.show();
    frame.activateWindow();

    rt::dispatch([&program] { rt::open(program->login_window()); });
    // The books are read whole while the login shows; damaged ones end the program as at its start.
    if (const std::string& refused = host::w_login::refusal(); !refused.empty()) {
        refuse_start(refused);
        return 1;
    }
    if (!host::w_login::succeeded()) return 0;
    const int code = app.exec();
    backend.set_frame(nullptr);
    return code;
}
