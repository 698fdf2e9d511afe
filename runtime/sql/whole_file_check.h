// Reading a database file whole, to refuse a damaged one: at once on the caller's connection, or on
// a connection and a thread of its own while the program goes on. Large books take a second to read,
// and the operator need not wait for it to see the first window.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace rt::sql {

// What reading the whole file found: the database's code, and "ok" or the first fault.
struct Verdict {
    int code = 0;
    std::string text;
    bool sound() const { return code == 0 && text == "ok"; }
};

Verdict read_whole(sqlite3* db);

class BackgroundCheck {
  public:
    // Starts reading the file; `read_only` opens it so. `before` runs on the check's thread first.
    BackgroundCheck(const std::filesystem::path& file, bool read_only, std::function<void()> before);
    // Stops the reading and waits for the thread.
    ~BackgroundCheck();
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

    bool done() const;
    // Waits for the verdict.
    Verdict verdict();

  private:
    void run(const std::filesystem::path& file, bool read_only, const std::function<void()>& before);

    std::mutex mutex_;  // guards db_ and stopping_, which the caller's thread uses to stop the reading
    sqlite3* db_ = nullptr;
    bool stopping_ = false;
    std::promise<Verdict> promise_;
    std::future<Verdict> verdict_;
    std::thread thread_;
};

}  // namespace rt::sql
