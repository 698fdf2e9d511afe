// A headless program for the tests of the windows: every box recorded and answered from a list,
// every window dropped at the end.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/windows/application.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/message_box.h"

namespace rt::testing {

class WindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto made = std::make_unique<HeadlessBackend>();
        made->on_box = [this](const MessageRequest& request) {
            boxes.push_back(request.text);
            if (answers.empty()) return request.default_button;
            int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        backend = made.get();
        set_backend(std::move(made));
    }
    void TearDown() override {
        drop_all();
        set_backend(nullptr);
    }

    // Opens a window made here, as the registry would make it.
    template <class W, class... Args>
    W* show(std::string parameter = {}, Args&&... args) {
        return static_cast<W*>(open(std::make_unique<W>(std::forward<Args>(args)...), std::move(parameter)));
    }

    HeadlessBackend* backend = nullptr;
    std::vector<std::string> boxes;  // texts of the boxes shown, in order
    std::deque<int> answers;         // the buttons to press, in order; then the defaults
};

}  // namespace rt::testing
