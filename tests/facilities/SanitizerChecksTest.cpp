#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define SHOAL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHOAL_ADDRESS_SANITIZER 1
#endif
#endif

namespace shoal::engine {
namespace {

// The facilities' tests share one program. A test that replaced the global operator new and
// delete would quietly switch AddressSanitizer's mismatch check off for all of them.
TEST(SanitizerChecksTest, AnArrayFreedAsASingleObjectIsCaught) {
#ifndef SHOAL_ADDRESS_SANITIZER
    GTEST_SKIP() << "built without AddressSanitizer";
#else
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
    EXPECT_DEATH(
        {
            int* numbers = new int[4];
            delete numbers;
        },
        "alloc-dealloc-mismatch");
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
}

}  // namespace
}  // namespace shoal::engine
