/*
 * Checks how functions, objects and windows are offered by name and found again, first from within
 * the program and then from shared libraries loaded at run time. Registry::instance() is one
 * registry for the whole process, so whatever a test or a library adds stays there for the tests
 * after it. load_library reports by text: an empty string means success, and anything else is the
 * message for the operator.
 */
#include "runtime/objects/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "runtime/sql/transaction.h"

namespace rt {
namespace {

// A file of this process's own in the temporary folder, so that two runs at once never share it.
std::filesystem::path scratch_file(const std::string& name) {
    // The process id comes first in the name, e.g. 4711_libcut_short.so. The file is not created
    // here, and callers remove it themselves.
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(Registry, OffersFunctionsByNameAndSignature) {
    auto& registry = Registry::instance();
    // The name stays registered after this test, so its prefix keeps it apart from names used
    // elsewhere.
    registry.add_function<int(int)>("f_registry_twice", [](int x) { return 2 * x; });
    Function<int(int)> twice{"f_registry_twice"};
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(registry.find_function<std::string(int)>("f_registry_twice"), nullptr);  // another signature
    EXPECT_EQ(registry.find_function<int(int)>("f_registry_missing"), nullptr);
    // Making a Function for an unknown name is no error; the MissingFunction comes only when it is
    // called.
    Function<int(int)> missing{"f_registry_missing"};
    EXPECT_THROW(missing(1), MissingFunction);
    EXPECT_FALSE(registry.has_window("w_registry_none"));
    EXPECT_EQ(registry.window_factory("w_registry_none"), nullptr);
}

TEST(Registry, LoadsALibraryAndFindsWhatItOffers) {
    ASSERT_EQ(load_library(SAMPLE_LIBRARY), "");
    Function<std::string(const std::string&)> echo{"f_sample_echo"};
    EXPECT_EQ(echo("螺丝"), "[螺丝]");
    Function<int(int, int)> add{"f_sample_add"};
    EXPECT_EQ(add(40000, 2), 40002);
    auto greeting = Registry::instance().find_object<std::string>("sample_greeting");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(*greeting, "你好");
    // Objects, like functions, are found by name and type together: the right name asked for as
    // int gives null.
    EXPECT_EQ(Registry::instance().find_object<int>("sample_greeting"), nullptr);
    // The exception is thrown inside the loaded library and must still be caught here as
    // sql::Error, so both sides have to agree on that type.
    Function<void()> fail{"f_sample_fail"};
    EXPECT_THROW(fail(), sql::Error);
    EXPECT_EQ(load_library(SAMPLE_LIBRARY), "");  // a second load changes nothing
}

TEST(Registry, RefusesWhatIsNoLibraryWithAClearText) {
    std::string missing = load_library("/nonexistent/libnothing.so");
    EXPECT_NE(missing.find("找不到程序库"), std::string::npos) << missing;
    EXPECT_NE(missing.find("libnothing.so"), std::string::npos);
    EXPECT_EQ(missing.find("Library"), std::string::npos) << "the operator reads Chinese: " << missing;

    // A library that loads but lacks the entry function is refused too, and the text names the
    // symbol it should export.
    std::string no_entry = load_library(NO_ENTRY_LIBRARY);
    EXPECT_NE(no_entry.find("stockbook_library_entry"), std::string::npos) << no_entry;

    // Text where the loader expects an object file.
    const auto text = scratch_file("libnot_a_library.so");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // load_library opens the file.
    std::ofstream(text) << "not a library\n";
    std::string not_a_library = load_library(text);
    std::filesystem::remove(text);
    EXPECT_NE(not_a_library.find("无法加载程序库"), std::string::npos) << not_a_library;
}

// A library cut short in copying is refused, where loading it would end the program.
TEST(Registry, RefusesALibraryCutShort) {
    std::ifstream in(SAMPLE_LIBRARY, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto file = scratch_file("libcut_short.so");
    // Each length must stay below the sample library's real size, since write takes that many
    // bytes from the buffer. At 40 bytes not even the 64-byte header of a 64-bit ELF file is
    // whole; the longer cuts keep the header but lose what it points to.
    for (std::size_t length : {std::size_t{40}, std::size_t{5000}, std::size_t{20000}}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<long>(length));
        const std::string refused = load_library(file);
        EXPECT_NE(refused.find("程序库"), std::string::npos) << length;
        EXPECT_NE(refused, "") << length;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace rt
