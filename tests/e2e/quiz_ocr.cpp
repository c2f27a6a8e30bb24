// Reads the quiz back the way a child's eye would, through OCR: every
// question and answer of a bank laid out as the quiz lays it out, drawn in
// the quiz font on a plain page, enlarged without smoothing; tesseract then
// reads the pages (quiz_ocr.cmake), and the text it finds is compared with
// the text drawn.
//
//   quiz_ocr pages BANK OUTDIR
//     writes OUTDIR/page_NNN.png and the text drawn on it, page_NNN.txt,
//     one laid-out line a row
//   quiz_ocr score OUTDIR PERCENT
//     compares each page_NNN.txt with tesseract's page_NNN.ocr.txt; 0 when
//     at least PERCENT % of the characters (blanks aside) were read right
//     over all the pages, 1 when fewer, 2 when a file is missing
//   quiz_ocr sample OUT.png FONT_FILE LINE_HEIGHT [FONT_FILE LINE_HEIGHT]...
//     the same lines of the quiz and the whole of Windows-1252 in each font,
//     one under the other, at 3 times their size: how fonts were compared
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/text.h"
#include "platform/number_text.h"
#include "platform/png_file.h"
#include "quiz/quiz.h"

namespace {

constexpr int kPageWidth = 320;
constexpr int kLinesPerPage = 36;
constexpr int kScale = 2;  // OCR reads these best at twice their size (better than at 1, 3 or 4)
constexpr int kMargin = 8;

struct Page {
    std::vector<std::string> lines;
};

std::string PagePath(const char* dir, int page, const char* ending) {
    char name[64];
    std::snprintf(name, sizeof name, "/page_%03d%s", page, ending);
    return std::string(dir) + name;
}

// The line as drawn: the trailing blank the wrap keeps is no ink.
std::string Trimmed(const char* text) {
    std::string line = text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

bool WritePage(const char* dir, int number, const Page& page) {
    const int line_step = kQuizLineStep;
    const int height = 2 * kMargin + line_step * static_cast<int>(page.lines.size());
    std::vector<u8> pixels(static_cast<std::size_t>(kPageWidth * height), 0);
    const PixelTarget target{pixels.data(), kPageWidth, kPageWidth, height};
    for (std::size_t i = 0; i < page.lines.size(); i++) {
        const std::string& line = page.lines[i];
        FontDrawText(quiz_font, line.c_str(), static_cast<i32>(line.size()), kMargin,
                     kMargin + line_step * static_cast<int>(i), 1, target, {0, 0, kPageWidth, height});
    }
    std::vector<u8> big(pixels.size() * kScale * kScale);
    const int big_width = kPageWidth * kScale;
    for (int y = 0; y < height * kScale; y++)
        for (int x = 0; x < big_width; x++)
            big[static_cast<std::size_t>(y * big_width + x)] = pixels[static_cast<std::size_t>(y / kScale * kPageWidth + x / kScale)];
    u8 palette[768] = {};
    palette[0] = palette[1] = palette[2] = 255;  // white page, black ink (entry 1)
    std::string error;
    if (!WritePng8(PagePath(dir, number, ".png").c_str(), big_width, height * kScale, big.data(), big_width, palette,
                   &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::ofstream text(PagePath(dir, number, ".txt"), std::ios::binary);
    for (const std::string& line : page.lines) text << line << '\n';
    return static_cast<bool>(text);
}

void AddLines(const QuizLineList& list, std::vector<std::string>* lines) {
    for (i32 i = 0; i < list.line_count; i++) {
        const std::string line = Trimmed(list.lines[i].text);
        if (!line.empty()) lines->push_back(line);
    }
}

int MakePages(const char* bank_path, const char* dir) {
    if (!CreateFonts() || !quiz_font) {
        std::fprintf(stderr, "quiz_ocr: no quiz font\n");
        return 2;
    }
    QuizBank bank;
    if (!LoadQuizBank(bank_path, &bank)) {
        std::fprintf(stderr, "quiz_ocr: cannot read %s\n", bank_path);
        return 2;
    }
    std::vector<std::string> lines;
    for (u32 n = 0; n < QuizBankCount(&bank); n++) {
        if (LayOutQuestion(&bank, static_cast<i32>(n)) < 0) continue;
        AddLines(question_lines, &lines);
        AddLines(answer_lines, &lines);
    }
    int pages = 0;
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerPage) {
        Page page;
        const std::size_t end = std::min(lines.size(), first + kLinesPerPage);
        page.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(end));
        if (!WritePage(dir, pages++, page)) return 2;
    }
    std::printf("%d pages of %zu lines\n", pages, lines.size());
    return 0;
}

bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines->push_back(line);
    }
    return true;
}

// Tesseract writes UTF-8; the pages hold Windows-1252. Both become plain
// code points without blanks (OCR's idea of where a blank goes is not
// what is asked of it here).
std::vector<u32> CodePoints(const std::string& text, bool utf8) {
    std::vector<u32> out;
    for (std::size_t i = 0; i < text.size();) {
        u32 c = static_cast<u8>(text[i++]);
        if (utf8 && c >= 0xC0) {
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= (1u << (6 - more)) - 1;
            for (int k = 0; k < more && i < text.size(); k++) c = c << 6 | (static_cast<u8>(text[i++]) & 0x3F);
        } else if (!utf8) {
            c = Cp1252ToUnicode(static_cast<u8>(c));
        }
        if (c == ' ' || c == '\t' || c == '\n') continue;
        out.push_back(c);
    }
    return out;
}

