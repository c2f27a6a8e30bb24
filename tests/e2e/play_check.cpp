// Checks what a headless run of play_run left behind: state dumps taken
// every few frames (d<frame>.txt) and screenshots (<name>.png, each with a
// dump <name>.txt).
//
//   play_check lives <data folder> <run folder>
//     THE VAULTS with two lives, the hero walked into the lava: his power
//     drops, he dies, a life goes and the level restarts at his start with
//     attempt 1 and no banner; the second death leads into the quiz,
//     answered wrongly, which wins nothing, into One Hit Death Mode, and
//     the third (falling out below the level while invincible) to the
//     game-over screen. The status row shows the power gauge and a head for
//     each life.
//   play_check quiz_won <data folder> <run folder>
//     the same with every quiz question answered rightly: a life is won
//     back and play goes on without One Hit Death Mode.
//   play_check book <data folder> <run folder> <seconds of salat>
//     the small book level: the watcher is stoned, the bucket taken and the
//     book touched; the level ends that many seconds later (0 with
//     "namaz=0", about 29 with the salat) and THE SOUK's banner flies in.
//   play_check after_game <data folder> <run folder> <score>
//     the lives run with points banked: the quiz answered wrongly, One Hit
//     Death Mode, the game-over screen with the score in the hiscore table
//     and the player's personal best, then a click to the after-game menu
//     and its first item to the hiscore table.
//   play_check final <data folder> <run folder>
//     the final scene at score 0: 3 worshippers, the imam in plane 12, all
//     pray together at the end, and the title comes back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/sprite_bank.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/png_file.h"

namespace {

constexpr int kFrameMs = 20;
constexpr u8 kHeroDotColour = 15;

int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    failures++;
}

struct SpriteLine {
    int slot = 0;
    bool shown = false;
    double x = 0;
    double y = 0;
    int frame = 0;
    int plane = 0;
};

struct Dump {
    int frame = 0;
    std::map<std::string, std::string> values;  // first word -> the rest
    std::vector<SpriteLine> sprites;

    long Int(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? -999999 : LeadingNumber(it->second.c_str(), LONG_MIN, LONG_MAX);
    }
    std::string Text(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }
    // A word after `name` in a line of several "name value" pairs.
    long Field(const std::string& key, const std::string& name) const {
        std::istringstream in(Text(key));
        std::string word;
        while (in >> word)
            if (word == name && in >> word) return LeadingNumber(word.c_str(), LONG_MIN, LONG_MAX);
        return -999999;
    }
    std::string HeroState() const {
        std::istringstream in(Text("hero"));
        std::string state;
        in >> state;
        return state;
    }
    double HeroX() const {
        double x = 0;
        std::sscanf(Text("hero").c_str(), "%*s x %lf", &x);
        return x;
    }
    bool ShowsFrame(int frame) const {
        return std::any_of(sprites.begin(), sprites.end(), [&](const SpriteLine& s) { return s.shown && s.frame == frame; });
    }
    int Mode() const { return static_cast<int>(Int("game_mode")); }
};

bool ReadDump(const std::string& path, Dump* dump) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "sprite") {
            SpriteLine s;
            char shown[16] = {};
            if (std::sscanf(rest.c_str(), "%d %15s x %lf y %lf frame %d plane %d", &s.slot, shown, &s.x, &s.y, &s.frame,
                            &s.plane) == 6) {
                s.shown = std::strcmp(shown, "shown") == 0;
                dump->sprites.push_back(s);
            }
        } else if (!dump->values.count(key)) {
            dump->values[key] = rest;
        }
    }
    dump->frame = static_cast<int>(dump->Int("frame"));
    return true;
}

// Every d<frame>.txt of the run, in frame order.
std::vector<Dump> ReadDumps(const std::string& folder) {
    std::vector<Dump> dumps;
    for (int frame = 1; frame <= 20000; frame++) {
        Dump d;
        if (ReadDump(folder + "/d" + std::to_string(frame) + ".txt", &d)) dumps.push_back(d);
    }
    std::printf("%zu dumps\n", dumps.size());
    return dumps;
}

