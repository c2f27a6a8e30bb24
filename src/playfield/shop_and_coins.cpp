// The shop, the inventory row, and the coins that fly to their counter.
#include <cmath>
#include <cstdio>

#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/scrolly_text.h"
#include "playfield/ground.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

i32 inventory[INVENTORY_SIZE] = {};
i32 inventory_count = 0;
i32 inv_x = 0;
i32 inv_y = 0;
i32 inv_last_width = 0;

u32 shop_retry_time[NUM_SHOP_GROUPS] = {};
u32 coins_message_time = 0;

i16 level_coins[NUM_COINS][4] = {};

namespace {

constexpr u32 COINS_MESSAGE_MS = 1200;
constexpr u32 COINS_MESSAGE_REPEAT_MS = 1000;
constexpr u16 FIRST_NON_FRAME = 512;
constexpr i32 GROUP_3_RETRY_MS = 1000;
constexpr f32 COIN_ARRIVAL_DISTANCE = 10;

constexpr const char* NUMBER_WORDS[] = {"zero", "one", "two", "three", "four", "five",
                                        "six",  "seven", "eight", "nine", "ten"};

void ShopGroup(Sprite* item, int group) {
    // The wait belongs to the group, not the item: after one touch, bought or not, the other items
    // of the group are ignored too, for as many milliseconds as the touched item's Param says.
    if (now_ms <= shop_retry_time[group]) return;
    BuyItem(item);
    shop_retry_time[group] = now_ms + static_cast<u32>(item->Param);
}

void PlaceInRow(Sprite* item, i32 width) {
    // The same spacing as in CollectItem. If the two differed, items would shift when
    // LayoutInventory rebuilds the row.
    inv_x -= (inv_last_width + width) / 2 + 2;
    inv_last_width = width;
    item->fXPos = static_cast<f32>(inv_x);
    item->fYPos = static_cast<f32>(inv_y);
}

}  // namespace

// --- Shop -----------------------------------------------------------------

void FormatCoinsNeeded(i32 price, char* text, int size) {
    char digits[16];
    const char* word = digits;
    // Up to ten the price is a word, otherwise digits holds it: 1 gives "one coin needed!" and 12
    // gives "12 coins needed!". A text too long for size is cut short by snprintf.
    if (price >= 0 && price <= 10)
        word = NUMBER_WORDS[price];
    else
        std::snprintf(digits, sizeof digits, "%d", price);
    std::snprintf(text, static_cast<size_t>(size), "%s %s needed!", word, price == 1 ? "coin" : "coins");
}

// Takes the item for its price, or says how many coins it needs.
void BuyItem(Sprite* item) {
    // The cast turns negative sequence codes into large numbers (-5 becomes 65531), so one
    // comparison turns away both those and values from 512 up.
    if (static_cast<u16>(item->AnimFrame) >= FIRST_NON_FRAME || (item->Flags & SF_INVENTORY)) return;
    if (CoinsHeld >= item->Price) {
        CollectItem(item);
        CoinsHeld -= item->Price;
        return;
    }
    // Keeps a hero standing at the item from setting off the message and its sound on each touch.
    // The repeat time of 1000 ms is shorter than the 1200 ms given to the message, so it can stay
    // up without a gap.
    if (coins_message_time > now_ms) return;
    char text[64];
    FormatCoinsNeeded(item->Price, text, sizeof text);
    ShowMessage(text, COINS_MESSAGE_MS);
    PlayTableSound(item, FindSoundIndex("WhistleDown02"));
    coins_message_time = now_ms + COINS_MESSAGE_REPEAT_MS;
}

void ShopGroup1(Sprite* item) { ShopGroup(item, 0); }
void ShopGroup2(Sprite* item) { ShopGroup(item, 1); }
void ShopGroup3(Sprite* item) {
    // Overwrites the item's own Param, so this group waits 1000 ms whatever the level set.
    item->Param = GROUP_3_RETRY_MS;
    ShopGroup(item, 2);
}

// --- Inventory row --------------------------------------------------------

