// Every sound the game code names is one the sound system has. A misspelt
// name finds nothing: the sprite stays silent, or the default phrase is
// said instead. The sounds are named by the play field, play and the quiz;
// there every one-word string is a sound name but for the few listed here.
#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/level_count.h"
#include "platform/whole_file.h"
#include "sound/sound.h"

namespace {

constexpr const char* kNamingFolders[] = {"src/play", "src/playfield", "src/quiz"};

constexpr const char* kNotSoundNames[] = {
    "rb",        // a file mode
    "zelbo01m",  // the hero's sprite bank
    "coin", "coins", "question", "questions", "zero", "one", "two", "three", "four",
    "five", "six", "seven", "eight", "nine", "ten",  // words of player texts
};

struct Literal {
    std::string text;
    int line;
};

// The string literals of a C++ source, outside comments and character
// literals.
std::vector<Literal> StringLiterals(const std::string& source) {
    std::vector<Literal> found;
    int line = 1;
    for (size_t i = 0; i < source.size(); i++) {
        const char c = source[i];
        if (c == '\n') line++;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') i++;
            line++;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); i++)
                if (source[i] == '\n') line++;
            i++;
        } else if (c == '"' || c == '\'') {
            std::string text;
            for (i++; i < source.size() && source[i] != c; i++) {
                if (source[i] == '\\' && i + 1 < source.size()) text += source[i++];
                text += source[i];
            }
            if (c == '"') found.push_back({text, line});
        }
    }
    return found;
}

bool InList(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; i++)
        if (strcasecmp(names[i], name.c_str()) == 0) return true;
    return false;
}

bool IsSoundName(const std::string& name) {
    if (FindSoundIndex(name.c_str()) >= 0) return true;
    return InList(phrase_names, NUM_PHRASES, name) || InList(letter_names, NUM_LETTERS, name) ||
           InList(drum_loop_names, NUM_LEVEL_SETUPS, name);
}

// A letter, then letters, digits and underscores.
bool IsOneWord(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::string text;
    ReadWholeFile(path.c_str(), 1u << 20, &text);  // a file not read: no text
    return text;
}

TEST(SoundNames, TheLexerSeesStringsButNotCommentsOrCharacters) {
    const std::vector<Literal> found = StringLiterals(
        "// \"Commented\"\n"
        "f(\"Bfire\", '\"', \"a \\\" b\");  /* \"Hidden\"\n\"Also\" */\n"
        "g(\"Hum\");\n");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "Bfire");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].text, "a \\\" b");
    EXPECT_EQ(found[2].text, "Hum");
    EXPECT_EQ(found[2].line, 4);
}

TEST(SoundNames, EveryNameTheCodeAsksForIsASound) {
    int sound_names = 0;
    for (const char* folder : kNamingFolders) {
        const std::filesystem::path dir = std::filesystem::path(ZELBO_TEST_SOURCE_DIR) / folder;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            for (const Literal& literal : StringLiterals(ReadFile(entry.path()))) {
                if (!IsOneWord(literal.text)) continue;
                if (InList(kNotSoundNames, static_cast<int>(std::size(kNotSoundNames)), literal.text)) continue;
                EXPECT_TRUE(IsSoundName(literal.text))
                    << file << ":" << literal.line << ": \"" << literal.text << "\" is no sound";
                sound_names++;
            }
        }
    }
    // The scan reads the real sources: the level set-ups alone name dozens.
    EXPECT_GT(sound_names, 20);
}

}  // namespace
