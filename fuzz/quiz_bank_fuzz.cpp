// The quiz bank on any bytes: the count, every question's check and copy.
#include <cstddef>
#include <cstdint>

#include "quiz/quiz_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kQuizBankMaxBytes) return 0;
    const QuizBank bank{data, static_cast<u32>(size)};
    const u32 count = QuizBankCount(&bank);
    // A count past what the file can index is the reader's to refuse; try a
    // few numbers beyond it too.
    const u32 tries = count < 2000 ? count + 3 : 2003;
    for (u32 n = 0; n < tries; n++) {
        QuizQuestionFault(&bank, static_cast<i32>(n));
        QuizQuestion q;
        GetQuizQuestion(&q, &bank, static_cast<i32>(n));
    }
    QuizQuestion q;
    GetQuizQuestion(&q, &bank, -1);
    return 0;
}
