// The two quiz screens: the start frame, then asking, answering and
// showing each result until the quiz is over.
#include "quiz/quiz.h"

#include <cstdio>
#include <iterator>

#include "core/game_mode.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/state.h"
#include "frontend/players.h"
#include "graphics/palette.h"
#include "graphics/scrolly_text.h"
#include "input/pointer.h"
#include "play/level_start.h"
#include "play/lives.h"
#include "play/screens.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

i32 num_questions = 0;
i32 quiz_count = 0;
i32 questions_total = 0;
i32 needed_for_life = 0;
i32 needed_for_bonus = 0;
i32 questions_asked = 0;
i32 correct_so_far = 0;
i32 life_progress = 0;
i32 bonus_progress = 0;
i32 last_correct = 0;
i32 correct_answer = 0;
i32 hovered_answer = -1;
i32 question_number = -1;
u32 result_until = 0;
const char* result_phrase = "";
u32 jingle_time = 0;
i32 jingle_sound = -1;
QuizBank quiz_bank = {nullptr, 0};
// The last four numbers are the area. Its width, 300 here and 260 for the answers, matches the
// wrap widths in the layout code.
QuizLineList question_lines = {0, 0, 0, kQuizLineStep, 10, 6, 310, 58, {}};
QuizLineList answer_lines = {0, 0, 0, kQuizLineStep, 50, 68, 310, 192, {}};

