/*
 * Checks that the spoken sounds say what their recipes claim. A recipe in speech.txt holds both
 * the text to speak and its transcription, and the phonemes obtained from the text must equal the
 * transcription exactly. The other tests cover the order of vowel marks in SpeechText and the time
 * limit that again= puts on a saying.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "external.h"
#include "platform/whole_file.h"
#include "recipe.h"
#include "sound_maker.h"

namespace {

std::vector<Recipe> SpokenSounds() {
    const std::string path = std::string(ZELBO_TEST_SOURCE_DIR) + "/data/sounds/speech.txt";
    std::string text;
    EXPECT_EQ(ReadWholeFile(path.c_str(), 1u << 20, &text), FILE_READ_OK) << path;
    std::vector<Recipe> recipes;
    std::string error;
    EXPECT_TRUE(ParseRecipes(text, "speech.txt", &recipes, &error)) << error;
    return recipes;
}

TEST(Speech, ShaddaGoesBeforeItsVowel) {
    // ر then fatha then shadda (as typed) -> ر shadda fatha; kasra and tanwin
    // too; a shadda already first, or with the small alif, stays.
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"\xd8\xb1\xd9\x8e\xd9\x91", "\xd8\xb1\xd9\x91\xd9\x8e"},
        {"\xd8\xa8\xd9\x90\xd9\x91x", "\xd8\xa8\xd9\x91\xd9\x90x"},
        {"\xd9\x8b\xd9\x91", "\xd9\x91\xd9\x8b"},
        {"\xd8\xb1\xd9\x91\xd9\x8e", "\xd8\xb1\xd9\x91\xd9\x8e"},
        {"\xd9\x84\xd9\x91\xd9\xb0", "\xd9\x84\xd9\x91\xd9\xb0"},
        {"[[ll'a:h]]", "[[ll'a:h]]"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpeechText(c.typed), c.read) << c.typed;
}

TEST(Speech, EveryLetterAndPhraseSaysItsTranscription) {
    const std::string work = testing::TempDir() + "/speech_phonemes";
    std::filesystem::create_directories(work);
    const Renderers with{work, ""};
    const std::vector<Recipe> recipes = SpokenSounds();
    // The count is fixed, so adding or removing a recipe in speech.txt means changing it here too.
    EXPECT_EQ(recipes.size(), 29u + 11u);
    for (const Recipe& r : recipes) {
        std::string said, error;
        // Stops at the first text that yields no phonemes, whereas a wrong transcription is
        // reported by name and the loop goes on.
        ASSERT_TRUE(SpeechPhonemes(with, r.text, &said, &error)) << error;
        EXPECT_EQ(said, r.phonemes) << r.name;
    }
    std::filesystem::remove_all(work);
}

TEST(Speech, ASayingLongerThanItsTimeIsAnError) {
    const std::string dir = testing::TempDir() + "/speech_again";
    std::filesystem::create_directories(dir + "/recipes");
    // The unnamed stream is closed at the end of this statement, so the recipe is on disk before
    // MakeAllSounds reads it. The phrase takes longer to say than the 0.3 s it is given.
    std::ofstream(dir + "/recipes/speech.txt") << "say Long again=0.3 /x/ \xd8\xa3\xd9\x8e\xd8\xb9\xd9\x8f\xd9\x88\xd8\xb0\xd9\x8f "
                                                  "\xd8\xa8\xd9\x90\xd9\x83\xd9\x8e\n";
    MakerOptions options{dir + "/recipes", dir + "/out", "", ""};
    std::string error;
    EXPECT_FALSE(MakeAllSounds(options, &error));
    EXPECT_NE(error.find("speech.txt:1: said in"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
