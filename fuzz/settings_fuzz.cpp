// The settings block on any bytes; an accepted block must survive being
// written back and read again, and the players and hiscores read from it
// must stand up to a game's end (a best score, a hiscore, a saved game).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/players.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDefaultSettings();
    if (!DecodeSettings(data, size)) return 0;
    std::vector<u8> block(SETTINGS_SIZE);
    EncodeSettings(block.data());
    if (!DecodeSettings(block.data(), block.size())) std::abort();
    std::vector<u8> again(SETTINGS_SIZE);
    EncodeSettings(again.data());
    if (std::memcmp(block.data(), again.data(), SETTINGS_SIZE) != 0) std::abort();

    if (PlayerRecord* player = CurrentPlayer()) {
        volatile std::size_t length = std::strlen(player->name);
        (void)length;
    }
    RecordPersonalBest(current_player, 12345);
    RecordHiscore(current_player, 12345);
    SortHiscores();
    StoreSavedGame(3, 1, 12345);
    EncodeSettings(block.data());
    return 0;
}
