// A copy of the scenario runner started as a process of its own, so that it can be killed where it
// stands or run beside another copy on the same books.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace processes {

class Child {
  public:
    // Starts the program with the arguments; what it prints goes to `output`.
    Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          std::filesystem::path output);
    ~Child();  // kills the program if it is still running
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // SIGKILL, as a power cut or the task manager would: nothing of the program runs after it.
    void kill();
    // Waits for the end; answers the exit code, or -1 when the program was killed or ran too long.
    int wait(std::chrono::milliseconds limit = std::chrono::minutes(5));
    bool running();
    pid_t pid() const { return pid_; }
    std::string output() const;

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::filesystem::path output_;
};

}  // namespace processes
