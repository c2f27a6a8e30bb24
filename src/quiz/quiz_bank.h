// The quiz bank: every question with its four answers, in one file read
// whole into memory. Questions are kept in order of difficulty.
#pragma once

#include "platform/types.h"

constexpr u32 kQuizSeparator = 0xA1;      // ends each of the five fields of a record
constexpr u32 kQuizHeaderBytes = 12;      // two reserved words and the count
constexpr u32 kQuizIndexEntryBytes = 8;   // record offset, correct answer
constexpr i32 kQuizTextSize = 300;        // question, with its NUL
constexpr i32 kQuizAnswerSize = 128;      // each answer, with its NUL
constexpr u32 kQuizBankMaxBytes = 1u << 20;  // the bank block; a bigger file is refused
// The quiz shuffles the questions in blocks of this many (numbers 0-24,
// 25-49, ...), easier blocks first: the questions of one block meet each
// other.
constexpr i32 kQuizOrderBlock = 25;

struct QuizQuestion {
    char text[kQuizTextSize];
    char answers[4][kQuizAnswerSize];
    u32 correct;  // 0..3
};

// A bank in memory: the file's bytes exactly as stored.
struct QuizBank {
    const u8* bytes;
    u32 size;
};

// Reads the whole file (found in the data folder, or a path with a folder)
// into the one bank block and points `bank` at it. False when the file is
// missing, unreadable, empty or larger than the block; `bank` is then
// empty. The block is reused by the next load.
bool LoadQuizBank(const char* name, QuizBank* bank);

// The count stored in the header; 0 for a bank too short to hold one.
u32 QuizBankCount(const QuizBank* bank);

// Why question `number` cannot be taken out of the bank (its index entry or
// record lies outside the file, a field is missing, empty, too long or
// holds a zero byte, the correct answer is not 0..3), or null when it is
// sound. Numbers at or past the count are faults too.
const char* QuizQuestionFault(const QuizBank* bank, i32 number);

// Fills `q` with question `number` and returns true; false, with `q`
// untouched, when the number is outside the bank or the question is
// damaged.
bool GetQuizQuestion(QuizQuestion* q, const QuizBank* bank, i32 number);