template <typename Pred>
int FindFrom(const std::vector<Dump>& dumps, int from, Pred pred) {
    for (int i = from; i < static_cast<int>(dumps.size()); i++)
        if (pred(dumps[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// --- Pictures -----------------------------------------------------------

bool LoadBank(const std::string& data) {
    SetDataDir(data.c_str());
    if (LoadSpriteBank("zelbo01m", kHeroDotColour) > 0) return true;
    std::fprintf(stderr, "cannot load the sprite bank from %s: %s\n", data.c_str(), SpriteBankError());
    return false;
}

// The share of the frame's pixels that the shot shows at (x, y), where the
// frame's anchor (handle column, row under it) would be.
double FrameShare(const Png8& shot, u32 frame, int x, int y) {
    if (!IsSpriteFrame(frame)) return 0;
    const u8* record = SpriteFrameRecord(frame);
    const SpriteFrameHeader h = ReadFrameHeader(record);
    const u8* row = record + SPRITE_FRAME_HEADER;
    int all = 0;
    int same = 0;
    for (int r = 0; r < h.height; r++) {
        const int skip = row[0];
        const int count = row[1];
        const int sy = y - h.height + r;
        for (int i = 0; i < count; i++) {
            const u8 colour = row[2 + i];
            const int sx = x - h.handle_x + skip + i;
            if (colour == 0 || sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            all++;
            same += shot.pixels[static_cast<std::size_t>(sy * shot.width + sx)] == colour;
        }
        row += 2 + count;
    }
    return all ? static_cast<double>(same) / all : 0;
}

bool ReadShot(const std::string& path, Png8* png) {
    std::string error;
    if (ReadPng8(path.c_str(), png, &error)) return true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    failures++;
    return false;
}

// The status row of a shot: the gauge picture for its power, and one head
// per life.
void CheckStatusRow(const std::string& folder, const std::string& name, u32 gauge_frame, int heads) {
    Png8 shot;
    Dump dump;
    if (!ReadShot(folder + "/" + name + ".png", &shot) || !ReadDump(folder + "/" + name + ".txt", &dump)) {
        Expect(false, name + ": no shot or dump");
        return;
    }
    const double gauge = FrameShare(shot, gauge_frame, 2, 199);
    std::printf("%s: power %ld lives %ld; gauge %u shown %.2f", name.c_str(), dump.Int("power"), dump.Int("lives"),
                gauge_frame, gauge);
    Expect(gauge > 0.95, name + ": the power gauge at (2, 199)");
    for (int i = 0; i < heads; i++) {
        const double head = FrameShare(shot, 305, 2 + 8 * i, 191);
        std::printf(", head %d %.2f", i, head);
        Expect(head > 0.95, name + ": life head " + std::to_string(i));
    }
    // No head for a life the hero does not have.
    const double extra = FrameShare(shot, 305, 2 + 8 * heads, 191);
    std::printf(", no head %d %.2f\n", heads, extra);
    Expect(extra < 0.9, name + ": no head beyond the lives");
}

// --- Runs ---------------------------------------------------------------

int CheckLives(const std::string& data, const std::string& folder) {
    const std::vector<Dump> dumps = ReadDumps(folder);
    if (dumps.empty()) return 1;
    if (LoadBank(data)) CheckStatusRow(folder, "status", 74, 2);

    const int play = FindFrom(dumps, 0, [](const Dump& d) { return d.Mode() == 2 && d.Int("power") == 22000; });
    Expect(play >= 0 && dumps[static_cast<std::size_t>(play)].Int("lives") == 2, "play starts with 2 lives");
    const int dying = FindFrom(dumps, play, [](const Dump& d) { return d.HeroState() == "dying"; });
    if (play < 0 || dying < 0) {
        Expect(false, "the hero dies in the lava");
        return 1;
    }
    const Dump& died = dumps[static_cast<std::size_t>(dying)];
    std::printf("dying at frame %d with power %ld\n", died.frame, died.Int("power"));
    // The lava took his power (a fall out of the level would leave -1).
    Expect(died.Int("power") < 0 && died.Int("power") != -1, "the lava takes the hero's power");
    Expect(dumps[static_cast<std::size_t>(dying)].Int("lives") == 2, "no life taken while dying");

    const int restarted = FindFrom(dumps, dying, [](const Dump& d) { return d.Int("attempt") == 1; });
    if (restarted < 0) {
        Expect(false, "the level restarts");
        return 1;
    }
    const Dump& r = dumps[static_cast<std::size_t>(restarted)];
    std::printf("restart at frame %d: lives %ld hero %s\n", r.frame, r.Int("lives"), r.Text("hero").c_str());
    Expect(r.Int("lives") == 1 && r.Mode() == 2 && r.Int("level") == 2, "a life taken, play goes on in THE VAULTS");
    Expect(r.HeroState() != "dying" && std::fabs(r.HeroX() - 1984) < 40, "the hero is back at his start");
    Expect(r.Int("restart_pending") == 0 && r.Int("power") > 0, "the restart clears the dying");
    for (int i = restarted; i < static_cast<int>(dumps.size()) && dumps[static_cast<std::size_t>(i)].Int("attempt") == 1; i++)
        Expect(!dumps[static_cast<std::size_t>(i)].ShowsFrame(173), "no banner on a restart (frame " +
                                                                         std::to_string(dumps[static_cast<std::size_t>(i)].frame) + ")");

    const int quiz = FindFrom(dumps, restarted, [](const Dump& d) { return d.Mode() == 21; });
    Expect(quiz >= 0 && dumps[static_cast<std::size_t>(quiz)].Int("lives") == 0, "the last life lost enters the quiz");
    const int ohdm = FindFrom(dumps, restarted, [](const Dump& d) { return d.Int("ohdm_active") == 1; });
    if (ohdm < 0) {
        Expect(false, "One Hit Death Mode after the last life");
        return 1;
    }
    const Dump& o = dumps[static_cast<std::size_t>(ohdm)];
    std::printf("One Hit Death Mode at frame %d: lives %ld power %ld attempt %ld\n", o.frame, o.Int("lives"),
                o.Int("power"), o.Int("attempt"));
    Expect(o.Int("lives") == 1 && o.Int("power") <= 1 && o.Int("attempt") == 2 && o.Mode() == 2,
           "the quiz won nothing: one life, power 1, play goes on");

    // Invincible for the first 3000 ms, the hero is safe from the lava but
    // not from falling out of the level.
    const int last_death = FindFrom(dumps, ohdm, [](const Dump& d) { return d.HeroState() == "dying"; });
    Expect(last_death >= 0 && dumps[static_cast<std::size_t>(last_death)].Int("power") == -1,
           "the invincible hero dies falling out below the level");
    if (last_death >= 0) {
        const Dump& l = dumps[static_cast<std::size_t>(last_death)];
        std::printf("last death at frame %d (%d ms into One Hit Death Mode) with power %ld\n", l.frame,
                    (l.frame - o.frame) * kFrameMs, l.Int("power"));
    }
    const int over = FindFrom(dumps, ohdm, [](const Dump& d) { return d.Mode() == 4; });
    Expect(over >= 0, "the game-over screen follows the death in One Hit Death Mode");
    if (over >= 0) {
        const Dump& g = dumps[static_cast<std::size_t>(over)];
        std::printf("game over at frame %d: lives %ld ohdm %ld\n", g.frame, g.Int("lives"), g.Int("ohdm_active"));
        Expect(g.Int("ohdm_active") == 0, "game over ends One Hit Death Mode");
    }
    return failures ? 1 : 0;
}

// The same start as the lives run, with every question answered rightly:
// the quiz wins a life back and play goes on without One Hit Death Mode.
int CheckQuizWon(const std::string& folder) {
    const std::vector<Dump> dumps = ReadDumps(folder);
    if (dumps.empty()) return 1;
    const int quiz = FindFrom(dumps, 0, [](const Dump& d) { return d.Mode() == 21; });
    if (quiz < 0) {
        Expect(false, "the last life lost enters the quiz");
        return 1;
    }
    const int back = FindFrom(dumps, quiz, [](const Dump& d) { return d.Mode() == 2; });
    if (back < 0) {
        Expect(false, "play goes on after the quiz");
        return 1;
    }
    const Dump& asked = dumps[static_cast<std::size_t>(back - 1)];
    const Dump& b = dumps[static_cast<std::size_t>(back)];
    std::printf("quiz from frame %d: %s; play again at frame %d with lives %ld power %ld ohdm %ld\n",
                dumps[static_cast<std::size_t>(quiz)].frame, asked.Text("quiz").c_str(), b.frame, b.Int("lives"),
                b.Int("power"), b.Int("ohdm_active"));
    Expect(asked.Field("quiz", "right") >= asked.Field("quiz", "for_life"), "enough answers right for a life");
    Expect(b.Int("lives") >= 1 && b.Int("ohdm_active") == 0 && b.Int("power") > 1, "a life won: play goes on");
    return failures ? 1 : 0;
}

int CheckBook(const std::string& folder, double salat_seconds) {
    const std::vector<Dump> dumps = ReadDumps(folder);
    if (dumps.empty()) return 1;
    const int cleared = FindFrom(dumps, 0, [](const Dump& d) { return d.Int("enemies_left") == 0 && d.Int("level") == 0; });
    Expect(cleared >= 0, "the watcher is killed");
    const int at_book = FindFrom(dumps, 0, [](const Dump& d) { return d.Int("level") == 0 && d.Field("hero", "x") > 0 &&
                                                                        d.HeroState() == "praying"; });
    const int next = FindFrom(dumps, 0, [](const Dump& d) { return d.Int("level") == 1; });
    if (next < 0) {
        Expect(false, "the level ends");
        return 1;
    }
    const Dump& n = dumps[static_cast<std::size_t>(next)];
    const int stood = at_book >= 0 ? dumps[static_cast<std::size_t>(at_book)].frame : -1;
    std::printf("praying from frame %d, next level at frame %d\n", stood, n.frame);
    if (salat_seconds > 0) {
        Expect(at_book >= 0, "the hero prays at the book");
        const double took = (n.frame - stood) * kFrameMs / 1000.0;
        std::printf("the salat took %.1f s\n", took);
        Expect(std::fabs(took - salat_seconds) < 1.5, "the level ends about " + std::to_string(salat_seconds) + " s later");
        const Dump& before = dumps[static_cast<std::size_t>(next - 1)];
        Expect(before.Int("level_score") > dumps[static_cast<std::size_t>(at_book)].Int("level_score"),
               "the salat earns points");
    } else {
        Expect(at_book < 0, "no salat with namaz=0");
        // The last look at the level shows the hero, the bucket taken, still
        // walking up to the book at x 235.
        const Dump& before = dumps[static_cast<std::size_t>(next - 1)];
        std::printf("before the end: %s\n", before.Text("hero").c_str());
        Expect(before.Int("inventory_items") == 1 && before.HeroState() == "walking" && before.HeroX() > 200,
               "the level ends when the book is touched");
    }
    Expect(n.Int("attempt") == 0 && n.Int("score") > 0, "the level's points are banked");
    // THE SOUK's banner falls in from the top.
    const int banner = FindFrom(dumps, next, [](const Dump& d) { return d.ShowsFrame(172); });
    Expect(banner >= 0, "the next level's banner flies in");
    if (banner >= 0 && banner + 5 < static_cast<int>(dumps.size())) {
        auto y_of = [](const Dump& d) {
            for (const SpriteLine& s : d.sprites)
                if (s.frame == 172) return s.y;
            return -1000.0;
        };
        const double y0 = y_of(dumps[static_cast<std::size_t>(banner)]);
        const double y1 = y_of(dumps[static_cast<std::size_t>(banner + 5)]);
        std::printf("banner y %.1f then %.1f\n", y0, y1);
        Expect(y1 != y0, "the banner moves");
    }
    return failures ? 1 : 0;
}

int CheckFinal(const std::string& folder) {
    const std::vector<Dump> dumps = ReadDumps(folder);
    const int scene = FindFrom(dumps, 0, [](const Dump& d) { return d.Field("final_scene", "total") > 0; });
    if (scene < 0) {
        Expect(false, "the final scene starts");
        return 1;
    }
    const Dump& s = dumps[static_cast<std::size_t>(scene)];
    std::printf("final scene: %s\n", s.Text("final_scene").c_str());
    Expect(s.Field("final_scene", "total") == 3 && s.Field("final_scene", "imam_plane") == 12,
           "3 worshippers, the imam in plane 12");
    const int title = FindFrom(dumps, scene, [](const Dump& d) { return d.Mode() == 0; });
    if (title < 0) {
        Expect(false, "the scene ends at the title");
        return 1;
    }
    const Dump& t = dumps[static_cast<std::size_t>(title)];
    std::printf("title at frame %d: %s\n", t.frame, t.Text("final_scene").c_str());
    Expect(t.Field("final_scene", "praying_together") == 3 && t.Field("final_scene", "latecomer_praying") == 1,
           "every worshipper and the latecomer pray together at the end");
    Expect(t.Field("final_scene", "ended") == 1, "the prayer ended the scene");
    Expect(t.ShowsFrame(254) && t.ShowsFrame(259), "the title pictures are shown");
    return failures ? 1 : 0;
}

}  // namespace

// After the last life: game over records the score; a click leads to the
// after-game menu and its first item to the hiscore table.
int CheckAfterGame(const std::string& folder, long expected) {
    const std::vector<Dump> dumps = ReadDumps(folder);
    if (dumps.empty()) return 1;
    const int quiz = FindFrom(dumps, 0, [](const Dump& d) { return d.Mode() == 21; });
    const int ohdm = FindFrom(dumps, quiz < 0 ? 0 : quiz, [](const Dump& d) { return d.Int("ohdm_active") == 1; });
    Expect(quiz >= 0 && ohdm >= 0, "the last life leads through the quiz into One Hit Death Mode");
    const int over = FindFrom(dumps, 0, [](const Dump& d) { return d.Mode() == 4; });
    const int menu = FindFrom(dumps, over < 0 ? 0 : over, [](const Dump& d) { return d.Mode() == 14; });
    const int table = FindFrom(dumps, menu < 0 ? 0 : menu, [](const Dump& d) { return d.Mode() == 12; });
    std::printf("quiz at %d, One Hit Death Mode at %d, game over at %d, after-game menu at %d, hiscores at %d\n",
                quiz < 0 ? -1 : dumps[static_cast<std::size_t>(quiz)].frame,
                ohdm < 0 ? -1 : dumps[static_cast<std::size_t>(ohdm)].frame,
                over < 0 ? -1 : dumps[static_cast<std::size_t>(over)].frame,
                menu < 0 ? -1 : dumps[static_cast<std::size_t>(menu)].frame,
                table < 0 ? -1 : dumps[static_cast<std::size_t>(table)].frame);
    Expect(over > ohdm && menu > over && table > menu,
           "game over after One Hit Death Mode, then the after-game menu, then the hiscore table");
    if (over < 0 || table < 0) return 1;
    // The score is in the table from the first frame of the game-over
    // screen on, for the current player, and is his personal best.
    for (const int at : {over, table}) {
        const Dump& d = dumps[static_cast<std::size_t>(at)];
        std::istringstream row(d.Text("hiscore"));
        long place = -1, points = -1;
        std::string name;
        row >> place >> points >> name;
        std::printf("frame %d: hiscore %s, best %s\n", d.frame, d.Text("hiscore").c_str(), d.Text("best").c_str());
        Expect(place == 0 && points == expected && name == "\"Player",
               "frame " + std::to_string(d.frame) + ": the score heads the hiscore table");
        Expect(d.Text("best").rfind("0 0 " + std::to_string(expected) + " ", 0) == 0,
               "frame " + std::to_string(d.frame) + ": the score is the player's personal best");
    }
    return failures ? 1 : 0;
}

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "lives" && argc == 4) return CheckLives(argv[2], argv[3]);
    if (what == "book" && argc == 5) return CheckBook(argv[3], std::atof(argv[4]));
    if (what == "final" && argc == 4) return CheckFinal(argv[3]);
    if (what == "after_game" && argc == 5) return CheckAfterGame(argv[3], std::atol(argv[4]));
    if (what == "quiz_won" && argc == 4) return CheckQuizWon(argv[3]);
    std::fprintf(stderr, "usage: play_check lives|quiz_won|book|final|after_game DATA RUN [SECONDS|SCORE]\n");
    return 2;
}