void LayoutInventory() {
    // Starts again from the right edge and goes through the table in slot order, so the row may be
    // arranged differently from the order of collecting. The inventory list is filled here;
    // CollectItem places the sprite but does not enter it. inv_y is taken as ResetPickupState left
    // it.
    inventory_count = 0;
    inv_x = screen_width;
    inv_last_width = 0;
    for (i32 slot = 0; slot < MAX_SPRITES && inventory_count < INVENTORY_SIZE; slot++) {
        Sprite* s = sprite[slot];
        if (!s || s->is_active == 0 || !(s->Flags & SF_INVENTORY)) continue;
        inventory[inventory_count++] = slot;
        PlaceInRow(s, s->ScreenBox.x2 - s->ScreenBox.x1);
    }
}

void ResetPickupState() {
    CoinsHeld = 0;
    key_taken = 0;
    bucket_taken = 0;
    inventory_count = 0;
    inv_x = screen_width;
    inv_y = screen_height - 1;
    inv_last_width = 0;
}

// --- Coins ----------------------------------------------------------------

void PlaceCoins(i32 first_slot) {
    const i32 sound = FindSoundIndex("CoinCollect01");
    for (int i = 0; i < NUM_COINS && first_slot + i < MAX_SPRITES; i++) {
        Sprite* coin = sprite[first_slot + i];
        // A stored position of (100, 200) puts the coin at (108, 184).
        InitSprite(coin, static_cast<f32>(level_coins[i][0] + 8), static_cast<f32>(level_coins[i][1] - 16), 10, 10,
                   SEQ_COIN, nullptr, SF_PICKUP, 2, 500);
        coin->on_touch = TouchCoin;
        coin->TouchSound = sound;
    }
    Sprite* icon = sprite[COIN_ICON_SLOT];
    InitSprite(icon, 10, 18, 10, 10, SEQ_COIN, CoinCounterRoutine, SF_SCREEN, -1, 0);
    // The counter stays hidden until CoinArrives shows it.
    icon->is_active = 0;
}

// The coin leaves the level for the screen and flies to the counter icon.
void TouchCoin(Sprite* coin) {
    // SF_PICKUP is cleared below, so a coin already on its way cannot be taken twice.
    if (!(coin->Flags & SF_PICKUP)) return;
    const Sprite* icon = sprite[COIN_ICON_SLOT];
    // The change from level to screen position has to come before the speeds are worked out, since
    // the icon's position is a screen one. A coin at x 700 with the screen at 500 becomes 200, and
    // with the icon at 10 its speed is (10 - 200) / 100 = -1.9.
    coin->fXPos -= static_cast<f32>(screen_xpos);
    coin->fYPos -= static_cast<f32>(screen_ypos);
    coin->routine = CoinFlyRoutine;
    coin->on_touch = nullptr;
    coin->Flags = (coin->Flags & ~SF_PICKUP) | SF_SCREEN | SF_SILENT_COLLECT;
    coin->XVel = (icon->fXPos - coin->fXPos) / COIN_FLIGHT_TICKS;
    coin->Yvel = (icon->fYPos - coin->fYPos) / COIN_FLIGHT_TICKS;
}

void CoinFlyRoutine(Sprite* coin) {
    const Sprite* icon = sprite[COIN_ICON_SLOT];
    // A window of 10 px on both axes, because the coin's steps need not land exactly on the icon.
    if (std::fabs(icon->fXPos - coin->fXPos) < COIN_ARRIVAL_DISTANCE &&
        std::fabs(icon->fYPos - coin->fYPos) < COIN_ARRIVAL_DISTANCE)
        CoinArrives(coin);
}

void CoinArrives(Sprite* coin) {
    coin->is_active = 0;
    coin->on_touch = nullptr;
    coin->routine = nullptr;
    StopMotion(coin);
    coin->Flags = (coin->Flags & ~SF_PICKUP) | SF_SCREEN;
    sprite[COIN_ICON_SLOT]->is_active = 1;
    // The coin and its points count on arrival, not on touch, so a coin still in flight cannot be
    // spent in BuyItem.
    CoinsHeld += 1;
    level_score += coin->Points;
}

// Shows the coins held beside the icon during play; hides it elsewhere.
void CoinCounterRoutine(Sprite* icon) {
    if (game_mode != MODE_PLAY) {
        icon->is_active = 0;
        return;
    }
    icon->is_active = 1;
    DrawNumber(static_cast<i32>(icon->fXPos) + 16, static_cast<i32>(icon->fYPos) + 1, CoinsHeld);
}