namespace {

struct Phrase {
    const char* sound;  // the spoken phrase
    const char* text;   // shown in the middle of the screen
};

const Phrase kRightPhrases[] = {
    {"Takbir", "Allahu Akbar!"},
    {"LaIllaha", "La ilaha illa Allah!"},
    {"MaSha", "Ma Sha-Allah!"},
    {"Jazak", "Jazak Allahu khairan!"},
    {"Alhamdu", "Al Hamdu li-llah!!"},
};
const Phrase kWrongPhrases[] = {
    {"Subhan", "Subhan Allah!"},
    {"Audhu", "A'udhu billah!"},
    {"YaRabb", "Ya Rabb!"},
    {"YaAllah", "Ya Allah"},
};
const char* const kRightJingles[] = {"Twirly", "WhistleUp", "WhoopUp"};
const char* const kWrongJingles[] = {"WhistleDown01", "WhistleDown02"};

constexpr u32 kResultMs = 2000;
// Has to stay below kResultMs: ResultFrame plays the jingle, and it stops running once the result
// is over.
constexpr u32 kJingleDelayMs = 1300;
constexpr u32 kAnswerClickBlockMs = 1500;
constexpr u32 kLifeMessageMs = 700;
constexpr i32 kResultY = 140;
// Red is in the low byte: 220, 200, 220 packs to 0x00DCC8DC.
constexpr u32 kPhraseColour = 220 | 200 << 8 | 220 << 16;
constexpr i32 kPlayScreenWidth = 320;
// A damaged question is skipped; this many in a row end the search for
// this frame's question.
constexpr i32 kMaxSkippedQuestions = kQuizRange;

const char* const kBankName = "vorlenta.x";

Sprite* Hero() { return sprite[ZELBO]; }

// With no player selected the quiz runs at difficulty 0.
i32 Difficulty() {
    const PlayerRecord* player = CurrentPlayer();
    return player ? player->difficulty : 0;
}

void HideLevelTitleWhenDimmed(ScreenFade*) { ShowLevelTitle(0); }

// Leaves the area alone, and the old line texts too: line_count alone decides which lines are
// valid.
void EmptyLines(QuizLineList* list) {
    list->line_count = 0;
    list->first_line = 0;
    list->lines_drawn = 0;
    list->line_step = kQuizLineStep;
}

// The status line in the message box, shown until the quiz switches it
// off.
void ShowStatusLine() {
    // StartResult counts a question only once it is answered, so the one on screen is still
    // included: with 5 in the quiz and 2 answered, the line says 3 left.
    const i32 left = questions_total - questions_asked;
    char so_far[64] = "";
    if (correct_so_far > 0)
        std::snprintf(so_far, sizeof so_far, " You have answered %ld correctly so far.",
                      static_cast<long>(correct_so_far));
    ResetMessageBox();
    RenderMessageText("You have %ld %s left.%s %d correct %s needed to win one 'life'!.", static_cast<long>(left),
                      left == 1 ? "question" : "questions", so_far, needed_for_life,
                      needed_for_life == 1 ? "answer is" : "answers are");
    message_until = 0;
    message_on = 1;
}

void ShowMessageLine(const char* text) {
    ResetMessageBox();
    RenderMessageText("%s", text);
    message_until = 0;
    message_on = 1;
}

// After an answer: the phrase spoken and shown, the jingle a little later.
void StartResult(const Phrase& phrase, const char* jingle, i32 state) {
    result_phrase = phrase.text;
    // The only place where a question is counted, right or wrong; NextQuestion compares this with
    // questions_total to end the quiz.
    questions_asked += 1;
    quiz_state = state;
    result_until = now_ms + kResultMs;
    ShowBanner(1);
    ShowLevelTitle(0);
    jingle_time = now_ms + kJingleDelayMs;
    jingle_sound = FindSoundIndex(jingle);
    SayPhrase(Hero(), phrase.sound);
}

// Asks the next question of the order; one that cannot be laid out is
// skipped. False when none could be asked.
bool AskNextQuestion() {
    // Every try takes a further number from the order, so a skipped question is used up as well.
    for (i32 tries = 0; tries < kMaxSkippedQuestions; ++tries) {
        const i32 number = NextQuestionNumber(Difficulty());
        if (number < 0) return false;
        // An empty bank has a count of 0, so after a failed load every number is skipped and the
        // search ends with false.
        if (static_cast<u32>(number) >= QuizBankCount(&quiz_bank) ||
            QuizQuestionFault(&quiz_bank, number) != nullptr)
            continue;
        AskQuestion(number);
        return true;
    }
    return false;
}

// Leaves the quiz with a fade back to the game palette. With a life won, the level restarts; with
// none, play goes on in one-hit-death mode on a single life.
void EndQuiz() {
    ScreenFade_Init(&screen_fade, dimmed_palette, game_palette, FADE_STEPS);
    ScreenFade_Start(&screen_fade, 1);
    game_mode = MODE_PLAY;
    quiz_state = 0;
    ShowQuizToken(0);
    ResetMessageBox();
    if (lives > 0) {
        RestartLevel(level, attempt);
        return;
    }
    lives = 1;
    restart_pending = 0;
    power = 1;
    ohdm_active = 1;
    StartOneHitDeathMode();
}

void NextQuestion() {
    // The count is tested first, so a finished quiz takes no further number from the player's
    // order.
    if (questions_asked < questions_total && AskNextQuestion()) return;
    // No question left, or none that can be asked: the quiz is over.
    if (questions_asked < questions_total)
        std::fprintf(stderr, "abuzelbo: the quiz bank \"%s\" has no question to ask; the quiz ends\n", kBankName);
    EndQuiz();
}

void AskingFrame() {
    ShowBanner(0);
    i32 px = 0;
    i32 py = 0;
    // Without a pointer position nothing is drawn this frame, and hovered_answer keeps its old
    // value.
    if (!GetPointerPos(&px, &py)) return;
    i32 ignored = -1;
    i32 hovered = -1;
    // Question lines carry answer -1, so this call only draws: it can report neither a hover nor a
    // click.
    DrawQuizLines(&question_lines, px, py, &ignored);
    const i32 clicked = DrawQuizLines(&answer_lines, px, py, &hovered);
    // Sounds once on entering an answer. Leaving stores -1 below, so coming back to the same
    // answer sounds again.
    if (hovered >= 0 && hovered != hovered_answer) PlayClick01();
    hovered_answer = hovered;
    if (clicked < 0) return;
    ConsumeClick(kAnswerClickBlockMs);
    ResetMessageBox();
    if (clicked != correct_answer) AnswerWrong();
    else AnswerRight();
}

void ResultFrame() {
    // Setting the index back to -1 makes the jingle play once, though this test runs on every
    // frame of the result.
    if (now_ms >= jingle_time && jingle_sound != -1) {
        PlayTableSound(Hero(), jingle_sound);
        jingle_time = 0;
        jingle_sound = -1;
    }
    if (now_ms < result_until) {
        // Centres the phrase: one 100 pixels wide starts at (320 - 100) / 2 = 110. The first
        // drawing, one pixel right and down, is its shadow.
        const i32 x = (kPlayScreenWidth - quiz_text.measure_big(result_phrase)) / 2;
        quiz_text.draw_big(result_phrase, x + 1, kResultY + 1, 0);
        quiz_text.draw_big(result_phrase, x, kResultY, kPhraseColour);
        return;
    }
    // State 1 makes the next RunQuiz call ask another question or end the quiz.
    quiz_state = 1;
    ShowBanner(0);
}

}  // namespace

