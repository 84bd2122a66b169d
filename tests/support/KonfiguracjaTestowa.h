#pragma once

#include <gtest/gtest.h>

// Every test of Kardelo starts from a fresh default-built settings object: before each test the
// program's gKonfiguracja is replaced by Konfiguracja{}, which holds the program's defaults (those of a
// missing "kardelo.ini"), so no test sees a setting another test changed, whatever order they run in;
// a test that needs another value sets it itself. Each Kardelo test executable compiles
// KonfiguracjaTestowa.cpp, which registers the listener with GoogleTest before main() runs.
namespace TestSupport {

class SwiezaKonfiguracja final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &test) override;
};

// What the listener does before each test; a test that runs several settings scenarios calls it
// between them.
void UstawSwiezaKonfiguracje();

} // namespace TestSupport
