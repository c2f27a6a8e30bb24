#include "quiz/quiz_bank.h"

#include <cstdio>
#include <cstring>

#include "platform/whole_file.h"

namespace {

u8 bank_block[kQuizBankMaxBytes];

u32 ReadU32(const u8* p) {
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

struct FieldSpan {
    u32 start;
    u32 length;
};

// Where the five fields of question `number` lie, and its correct answer;
// the reason when they cannot be found. Nothing outside the bank's bytes
// is ever read: the file's offsets are not trusted.
const char* FindFields(const QuizBank* bank, i32 number, FieldSpan fields[5], u32* correct) {
    const u32 count = QuizBankCount(bank);
    if (number < 0 || static_cast<u32>(number) >= count) return "no such question";
    const u64 entry = kQuizHeaderBytes + u64{kQuizIndexEntryBytes} * static_cast<u32>(number);
    if (entry + kQuizIndexEntryBytes > bank->size) return "index entry past the end of the file";
    const u32 offset = ReadU32(bank->bytes + entry);
    *correct = ReadU32(bank->bytes + entry + 4);
    if (*correct > 3) return "correct answer not 0 to 3";
    if (offset >= bank->size) return "record offset past the end of the file";

    u32 at = offset;
    for (int f = 0; f < 5; ++f) {
        const u32 limit = f == 0 ? kQuizTextSize - 1 : kQuizAnswerSize - 1;
        const u32 start = at;
        while (at < bank->size && bank->bytes[at] != kQuizSeparator && bank->bytes[at] != 0) ++at;
        if (at >= bank->size) return "record runs past the end of the file";
        if (bank->bytes[at] == 0) return "missing separator";
        if (at == start) return f == 0 ? "empty question" : "empty answer";
        if (at - start > limit) return f == 0 ? "question over 299 characters" : "answer over 127 characters";
        fields[f] = {start, at - start};
        ++at;  // past the separator
    }
    // A zero ends the record, or the end of the file does (the last record
    // may stop at its fifth separator); anything else means a field held a
    // separator.
    if (at < bank->size && bank->bytes[at] != 0) return "separator inside a field";
    return nullptr;
}

}  // namespace

bool LoadQuizBank(const char* name, QuizBank* bank) {
    *bank = {nullptr, 0};
    std::size_t got = 0;
    if (ReadDataFileInto(name, bank_block, sizeof bank_block, &got) != FILE_READ_OK || got == 0) return false;
    *bank = {bank_block, static_cast<u32>(got)};
    return true;
}

u32 QuizBankCount(const QuizBank* bank) {
    if (!bank || !bank->bytes || bank->size < kQuizHeaderBytes) return 0;
    return ReadU32(bank->bytes + 8);
}

const char* QuizQuestionFault(const QuizBank* bank, i32 number) {
    FieldSpan fields[5];
    u32 correct = 0;
    return FindFields(bank, number, fields, &correct);
}

bool GetQuizQuestion(QuizQuestion* q, const QuizBank* bank, i32 number) {
    FieldSpan fields[5];
    u32 correct = 0;
    if (FindFields(bank, number, fields, &correct)) return false;
    std::memcpy(q->text, bank->bytes + fields[0].start, fields[0].length);
    q->text[fields[0].length] = 0;
    for (int a = 0; a < 4; ++a) {
        const FieldSpan& f = fields[a + 1];
        std::memcpy(q->answers[a], bank->bytes + f.start, f.length);
        q->answers[a][f.length] = 0;
    }
    q->correct = correct;
    return true;
}
