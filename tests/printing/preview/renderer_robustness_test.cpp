// Malformed jobs never crash the preview: random bytes, random command soup
// and every cut-off prefix of a real job, all seeded and bounded.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "printing/preview/escpos_reader.h"
#include "printing/preview/label_preview.h"
#include "printing/preview/paper_painter.h"

namespace kalvor {
namespace {

using preview::kDotsPerLine;

constexpr int kShortPaper = 20000;  // keeps each image small

// Reading succeeds, finds the paper too long or refuses a picture command
// it cannot draw; nothing else may fail, and whatever is printed lies within
// the printed width and the paper.
void expectReadable(const std::string& bytes) {
    preview::PrintedPaper paper;
    try {
        paper = preview::readJob(bytes, kShortPaper);
    } catch (const preview::PaperTooLong&) {
        return;
    } catch (const preview::EscPosRefused& refused) {
        EXPECT_EQ(std::string(refused.what()).rfind("GS v 0 ", 0), 0u) << refused.what();
        return;
    }
    ASSERT_LE(paper.length, kShortPaper);
    for (const preview::PrintedBars& bars : paper.bars) {
        EXPECT_GE(bars.x, 0);
        EXPECT_LE(bars.x + bars.drawn.width, kDotsPerLine);
        EXPECT_LE(bars.y + bars.height, paper.length);
    }
    for (const preview::PrintedText& text : paper.texts) {
        EXPECT_LE(text.y, paper.length);
    }
    const QImage image = preview::paintPaper(paper);
    EXPECT_EQ(image.height(), paper.length);
}

TEST(RendererRobustness, RandomBytes) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 3000);
    std::uniform_int_distribution<int> value(0, 255);
    for (int run = 0; run < 150; ++run) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(value(random));
        }
        SCOPED_TRACE(run);
        expectReadable(bytes);
    }
}

// Pieces of real commands in random order, with random parameters, so that
// every command and barcode path meets bad input.
TEST(RendererRobustness, RandomCommandSoup) {
    const auto esc = [](char c) { return std::string{'\x1B', c}; };
    const auto gs = [](char c) { return std::string{'\x1D', c}; };
    const std::vector<std::string> pieces{"\x1B",
                                          "\x1D",
                                          gs('k'),
                                          gs('h'),
                                          gs('w'),
                                          gs('H'),
                                          esc('a'),
                                          esc('J'),
                                          esc('d'),
                                          gs('('),
                                          gs('v'),
                                          esc('*'),
                                          gs('k') + '\x04',
                                          gs('k') + '\x06',
                                          gs('k') + '\x02',
                                          gs('k') + 'E',
                                          std::string(1, '\0'),
                                          "\r\n",
                                          "\n",
                                          "0123456789",
                                          "ABCD",
                                          "$+-./:*a",
                                          std::string(90, 'A')};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    std::uniform_int_distribution<int> count(1, 400);
    for (int run = 0; run < 400; ++run) {
        std::string bytes;
        for (int i = count(random); i > 0; --i) {
            bytes += pieces[piece(random)];
            if (value(random) < 128) {
                bytes += static_cast<char>(value(random));
            }
        }
        SCOPED_TRACE(run);
        expectReadable(bytes);
    }
}

TEST(RendererRobustness, EveryPrefixOfARealJob) {
    const std::string label = std::string(
                                  "\x1B"
                                  "a\x01"
                                  "TOLVAN\r\n\x1B"
                                  "a\x00",
                                  13) +
                              "\x1B"
                              "a\x01\x1D"
                              "h\x50\x1D"
                              "w\x03\x1DH2\x1D"
                              "k\x02" +
                              "8995232700427" +
                              std::string(
                                  "\0\x1B"
                                  "a\x00\r\n",
                                  6) +
                              std::string(
                                  "\x1D"
                                  "k\x45\x04"
                                  "AB-1",
                                  8) +
                              "\n";
    for (std::size_t cut = 0; cut <= label.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectReadable(label.substr(0, cut));
    }
}

// Whatever the printer takes, zint encodes: random data of every length each
// symbology allows, from its own characters.
TEST(RendererRobustness, AcceptedDataAlwaysEncodes) {
    struct Symbology {
        int system;
        std::string characters;
        std::size_t shortest;
        std::size_t longest;
        bool startStop;
    };
    const std::vector<Symbology> symbologies{
        {0, "0123456789", 11, 11, false},
        {2, "0123456789", 12, 12, false},
        {3, "0123456789", 7, 7, false},
        {4, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%+-./", 1, 85, false},
        {6, "0123456789$+-./:", 1, 58, true},
    };
    std::mt19937 random(3);
    for (const Symbology& s : symbologies) {
        for (std::size_t length = s.shortest; length <= s.longest; ++length) {
            std::uniform_int_distribution<std::size_t> pick(0, s.characters.size() - 1);
            std::string data;
            for (std::size_t i = 0; i < length; ++i) {
                data += s.characters[pick(random)];
            }
            if (s.startStop) {
                data = "A" + data + "D";
            }
            SCOPED_TRACE(data);
            const std::string job = std::string("\x1Dw\x01\x1Dk") + static_cast<char>(s.system) +
                                    data + std::string(1, '\0');
            EXPECT_NO_THROW(preview::readJob(job));
        }
    }
}

TEST(RendererRobustness, PreviewApiNeverThrows) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> value(0, 255);
    for (int run = 0; run < 20; ++run) {
        std::string bytes(500, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(value(random));
        }
        EXPECT_NO_THROW(preview::renderJob(bytes));
    }
}

}  // namespace
}  // namespace kalvor
