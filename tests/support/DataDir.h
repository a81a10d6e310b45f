#pragma once
// A saved-progress folder of a test's own. CTest runs every test case as its own process, in
// parallel, so each case keeps its store under its own name, emptied before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace support {

// The running test case's name ("Suite/Case" of a parameterised one with '-' for '/').
inline std::string TestName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

// `name` under the tests' temporary folder, emptied.
inline std::filesystem::path FreshDataDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace support
