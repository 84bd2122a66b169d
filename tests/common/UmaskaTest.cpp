#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t biezacaUmaska()
{
    const mode_t umaska = ::umask(022);
    ::umask(umaska);
    return umaska;
}

// A test body that changes the umask twice, then fails an assertion.
void NieudanyZInnaUmaska()
{
    TestSupport::Umaska umaska(077);
    umaska.Ustaw(0);
    ASSERT_EQ(biezacaUmaska(), mode_t(077)) << "an assertion failed";
}

} // namespace

// The umask a test sets is the one it found again after it, even when a failed assertion ended the test
// early.
TEST(Umaska, TheUmaskFoundComesBackWhateverTheTestDid)
{
    for (const mode_t przed : {mode_t(022), mode_t(027)}) {
        const TestSupport::Umaska testu(przed);
        EXPECT_FATAL_FAILURE(NieudanyZInnaUmaska(), "an assertion failed");
        EXPECT_EQ(biezacaUmaska(), przed);
    }
}
