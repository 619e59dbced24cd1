/*
 * Checks that the history budget reads a byte count from an environment variable, falls back to
 * the machine's default when the variable is unset, empty or malformed, and reports a malformed
 * value on standard error only once.
 */
#include "platform/HistoryBudget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct BudgetCase {
    const char* text;
    std::optional<std::size_t> bytes; // none: the machine's default
};

TEST(HistoryBudget, EnvironmentOverridesAQuarterOfMemory) {
    // Unset first, so the default measured here is the machine's own and not a value left by
    // another test.
    unsetenv("TESSARIUM_HISTORY_BUDGET");
    const std::size_t machine = platform::historyBudget();
    EXPECT_GT(machine, 0u);
    for (const BudgetCase& c :
         {BudgetCase{"4096", 4096}, BudgetCase{"0", 0}, BudgetCase{"", std::nullopt},
          BudgetCase{"12x", std::nullopt}, BudgetCase{"-5", std::nullopt}}) {
        setenv("TESSARIUM_HISTORY_BUDGET", c.text, 1);
        // Zero is taken as given; an empty value, trailing text and a minus sign all fall back to
        // the default.
        EXPECT_EQ(platform::historyBudget(), c.bytes.value_or(machine)) << '"' << c.text << '"';
    }
    unsetenv("TESSARIUM_HISTORY_BUDGET");
}

// A malformed value is named on standard error once, however often the budget is read.
TEST(HistoryBudget, AMalformedValueIsReportedOnce) {
    setenv("TESSARIUM_HISTORY_BUDGET", "1G", 1);
    testing::internal::CaptureStderr();
    platform::historyBudget();
    platform::historyBudget();
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("TESSARIUM_HISTORY_BUDGET");
    const std::string line = "TESSARIUM_HISTORY_BUDGET=\"1G\" ist keine Anzahl Bytes";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
}

} // namespace
