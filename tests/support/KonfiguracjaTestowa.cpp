#include "support/KonfiguracjaTestowa.h"

#include "data/Konfiguracja.h"

namespace TestSupport {

void UstawSwiezaKonfiguracje()
{
    gKonfiguracja = Konfiguracja{};
}

void SwiezaKonfiguracja::OnTestStart(const ::testing::TestInfo &)
{
    UstawSwiezaKonfiguracje();
}

} // namespace TestSupport

namespace {

// GoogleTest owns the listener; registering it from a static initializer keeps the shared test
// mains free of Kardelo's core, which the sender's and common's tests do not link.
const bool kSwiezaKonfiguracjaZarejestrowana = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestSupport::SwiezaKonfiguracja);
    return true;
}();

} // namespace