std::size_t EditDistance(const std::vector<u32>& a, const std::vector<u32>& b) {
    std::vector<std::size_t> row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); j++) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); i++) {
        next[0] = i;
        for (std::size_t j = 1; j <= b.size(); j++)
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(row, next);
    }
    return row[b.size()];
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

int Score(const char* dir, double percent) {
    std::size_t characters = 0, wrong = 0;
    int page = 0;
    for (;; page++) {
        std::vector<std::string> drawn, read;
        if (!ReadLines(PagePath(dir, page, ".txt"), &drawn)) break;
        if (!ReadLines(PagePath(dir, page, ".ocr.txt"), &read)) {
            std::fprintf(stderr, "quiz_ocr: no OCR text for page %d\n", page);
            return 2;
        }
        // Tesseract puts blank lines between blocks it sees.
        read.erase(std::remove_if(read.begin(), read.end(),
                                  [](const std::string& l) { return l.find_first_not_of(" \f") == std::string::npos; }),
                   read.end());
        const std::vector<u32> want = CodePoints(Joined(drawn), false);
        const std::size_t distance = EditDistance(want, CodePoints(Joined(read), true));
        characters += want.size();
        wrong += distance;
        // Where the lines pair up, the ones read wrong are named.
        if (distance > 0 && drawn.size() == read.size())
            for (std::size_t i = 0; i < drawn.size(); i++)
                if (CodePoints(drawn[i], false) != CodePoints(read[i], true))
                    std::printf("page %d: drew \"%s\", read \"%s\"\n", page, drawn[i].c_str(), read[i].c_str());
        if (distance > 0 && drawn.size() != read.size())
            std::printf("page %d: %zu lines drawn, %zu read, %zu characters wrong\n", page, drawn.size(), read.size(),
                        distance);
    }
    if (page == 0 || characters == 0) {
        std::fprintf(stderr, "quiz_ocr: no pages in %s\n", dir);
        return 2;
    }
    const double right = 100.0 * static_cast<double>(characters - std::min(wrong, characters)) /
                         static_cast<double>(characters);
    std::printf("%d pages: %zu characters, %zu read wrong: %.2f %% right (at least %.2f %% wanted)\n", page, characters,
                wrong, right, percent);
    return right >= percent ? 0 : 1;
}

int Sample(int argc, char** argv) {
    const char* lines[] = {
        "You have 1 question left. Gold, give, wavy fox: GVWXY vwxyz",
        "What is the call to prayer called? The adhan, the khutbah",
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E",
        "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAE\xAF"
        "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF",
        "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7"
        "\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF",
        "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7"
        "\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF",
    };
    constexpr int kLines = sizeof lines / sizeof lines[0];
    constexpr int kBlock = (kLines + 1) * kQuizLineStep;
    const int fonts = (argc - 3) / 2;
    const int height = fonts * kBlock;
    std::vector<u8> pixels(static_cast<std::size_t>(kPageWidth * height), 0);
    const PixelTarget target{pixels.data(), kPageWidth, kPageWidth, height};
    for (int f = 0; f < fonts; f++) {
        GameFont* font = OpenGameFont(argv[3 + 2 * f], LeadingInt(argv[4 + 2 * f]));
        if (!font) {
            std::fprintf(stderr, "quiz_ocr: cannot open %s\n", argv[3 + 2 * f]);
            return 2;
        }
        const char* name = std::strrchr(argv[3 + 2 * f], '/');
        name = name ? name + 1 : argv[3 + 2 * f];
        FontDrawText(font, name, static_cast<i32>(std::strlen(name)), 4, f * kBlock, 2, target, {0, 0, kPageWidth, height});
        for (int i = 0; i < kLines; i++)
            FontDrawText(font, lines[i], static_cast<i32>(std::strlen(lines[i])), 4, f * kBlock + (i + 1) * kQuizLineStep, 1,
                         target, {0, 0, kPageWidth, height});
        CloseGameFont(font);
    }
    constexpr int kZoom = 3;
    std::vector<u8> big(pixels.size() * kZoom * kZoom);
    for (int y = 0; y < height * kZoom; y++)
        for (int x = 0; x < kPageWidth * kZoom; x++)
            big[static_cast<std::size_t>(y * kPageWidth * kZoom + x)] =
                pixels[static_cast<std::size_t>(y / kZoom * kPageWidth + x / kZoom)];
    // The quiz's question colour on a dark field; names in its answer blue.
    const u8 palette[768] = {24, 24, 32, 220, 200, 220, 52, 116, 244};
    std::string error;
    if (!WritePng8(argv[2], kPageWidth * kZoom, height * kZoom, big.data(), kPageWidth * kZoom, palette, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "pages") == 0) return MakePages(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "score") == 0) return Score(argv[2], std::atof(argv[3]));
    if (argc >= 5 && argc % 2 == 1 && std::strcmp(argv[1], "sample") == 0) return Sample(argc, argv);
    std::fprintf(stderr,
                 "usage: quiz_ocr pages BANK OUTDIR | quiz_ocr score OUTDIR PERCENT |\n"
                 "       quiz_ocr sample OUT.png FONT_FILE LINE_HEIGHT...\n");
    return 2;
}
