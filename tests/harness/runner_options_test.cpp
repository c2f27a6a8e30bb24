/*
 * Checks how the command line is split between the runner and the game. Words the runner knows
 * fill RunnerOptions, the rest go on to the game in their order, and a bad option or combination
 * makes the parse fail with a message. The tests call the parser through one helper that builds
 * the argument count and array.
 */
#include "harness/runner_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector has no null pointer after its last word, unlike the argv of main, so the parser must
// go by the count.
bool Parse(std::vector<const char*> argv, RunnerOptions* options, std::string* error) {
    return ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(RunnerOptions, RunnerOptionsAreTakenAndGameWordsKept) {
    RunnerOptions o;
    std::string error;
    // An option's value may be the next word or follow an equals sign. In "5:/tmp/d:x.txt" only
    // the first colon separates, so the path keeps its own. The shots stay in the order given, 600
    // before 10.
    ASSERT_TRUE(Parse({"build/abuzelbo", "W", "--headless", "--frames", "600", "--shot", "600:/tmp/a.png",
                       "--shot=10:b.png", "-w", "--dump", "5:/tmp/d:x.txt", "--data=/d", "--config", "/c",
                       "--input", "in.txt", "tiblek morva"},
                      &o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.frame_ms, 20);  // the headless default
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].frame, 600u);
    EXPECT_EQ(o.shots[0].path, "/tmp/a.png");
    EXPECT_EQ(o.shots[1].frame, 10u);
    ASSERT_EQ(o.dumps.size(), 1u);
    EXPECT_EQ(o.dumps[0].path, "/tmp/d:x.txt");
    EXPECT_EQ(o.data_dir, "/d");
    EXPECT_EQ(o.config_dir, "/c");
    EXPECT_EQ(o.input_path, "in.txt");
    EXPECT_EQ(o.game_words, (std::vector<std::string>{"build/abuzelbo", "W", "-w", "tiblek morva"}));
}

TEST(RunnerOptions, HelpAndVersion) {
    for (const char* word : {"-h", "--help"}) {
        RunnerOptions o;
        std::string error;
        ASSERT_TRUE(Parse({"abuzelbo", word}, &o, &error)) << word;
        EXPECT_TRUE(o.help) << word;
        EXPECT_EQ(o.game_words, std::vector<std::string>{"abuzelbo"}) << word;
    }
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"abuzelbo", "--version"}, &o, &error));
    EXPECT_TRUE(o.version);
    // A switch that takes no value is refused when it gets one.
    EXPECT_FALSE(Parse({"abuzelbo", "--version=2"}, &o, &error));
}

TEST(RunnerOptions, FrameMsGivenWinsAndNoHeadlessMeansRealClock) {
    RunnerOptions o;
    std::string error;
    // The frame time comes before --headless here, so the headless default of 20 must not
    // overwrite a value already given.
    ASSERT_TRUE(Parse({"abuzelbo", "--frame-ms", "5", "--headless"}, &o, &error));
    EXPECT_EQ(o.frame_ms, 5);
    // Uses the same object again: headless was true and frame_ms 5, so the parse has to reset the
    // options before it reads the words.
    ASSERT_TRUE(Parse({"abuzelbo", "--frames", "3"}, &o, &error));
    EXPECT_EQ(o.frame_ms, -1);
    EXPECT_FALSE(o.headless);
}

TEST(RunnerOptions, BadOptionsAreRefused) {
    // Shots count frames from 1, so "0:a.png" fails, and "5:" has no path. A demo being played
    // cannot be combined with --input, --record or --frame-ms.
    const std::vector<std::vector<const char*>> bad = {
        {"abuzelbo", "--frames"},           {"abuzelbo", "--frames", "-1"},
        {"abuzelbo", "--frames", "10x"},    {"abuzelbo", "--frame-ms", "0"},
        {"abuzelbo", "--shot", "600"},      {"abuzelbo", "--shot", "0:a.png"},
        {"abuzelbo", "--dump", "5:"},       {"abuzelbo", "--fullscreen"},
        {"abuzelbo", "--headless=yes"},     {"abuzelbo", "--data="},
        {"abuzelbo", "--record="},          {"abuzelbo", "--playdemo", "d.txt", "--input", "i.txt"},
        {"abuzelbo", "--playdemo", "d.txt", "--record", "e.txt"},
        {"abuzelbo", "--playdemo", "d.txt", "--frame-ms", "20"},
        {"abuzelbo", "--demo-on-other-data", "--headless"},
    };
    for (const auto& argv : bad) {
        RunnerOptions o;
        std::string error;
        EXPECT_FALSE(Parse(argv, &o, &error)) << argv.back();
        EXPECT_FALSE(error.empty()) << argv.back();
    }
}


}  // namespace