void StartQuiz() {
    const i32 d = Difficulty();
    // A failed load is only reported here. No question can then be asked, and NextQuestion ends
    // the quiz on the next frame.
    if (!LoadQuizBank(kBankName, &quiz_bank))
        std::fprintf(stderr, "abuzelbo: cannot read the quiz bank \"%s\"\n", kBankName);
    SetShieldLoop(0);

    // quiz_count must still be the number of earlier quizzes here, so it is raised only after this
    // call.
    questions_total = QuizQuestionCount(d, quiz_count, num_questions);
    QuizNeeds(d, questions_total, &needed_for_life, &needed_for_bonus);
    quiz_count += 1;
    correct_so_far = 0;
    questions_asked = 0;
    life_progress = 0;
    bonus_progress = 0;
    last_correct = 0;
    hovered_answer = -1;
    question_number = -1;
    EmptyLines(&question_lines);
    EmptyLines(&answer_lines);
    // Set before asking: success moves it on to 2, while a failure leaves 1, so that RunQuiz tries
    // again and then ends the quiz.
    quiz_state = 1;

    AskNextQuestion();
    game_mode = MODE_QUIZ;

    ScreenFade_Init(&screen_fade, game_palette, dimmed_palette, FADE_STEPS);
    ScreenFade_SetCallback(&screen_fade, HideLevelTitleWhenDimmed);
    ScreenFade_Start(&screen_fade, 1);
    if (Sprite* hero = Hero()) hero->routine = nullptr;
}

// One step per frame. The states go from 1 (choose a question) to 2 (wait for an answer), then 3
// (right) or 4 (wrong), and back to 1; EndQuiz sets 0, which does nothing here.
void RunQuiz() {
    switch (quiz_state) {
        case 1: NextQuestion(); break;
        case 2: AskingFrame(); break;
        case 3:
        case 4: ResultFrame(); break;
        default: break;
    }
}

void AskQuestion(i32 number) {
    if (LayOutQuestion(&quiz_bank, number) < 0) return;
    quiz_state = 2;
    ShowStatusLine();
    hovered_answer = -1;
}

void AnswerRight() {
    // The 5 must match the number of entries in kRightPhrases; the jingles below take their count
    // from the array.
    const Phrase& phrase = kRightPhrases[RandomBelow(5)];
    const char* jingle = kRightJingles[RandomBelow(static_cast<i32>(std::size(kRightJingles)))];
    ShowMessageLine("You have answered correctly....");
    correct_so_far += 1;
    life_progress += 1;
    bonus_progress += 1;
    // Both counters advance with each right answer and reset separately. With 2 needed for a life
    // and 4 for the bonus, four right answers give lives at the second and fourth plus the bonus
    // at the fourth: three in all.
    if (life_progress >= needed_for_life) {
        life_progress = 0;
        lives += 1;
        ShowQuizToken(1);
        SetTopMessage(kLifeMessageMs, "One Life!!");
    }
    if (bonus_progress >= needed_for_bonus) {
        bonus_progress = 0;
        lives += 1;
        ShowQuizToken(1);
        SetTopMessage(kLifeMessageMs, "One Bonus Life!!");
    }
    last_correct = 1;
    StartResult(phrase, jingle, 3);
}

// Leaves life_progress and bonus_progress as they are, so right answers need not come in a row.
void AnswerWrong() {
    const Phrase& phrase = kWrongPhrases[RandomBelow(4)];
    const char* jingle = kWrongJingles[RandomBelow(static_cast<i32>(std::size(kWrongJingles)))];
    ShowMessageLine("Wrong Answer!");
    last_correct = 0;
    StartResult(phrase, jingle, 4);
}
