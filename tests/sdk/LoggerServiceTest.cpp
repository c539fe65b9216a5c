/*
 * Checks that the logger service hands each message and custom key to all its outputs, that one
 * failing output does not cut off the others, and that an output added later is given the keys
 * stored so far. The service tests use recording and throwing outputs in place of real ones. The
 * console output is tested alone, by listening to the engine log it writes to.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/logging/ConsoleLoggerOutput.h"
#include "sdk/logging/LoggerService.h"
#include "support/RecordingLoggerOutput.h"

namespace shoal::sdk {
namespace {

using testing::LoggedLine;
using testing::RecordingLoggerOutput;

// Each override throws, so every call the service can make on an output meets a failure.
class ThrowingOutput final : public ILoggerOutput {
  public:
    void Log(const std::string&) override { throw std::runtime_error("broken"); }
    void LogWarning(const std::string&) override { throw std::runtime_error("broken"); }
    void LogError(const std::string&, std::exception_ptr) override {
        throw std::runtime_error("broken");
    }
    void SetCustomKey(const std::string&, const std::string&) override {
        throw std::runtime_error("broken");
    }
};

TEST(LoggerService, EveryLevelHandsTheOriginInBracketsToEachOutput) {
    auto first = std::make_shared<RecordingLoggerOutput>();
    auto second = std::make_shared<RecordingLoggerOutput>();
    LoggerService logger({first, second});

    logger.Log("Corvane", "x");
    logger.LogWarning("Vellora", "slow");
    logger.LogError("TimeUtils", "failed", std::make_exception_ptr(std::runtime_error("e")));

    const std::vector<LoggedLine> expected{
        {"info", "[Corvane] x"}, {"warning", "[Vellora] slow"}, {"error", "[TimeUtils] failed"}};
    EXPECT_EQ(first->lines, expected);
    EXPECT_EQ(second->lines, expected);
}

TEST(LoggerService, AnOutputThatThrowsDoesNotStopTheOutputsAfterIt) {
    auto after = std::make_shared<RecordingLoggerOutput>();
    // The order matters: the throwing output comes first, so `after` receives something only if
    // the service carries on past the exception.
    LoggerService logger({std::make_shared<ThrowingOutput>(), after});

    logger.Log("A", "one");
    logger.LogWarning("A", "two");
    logger.LogError("A", "three");
    logger.SetCustomKey("k", "v");

    EXPECT_EQ(after->lines.size(), 3u);
    ASSERT_EQ(after->customKeys.size(), 1u);
}

// Keys are kept even while there are no outputs. "Corvane" is set twice but arrives once, with
// 1.3.14, so the late output gets two pairs rather than three.
TEST(LoggerService, AJoiningOutputReceivesEveryStoredKeyWithItsLatestValue) {
    LoggerService logger({});
    logger.SetCustomKey("Corvane", "1.3.13");
    logger.SetCustomKey("Environment", "Debug");
    logger.SetCustomKey("Corvane", "1.3.14");

    auto late = std::make_shared<RecordingLoggerOutput>();
    logger.AddOutput(late);

    const std::vector<std::pair<std::string, std::string>> expected{{"Corvane", "1.3.14"},
                                                                    {"Environment", "Debug"}};
    EXPECT_EQ(late->customKeys, expected);
    logger.Log("A", "after");
    EXPECT_EQ(late->lines, (std::vector<LoggedLine>{{"info", "[A] after"}}));
}

// Unlike logging, joining does not swallow the output's exception. The stored key is what gives
// AddOutput something to pass to the throwing SetCustomKey.
TEST(LoggerService, ErrorsOfAJoiningOutputReachTheCaller) {
    LoggerService logger({});
    logger.SetCustomKey("k", "v");
    EXPECT_THROW(logger.AddOutput(std::make_shared<ThrowingOutput>()), std::runtime_error);
}

class ConsoleCapture {
  public:
    // The handler captures `this`, so a capture must stay where it was built. `lines` is declared
    // before the subscription and therefore exists before the first message can arrive.
    ConsoleCapture()
        : subscription_(engine::Log::OnMessage().Subscribe(
              [this](const std::string& text, const std::string&, engine::LogType type) {
                  lines.emplace_back(type, text);
              })) {}
    ~ConsoleCapture() { engine::Log::OnMessage().Unsubscribe(subscription_); }

    std::vector<std::pair<engine::LogType, std::string>> lines;

  private:
    engine::Subscription subscription_;
};

TEST(ConsoleLoggerOutput, OnceQuietOnlyErrorsReachTheConsole) {
    bool verbose = true;
    // The output asks the callback again for each message, so changing `verbose` takes effect on
    // an existing object. Errors get through whatever it answers.
    ConsoleLoggerOutput console([&] { return verbose; });
    ConsoleCapture capture;

    console.Log("starting");
    verbose = false;
    console.Log("info after start-up");
    console.LogWarning("warning after start-up");
    console.LogError("error after start-up", nullptr);

    const std::vector<std::pair<engine::LogType, std::string>> expected{
        {engine::LogType::Info, "starting"}, {engine::LogType::Error, "error after start-up"}};
    EXPECT_EQ(capture.lines, expected);
}

}  // namespace
}  // namespace shoal::sdk
