#include "common/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kestrin {
namespace {

// A step that fails for an odd number, as a reader of a count would.
Result checkEven(int n) { return n % 2 == 0 ? Result::Ok() : Result::Fail("不是偶数：" + std::to_string(n)); }

// Hands a value on, or the failure of the step it called.
Expected<int> half(int n) {
    if (Result r = checkEven(n); !r) return r;
    return n / 2;
}

TEST(Expected, CarriesTheValueOrTheFailureOfAStep) {
    const Expected<int> good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    EXPECT_TRUE(good.reason().empty());
    EXPECT_TRUE(good.status().ok());

    const Expected<int> bad = half(7);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.reason(), "不是偶数：7");
    const Result status = bad.status();
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.reason(), "不是偶数：7");
}

TEST(Expected, MovesOutAValueThatCannotBeCopied) {
    Expected<std::unique_ptr<std::string>> made = std::make_unique<std::string>("初一(1)班");
    ASSERT_TRUE(made);
    EXPECT_EQ(**made, "初一(1)班");
    const std::unique_ptr<std::string> taken = std::move(made).value();
    EXPECT_EQ(*taken, "初一(1)班");

    const auto failed = Expected<std::unique_ptr<std::string>>::Fail("没有班级");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason(), "没有班级");
}

}  // namespace
}  // namespace kestrin
