#include "shell/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/bytes.h"
#include "core/frame_timing.h"
#include "core/options.h"
#include "frontend/players.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "graphics/present.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "platform/window.h"

i32 window_maximized = 0;

namespace {

// Where each field sits in the block.
constexpr std::size_t AT_SIZE = 0;
constexpr std::size_t AT_TAG = 4;
constexpr std::size_t AT_CURSOR = 8;
constexpr std::size_t AT_RESERVED_12 = 12;
constexpr std::size_t AT_WINDOW_RECT = 16;
constexpr std::size_t AT_RESERVED_32 = 32;
constexpr std::size_t AT_WIDTH = 48;
constexpr std::size_t AT_HEIGHT = 52;
constexpr std::size_t AT_RESERVED_56 = 56;
constexpr std::size_t AT_MAXIMIZED = 60;
constexpr std::size_t AT_PLAYERS = 64;
constexpr std::size_t PLAYER_SIZE = 1164;
constexpr std::size_t AT_HISCORES = AT_PLAYERS + MAX_PLAYERS * PLAYER_SIZE;  // 11704
constexpr std::size_t HISCORE_SIZE = 32;
constexpr std::size_t AT_CURRENT_PLAYER = AT_HISCORES + NUM_HISCORES * HISCORE_SIZE;  // 12024
constexpr std::size_t AT_SPEED = 12028;
constexpr std::size_t AT_SOFT_BLIT = 12032;
constexpr std::size_t AT_MOUSE_ADJUST = 12036;
constexpr std::size_t AT_COLOR_RESET = 12040;
constexpr std::size_t AT_AUTO_SPEED = 12044;
constexpr std::size_t AT_DIGIT_STYLE = 12048;
constexpr std::size_t AT_DRUM_VOLUME = 12052;
constexpr std::size_t AT_RESERVED_12056 = 12056;
static_assert(AT_CURRENT_PLAYER == 12024 && AT_RESERVED_12056 + 4 == SETTINGS_SIZE);

// Within a player record.
constexpr std::size_t PLAYER_BEST = 24;
constexpr std::size_t PLAYER_CREATED = 104;
constexpr std::size_t PLAYER_NEWEST_BEST = 108;
constexpr std::size_t PLAYER_SAVED_LIVES = 112;
constexpr std::size_t PLAYER_SAVED_LEVEL = 116;
constexpr std::size_t PLAYER_SAVED_SCORE = 120;
constexpr std::size_t PLAYER_ORDER_DIFFICULTY = 124;
constexpr std::size_t PLAYER_ORDER_NEXT = 128;
constexpr std::size_t PLAYER_ORDER_COUNT = 132;
constexpr std::size_t PLAYER_QUESTION_ORDER = 136;
constexpr std::size_t PLAYER_DIFFICULTY = 1160;
static_assert(PLAYER_QUESTION_ORDER + 2 * QUESTION_ORDER_SIZE == PLAYER_DIFFICULTY);
static_assert(PLAYER_DIFFICULTY + 4 == PLAYER_SIZE);
// Within a hiscore entry.
constexpr std::size_t HISCORE_CREATED = 24;
constexpr std::size_t HISCORE_SCORE = 28;

// Speeds the keypad keys can reach; a saved speed outside them is ignored.
constexpr i32 MIN_SPEED_PERCENT = 2;
constexpr i32 MAX_SPEED_PERCENT = 3000;

// Fields the game writes for completeness but does not use while it runs:
// kept as read, so a file comes back as it went in.
struct FileOnlyFields {
    i32 cursor_flag;
    i32 reserved_12;
    i32 window_rect[4];
    i32 reserved_32[4];
    i32 width;
    i32 height;
    i32 reserved_56;
    i32 saved_speed;
    i32 reserved_12056;
};
FileOnlyFields file_fields;

SettingsSaveCheck save_check = nullptr;

// The start found a settings file it could not read: saving the defaults
// would put them in place of the player's file.
bool unread_file = false;

void GetName(const u8* p, char (&name)[PLAYER_NAME_SIZE]) {
    std::memcpy(name, p, PLAYER_NAME_SIZE);
    // A name without its end is cut short rather than read past.
    if (!std::memchr(name, 0, PLAYER_NAME_SIZE)) name[PLAYER_NAME_SIZE - 1] = 0;
}

void GetPlayer(const u8* p, PlayerRecord* player) {
    GetName(p, player->name);
    for (i32 i = 0; i < NUM_BESTS; i++) {
        player->best[i].score = GetI32LE(p + PLAYER_BEST + 8 * i);
        player->best[i].when = GetU32LE(p + PLAYER_BEST + 8 * i + 4);
    }
    player->created = GetU32LE(p + PLAYER_CREATED);
    player->newest_best = GetI32LE(p + PLAYER_NEWEST_BEST);
    player->saved_lives = GetI32LE(p + PLAYER_SAVED_LIVES);
    player->saved_level = GetI32LE(p + PLAYER_SAVED_LEVEL);
    player->saved_score = GetI32LE(p + PLAYER_SAVED_SCORE);
    player->order_difficulty = GetI32LE(p + PLAYER_ORDER_DIFFICULTY);
    player->order_next = GetI32LE(p + PLAYER_ORDER_NEXT);
    player->order_count = GetI32LE(p + PLAYER_ORDER_COUNT);
    for (i32 i = 0; i < QUESTION_ORDER_SIZE; i++)
        player->question_order[i] = GetI16LE(p + PLAYER_QUESTION_ORDER + 2 * i);
    player->difficulty = GetI32LE(p + PLAYER_DIFFICULTY);
}

void PutPlayer(u8* p, const PlayerRecord& player) {
    std::memcpy(p, player.name, PLAYER_NAME_SIZE);
    for (i32 i = 0; i < NUM_BESTS; i++) {
        PutI32LE(p + PLAYER_BEST + 8 * i, player.best[i].score);
        PutU32LE(p + PLAYER_BEST + 8 * i + 4, player.best[i].when);
    }
    PutU32LE(p + PLAYER_CREATED, player.created);
    PutI32LE(p + PLAYER_NEWEST_BEST, player.newest_best);
    PutI32LE(p + PLAYER_SAVED_LIVES, player.saved_lives);
    PutI32LE(p + PLAYER_SAVED_LEVEL, player.saved_level);
    PutI32LE(p + PLAYER_SAVED_SCORE, player.saved_score);
    PutI32LE(p + PLAYER_ORDER_DIFFICULTY, player.order_difficulty);
    PutI32LE(p + PLAYER_ORDER_NEXT, player.order_next);
    PutI32LE(p + PLAYER_ORDER_COUNT, player.order_count);
    for (i32 i = 0; i < QUESTION_ORDER_SIZE; i++)
        PutI16LE(p + PLAYER_QUESTION_ORDER + 2 * i, player.question_order[i]);
    PutI32LE(p + PLAYER_DIFFICULTY, player.difficulty);
}

// A saved game no play can leave behind (a damaged or hand-made file) would
// start a game whose numbers overflow: it is dropped, the player kept.
void DropDamagedSavedGame(PlayerRecord* player) {
    if (SavedGameInRange(*player)) return;
    std::fprintf(stderr,
                 "abuzelbo: the saved game of %s (%ld lives, level %ld, %ld points) is damaged; it is dropped\n",
                 player->name, static_cast<long>(player->saved_lives), static_cast<long>(player->saved_level),
                 static_cast<long>(player->saved_score));
    player->saved_lives = player->saved_level = player->saved_score = 0;
}

void GetHiscore(const u8* p, HiscoreEntry* entry) {
    GetName(p, entry->name);
    entry->created = GetU32LE(p + HISCORE_CREATED);
    entry->score = GetI32LE(p + HISCORE_SCORE);
}

void PutHiscore(u8* p, const HiscoreEntry& entry) {
    std::memcpy(p, entry.name, PLAYER_NAME_SIZE);
    PutU32LE(p + HISCORE_CREATED, entry.created);
    PutI32LE(p + HISCORE_SCORE, entry.score);
}

void GetInts(const u8* p, i32* values, i32 count) {
    for (i32 i = 0; i < count; i++) values[i] = GetI32LE(p + 4 * i);
}

void PutInts(u8* p, const i32* values, i32 count) {
    for (i32 i = 0; i < count; i++) PutI32LE(p + 4 * i, values[i]);
}

// The file's path with `suffix` added.
bool SettingsPathWith(const char* suffix, char* buffer, std::size_t size) {
    const int n = std::snprintf(buffer, size, "%s/%s%s", ConfigDir(), SETTINGS_FILE_NAME, suffix);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

// Copies of rejected files kept: ".bad" the newest, then ".bad.1" up to
// ".bad.4" the oldest.
constexpr int KEPT_BAD_COPIES = 5;

bool BadCopyPath(int n, char* buffer, std::size_t size) {
    char suffix[16];
    if (n == 0)
        std::snprintf(suffix, sizeof suffix, ".bad");
    else
        std::snprintf(suffix, sizeof suffix, ".bad.%d", n);
    return SettingsPathWith(suffix, buffer, size);
}

// Each kept copy moves one number up; the oldest falls out.
void MakeRoomForBadCopy() {
    char from[4096], to[4096];
    for (int n = KEPT_BAD_COPIES - 1; n >= 1; n--)
        if (BadCopyPath(n - 1, from, sizeof from) && BadCopyPath(n, to, sizeof to)) std::rename(from, to);
}

// A file that is there but not ours is kept aside before the defaults
// replace it at exit; earlier ones are kept too.
void SetRejectedFileAside(const char* path, const char* why) {
    char bad[4096];
    if (BadCopyPath(0, bad, sizeof bad)) MakeRoomForBadCopy();
    if (BadCopyPath(0, bad, sizeof bad) && std::rename(path, bad) == 0)
        std::fprintf(stderr, "abuzelbo: %s %s; kept as %s, starting with the default settings\n", path, why, bad);
    else
        std::fprintf(stderr, "abuzelbo: %s %s; starting with the default settings\n", path, why);
}

// Fills in what the block says about the present moment.
void TakeWindowAndSpeed() {
    file_fields.cursor_flag = 1;  // the cursor stays visible in this game
    file_fields.reserved_12 = 1;
    file_fields.saved_speed = speed_percent;
    file_fields.width = screen_width;
    file_fields.height = screen_height;
    // Without a window (start-up failed early) the last known place stays.
    if (!GameWindowExists()) return;
    i32* r = file_fields.window_rect;
    GetGameWindowRect(&r[0], &r[1], &r[2], &r[3]);
    window_maximized = GameWindowMaximized() ? 1 : 0;
}

bool WriteAll(int fd, const u8* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// What a new settings file's name has after the settings file's own name,
// before mkostemp's six characters.
constexpr const char* NEW_FILE_MARK = ".new-";

// Writes the block to a new file of a name no other game uses, made from
// `temp` ("....XXXXXX", which gets the name), flushed to the disk, with the
// permissions `mode`. Sets errno on failure.
bool WriteFlushedFile(char* temp, mode_t mode, const u8* block) {
    const int fd = mkostemp(temp, O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, block, SETTINGS_SIZE) && fsync(fd) == 0;
    const int saved_errno = errno;
    const bool closed = close(fd) == 0;
    if (!written) errno = saved_errno;
    if (written && closed) return true;
    unlink(temp);
    return false;
}

// The rename is on the disk only once the folder is flushed too.
void FlushFolder(const char* dir) {
    const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Where a save goes: a symlinked settings file is saved through to the
// file the link names, so the player's link stays a link. A link to a link
// is followed too, a few deep.
bool SaveTarget(const char* path, char* target, std::size_t size) {
    std::snprintf(target, size, "%s", path);
    for (int depth = 0; depth < 8; depth++) {
        char link[4096];
        const ssize_t n = readlink(target, link, sizeof link - 1);
        if (n < 0) return true;  // not a link: the file itself, or none yet
        link[n] = 0;
        char next[4096];
        const char* slash = std::strrchr(target, '/');
        // A relative link is relative to the folder the link is in.
        const int folder = slash ? static_cast<int>(slash - target) : 0;
        const int len = link[0] == '/' || !slash ? std::snprintf(next, sizeof next, "%s", link)
                                                 : std::snprintf(next, sizeof next, "%.*s/%s", folder, target, link);
        if (len <= 0 || static_cast<std::size_t>(len) >= size) return false;
        std::memcpy(target, next, static_cast<std::size_t>(len) + 1);
    }
    errno = ELOOP;
    return false;
}

// The folder part of `path`, for the flush after the rename.
void FolderOf(const char* path, char* folder, std::size_t size) {
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        std::snprintf(folder, size, ".");
    else
        std::snprintf(folder, size, "%.*s", static_cast<int>(slash == path ? 1 : slash - path), path);
}

// A game holds a lock on its settings folder from its start to its end, so
// that a second game on the same folder knows: its save would throw away
// the first one's (or the first one's would throw away its own).
int lock_fd = -1;
char locked_folder[4096];
bool folder_in_use = false;

void LockSettingsFolder() {
    if (lock_fd >= 0 && std::strcmp(locked_folder, ConfigDir()) == 0) return;
    if (lock_fd >= 0) close(lock_fd);
    lock_fd = -1;
    folder_in_use = false;
    if (!EnsureConfigDir()) return;  // the save says so
    const int fd = open(ConfigDir(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock_fd = fd;
        std::snprintf(locked_folder, sizeof locked_folder, "%s", ConfigDir());
        return;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    if (!busy) return;
    folder_in_use = true;
    std::fprintf(stderr,
                 "abuzelbo: another game is using the settings in %s; this one plays, but will not save its "
                 "settings\n",
                 ConfigDir());
}

// A new file a save left behind when its game was killed before the
// rename: the settings file's name, NEW_FILE_MARK and the six letters or
// digits mkostemp chose. A name of the player's own ("kvwinconf.dat.old")
// never looks like one.
bool IsLeftoverNewFile(const char* name) {
    const std::size_t base = std::strlen(SETTINGS_FILE_NAME), mark = std::strlen(NEW_FILE_MARK);
    if (std::strncmp(name, SETTINGS_FILE_NAME, base) != 0 || std::strncmp(name + base, NEW_FILE_MARK, mark) != 0 ||
        std::strlen(name + base + mark) != 6)
        return false;
    for (const char* c = name + base + mark; *c; c++)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// With the folder's lock held no other game is saving there, so any new
// file in it is left over from a game that did not finish its save.
void RemoveLeftoverNewFiles() {
    DIR* folder = opendir(ConfigDir());
    if (!folder) return;
    while (const dirent* entry = readdir(folder))
        if (IsLeftoverNewFile(entry->d_name)) unlinkat(dirfd(folder), entry->d_name, 0);
    closedir(folder);
}

// Whether the file at `path` is exactly `block`: then saving would only
// wear the disk and keep the player waiting on the flushes.
bool FileHoldsBlock(const char* path, const u8* block) {
    static u8 on_disk[SETTINGS_SIZE];
    std::size_t got = 0;
    return ReadWholeFileInto(path, on_disk, sizeof on_disk, &got) == FILE_READ_OK && got == SETTINGS_SIZE &&
           std::memcmp(on_disk, block, SETTINGS_SIZE) == 0;
}

}  // namespace

bool SettingsFilePath(char* buffer, std::size_t size) { return SettingsPathWith("", buffer, size); }

void EncodeSettings(u8* block) {
    std::memset(block, 0, SETTINGS_SIZE);
    PutU32LE(block + AT_SIZE, static_cast<u32>(SETTINGS_SIZE));
    PutU32LE(block + AT_TAG, SETTINGS_TAG);
    PutI32LE(block + AT_CURSOR, file_fields.cursor_flag);
    PutI32LE(block + AT_RESERVED_12, file_fields.reserved_12);
    PutInts(block + AT_WINDOW_RECT, file_fields.window_rect, 4);
    PutInts(block + AT_RESERVED_32, file_fields.reserved_32, 4);
    PutI32LE(block + AT_WIDTH, file_fields.width);
    PutI32LE(block + AT_HEIGHT, file_fields.height);
    PutI32LE(block + AT_RESERVED_56, file_fields.reserved_56);
    PutI32LE(block + AT_MAXIMIZED, window_maximized);
    for (i32 i = 0; i < MAX_PLAYERS; i++) PutPlayer(block + AT_PLAYERS + PLAYER_SIZE * i, players[i]);
    for (i32 i = 0; i < NUM_HISCORES; i++) PutHiscore(block + AT_HISCORES + HISCORE_SIZE * i, hiscores[i]);
    PutI32LE(block + AT_CURRENT_PLAYER, current_player);
    PutI32LE(block + AT_SPEED, file_fields.saved_speed);
    PutI32LE(block + AT_SOFT_BLIT, soft_blit);
    PutI32LE(block + AT_MOUSE_ADJUST, mouse_adjust);
    PutI32LE(block + AT_COLOR_RESET, color_reset);
    PutI32LE(block + AT_AUTO_SPEED, auto_speed);
    PutI32LE(block + AT_DIGIT_STYLE, digit_style);
    PutI32LE(block + AT_DRUM_VOLUME, drum_volume);
    PutI32LE(block + AT_RESERVED_12056, file_fields.reserved_12056);
}

bool DecodeSettings(const u8* bytes, std::size_t size) {
    if (size < SETTINGS_SIZE || GetU32LE(bytes + AT_SIZE) != SETTINGS_SIZE || GetU32LE(bytes + AT_TAG) != SETTINGS_TAG)
        return false;
    file_fields.cursor_flag = GetI32LE(bytes + AT_CURSOR);
    file_fields.reserved_12 = GetI32LE(bytes + AT_RESERVED_12);
    GetInts(bytes + AT_WINDOW_RECT, file_fields.window_rect, 4);
    GetInts(bytes + AT_RESERVED_32, file_fields.reserved_32, 4);
    file_fields.width = GetI32LE(bytes + AT_WIDTH);
    file_fields.height = GetI32LE(bytes + AT_HEIGHT);
    file_fields.reserved_56 = GetI32LE(bytes + AT_RESERVED_56);
    window_maximized = GetI32LE(bytes + AT_MAXIMIZED);
    for (i32 i = 0; i < MAX_PLAYERS; i++) {
        GetPlayer(bytes + AT_PLAYERS + PLAYER_SIZE * i, &players[i]);
        DropDamagedSavedGame(&players[i]);
    }
    for (i32 i = 0; i < NUM_HISCORES; i++) GetHiscore(bytes + AT_HISCORES + HISCORE_SIZE * i, &hiscores[i]);
    current_player = GetI32LE(bytes + AT_CURRENT_PLAYER);
    file_fields.saved_speed = GetI32LE(bytes + AT_SPEED);
    soft_blit = GetI32LE(bytes + AT_SOFT_BLIT);
    mouse_adjust = GetI32LE(bytes + AT_MOUSE_ADJUST);
    color_reset = GetI32LE(bytes + AT_COLOR_RESET);
    auto_speed = GetI32LE(bytes + AT_AUTO_SPEED);
    digit_style = GetI32LE(bytes + AT_DIGIT_STYLE);
    drum_volume = GetI32LE(bytes + AT_DRUM_VOLUME);
    file_fields.reserved_12056 = GetI32LE(bytes + AT_RESERVED_12056);

    const i32 speed = file_fields.saved_speed;
    if (speed >= MIN_SPEED_PERCENT && speed <= MAX_SPEED_PERCENT) {
        speed_percent = speed;
        speed_scale = static_cast<f32>(speed_percent / 100.0);
    }
    return true;
}

i32 LoadSettings() {
    unread_file = false;
    char path[4096];
    if (!SettingsFilePath(path, sizeof path)) return 0;
    LockSettingsFolder();
    if (lock_fd >= 0) RemoveLeftoverNewFiles();
    int fd;
    u64 size;
    const FileReadResult opened = OpenRegularFile(path, &fd, &size);
    if (opened != FILE_READ_OK) {
        // A missing file, or a folder that cannot be reached (reported
        // once, by the save), is a first start.
        const char* why = FileReadResultText(opened);
        if (opened == FILE_READ_CANNOT_OPEN && access(path, F_OK) != 0) return 0;
        // Something is there that we cannot read: the player's file as
        // another user left it, say. It must outlive this game.
        unread_file = true;
        std::fprintf(stderr,
                     "abuzelbo: cannot read %s: %s; playing with the default settings, which will not be "
                     "saved over it\n",
                     path, why);
        return 0;
    }
    static u8 block[SETTINGS_SIZE];
    std::size_t got = 0;
    while (got < SETTINGS_SIZE) {
        const ssize_t n = read(fd, block + got, SETTINGS_SIZE - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got < SETTINGS_SIZE) {
        SetRejectedFileAside(path, "is too short");
        return 0;
    }
    if (!DecodeSettings(block, got)) {
        SetRejectedFileAside(path, "is not a settings file of this game");
        return 0;
    }
    return 1;
}

void SetDefaultSettings() {
    file_fields = FileOnlyFields{};
    file_fields.reserved_12056 = 100;
    window_maximized = 0;
    SetDefaultPlayers(CalendarTime());
    soft_blit = 0;
    SetDefaultOptions();
}

void SetSettingsSaveCheck(SettingsSaveCheck check) { save_check = check; }

void SaveSettings() {
    TakeWindowAndSpeed();
    static u8 block[SETTINGS_SIZE];
    EncodeSettings(block);

    char path[4096], target[4096], temp[4096], folder[4096];
    if (!SettingsFilePath(path, sizeof path)) {
        std::fprintf(stderr, "abuzelbo: the settings folder's name is too long; the settings are not saved\n");
        return;
    }
    if (folder_in_use) {
        std::fprintf(stderr, "abuzelbo: another game was using %s; the settings are not saved\n", ConfigDir());
        return;
    }
    if (unread_file && access(path, F_OK) == 0) {
        std::fprintf(stderr,
                     "abuzelbo: %s could not be read when the game started; the settings are not saved over it\n",
                     path);
        return;
    }
    if (!SaveTarget(path, target, sizeof target) ||
        std::snprintf(temp, sizeof temp, "%s%sXXXXXX", target, NEW_FILE_MARK) >= static_cast<int>(sizeof temp)) {
        std::fprintf(stderr, "abuzelbo: cannot follow the link %s: %s; the settings are not saved\n", path,
                     std::strerror(errno));
        return;
    }
    if (FileHoldsBlock(target, block)) return;
    if (!EnsureConfigDir()) {
        std::fprintf(stderr, "abuzelbo: cannot make the folder %s: %s; the settings are not saved\n", ConfigDir(),
                     std::strerror(errno));
        return;
    }
    // The new file keeps the old one's permissions.
    struct stat old_file;
    const mode_t mode = stat(target, &old_file) == 0 ? old_file.st_mode & 07777 : 0644;
    if (!WriteFlushedFile(temp, mode, block)) {
        std::fprintf(stderr, "abuzelbo: cannot write a new settings file beside %s: %s; the settings are not saved\n",
                     target, std::strerror(errno));
        return;
    }
    if (save_check && !save_check(temp)) return;
    if (std::rename(temp, target) != 0) {
        std::fprintf(stderr, "abuzelbo: cannot replace %s: %s; the settings are not saved\n", target,
                     std::strerror(errno));
        unlink(temp);
        return;
    }
    FolderOf(target, folder, sizeof folder);
    FlushFolder(folder);
    PersistConfigDir();
}
