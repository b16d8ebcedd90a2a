// The writer's ZPL jobs drawn by zpl-renderer-js, a renderer of Zebra's
// language this program did not write, and the PNGs read back by zbar: the
// code zbar reads is the code typed, and each PNG is the profile's label
// size. The renderer computes EAN check digits itself, so the codes here
// are typed with the right one; the literal jobs test the digit left out.
// The drawings also show where font 0 and the interpretation line land: a
// centred title's ink is centred on its label, and the digits under the
// bars end above the note and inside a roll's label, at 203 and 300 dpi.
// zpl-renderer-js 3.4.0 draws ^B8, ^BU and ^BK fields as plain text, no
// bars: EAN 8, UPC-A and Codabar are checked against the guide's literal
// forms only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "printing/check/label_layout.h"
#include "printing/languages/profile_job.h"
#include "tests/printing/preview/zbar_reader.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"

namespace kalvor {
namespace {

const std::filesystem::path kRenderDir = KALVOR_ZPL_RENDER_DIR;

PrinterProfile zplProfile(LabelStock stock, int dpi = 203) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

LabelRun run(std::string codeWord, std::string code, bool centred) {
    LabelRun run;
    run.count = 1;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), 80, std::nullopt};
    run.titles = {"Kopi Susu"};
    run.notes = {"Rp 5.000"};
    run.centred = centred;
    return run;
}

struct RenderCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
    std::string read;  // what zbar reads in each label across
};

void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k50x30{StockKind::Gap, 50, 30, 2, 1, 0, 0};

std::vector<RenderCase> renderCases() {
    return {
        {"Ean13Left", run("ean13", "8995232700427", false), zplProfile(k40x30),
         "EAN-13:8995232700427"},
        {"Ean13Centred", run("ean13", "5901234123457", true), zplProfile(k50x30),
         "EAN-13:5901234123457"},
        {"Code39Left", run("code39", "KV-1", false), zplProfile(k40x30), "CODE-39:KV-1"},
        {"Code39Centred", run("code39", "AB-12", true), zplProfile(k50x30), "CODE-39:AB-12"},
    };
}

// The first label format of `job` as the renderer draws it, `width` x
// `height` dots at the profile's resolution (8 or 12 dots a millimetre).
QImage rendered(const std::string& name, const std::string& job, const PrinterProfile& profile,
                int width, int height) {
    const std::filesystem::path modules = kRenderDir / "node_modules";
    if (!std::filesystem::exists(modules / "zpl-renderer-js" / "package.json")) {
        ADD_FAILURE() << "zpl-renderer-js is not installed: run `npm ci --prefix "
                      << kRenderDir.string()
                      << "` (tools/test.sh does), with Node and npm (Debian: nodejs npm)";
        return {};
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalvor-zpl-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".zpl");
    testing::writeFile(file, job);
    const std::string prefix = (folder / name).string();
    const int dotsPerMm = profile.dpi >= 300 ? 12 : 8;
    const auto millimetres = [dotsPerMm](int dots) {
        return std::to_string(static_cast<double>(dots) / dotsPerMm);
    };
    const std::string count = testing::runProgramOrThrow(
        {"node", (kRenderDir / "render.js").string(), modules.string(), file.string(),
         millimetres(width), millimetres(height), prefix, std::to_string(dotsPerMm)});
    EXPECT_NE(count.find('1'), std::string::npos) << count;
    QImage png(QString::fromStdString(prefix + "0.png"));
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), width);
    EXPECT_EQ(png.height(), height);
    return png;
}

class ZplRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ZplRender, ZbarReadsTheCodeTypedAtTheLabelsSize) {
    const RenderCase& c = GetParam();
    const LabelStock& stock = c.profile.stock;
    const QImage png =
        rendered(c.name, composedJob(c.run, c.profile), c.profile,
                 c.profile.dots(stock.fullWidthMm()), c.profile.dots(stock.heightMm));
    ASSERT_FALSE(png.isNull());
    std::vector<std::string> read;
    for (const testing::ScannedCode& code : testing::scanCodes(png)) {
        read.push_back(code.symbology + ":" + code.data);
    }
    EXPECT_EQ(read, std::vector<std::string>{c.read});
}

INSTANTIATE_TEST_SUITE_P(Jobs, ZplRender, ::testing::ValuesIn(renderCases()),
                         [](const auto& info) { return info.param.name; });

bool inked(const QImage& png, int x, int y) {
    return qGray(png.pixel(x, y)) < 128;
}

// The leftmost and rightmost inked columns in rows [top, bottom) and
// columns [left, right); none for no ink.
std::optional<std::pair<int, int>> inkAcross(const QImage& png, int left, int right, int top,
                                             int bottom) {
    std::optional<std::pair<int, int>> ink;
    for (int y = top; y < std::min(bottom, png.height()); ++y) {
        for (int x = left; x < std::min(right, png.width()); ++x) {
            if (inked(png, x, y)) {
                ink = ink ? std::pair(std::min(ink->first, x), std::max(ink->second, x))
                          : std::pair(x, x);
            }
        }
    }
    return ink;
}

// The lowest inked row; -1 for none.
int lowestInk(const QImage& png) {
    for (int y = png.height() - 1; y >= 0; --y) {
        for (int x = 0; x < png.width(); ++x) {
            if (inked(png, x, y)) {
                return y;
            }
        }
    }
    return -1;
}

LabelRun titleOnly(std::string title) {
    LabelRun run;
    run.count = 1;
    run.barcode = {"code39", 50, std::nullopt};
    run.titles = {std::move(title)};
    run.centred = true;
    return run;
}

struct CentringCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
};

void PrintTo(const CentringCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelStock k33x15ThreeAcross{StockKind::Gap, 33, 15, 2, 3, 2, 0};

std::vector<CentringCase> centringCases() {
    LabelRun three = titleOnly("Kopi");
    three.count = 3;
    return {
        {"KopiSusu203", titleOnly("Kopi Susu"), zplProfile(k40x30)},
        {"Price203", titleOnly("Rp 5.000"), zplProfile(k40x30)},
        {"Capitals203", titleOnly("WWW MMM"), zplProfile(k50x30)},
        {"Narrow203", titleOnly("iiii 1111"), zplProfile(k50x30)},
        {"KopiSusu300", titleOnly("Kopi Susu"), zplProfile(k40x30, 300)},
        {"Price300", titleOnly("Rp 5.000"), zplProfile(k50x30, 300)},
        {"ThreeAcross203", three, zplProfile(k33x15ThreeAcross)},
    };
}

class ZplCentring : public ::testing::TestWithParam<CentringCase> {};

// Font 0 is proportional: what the printer draws of a centred title, in
// each label across, is centred on the label within 3 dots.
TEST_P(ZplCentring, TheRenderersInkIsCentredOnEachLabel) {
    const CentringCase& c = GetParam();
    const PrinterProfile& profile = c.profile;
    const LabelStock& stock = profile.stock;
    const QImage png = rendered(c.name, composedJob(c.run, profile), profile,
                                profile.dots(stock.fullWidthMm()), profile.dots(stock.heightMm));
    ASSERT_FALSE(png.isNull());
    const check::LaidText title = check::labelLayout(c.run, "", profile).titles.at(0);
    const int width = profile.dots(stock.widthMm);
    for (int column = 0; column < stock.across; ++column) {
        const int left = profile.dots(column * (stock.widthMm + stock.columnGapMm));
        const auto ink = inkAcross(png, left, left + width, title.y, title.y + title.height);
        ASSERT_TRUE(ink) << "column " << column;
        // Twice the centres, in whole dots.
        const int inkCentre = ink->first + ink->second + 1;
        EXPECT_LE(std::abs(inkCentre - (2 * left + width)), 2 * 3)
            << "column " << column << ": ink " << ink->first << "-" << ink->second << ", label "
            << left << "-" << left + width;
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, ZplCentring, ::testing::ValuesIn(centringCases()),
                         [](const auto& info) { return info.param.name; });

LabelRun priced(std::string codeWord, std::string code, int width) {
    LabelRun run;
    run.count = 1;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), 50, width};
    run.titles = {"Kopi"};
    run.notes = {"Rp 5.000"};
    return run;
}

LabelRun barsOnly(std::string codeWord, std::string code, std::optional<int> width) {
    LabelRun run;
    run.count = 1;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), 50, width};
    return run;
}

// `job` without its lines that hold `text`: the writer writes a field a line.
std::string withoutField(const std::string& job, const std::string& text) {
    std::string kept;
    std::size_t pos = 0;
    while (pos < job.size()) {
        const std::size_t end = std::min(job.find('\n', pos), job.size());
        const std::string_view line(job.data() + pos, end - pos);
        if (line.find("^FD" + text + "^FS") == std::string_view::npos) {
            kept.append(line).append("\n");
        }
        pos = end + 1;
    }
    return kept;
}

int labelLength(const std::string& job) {
    const std::size_t at = job.find("^LL");
    int length = 0;
    std::from_chars(job.data() + at + 3, job.data() + job.size(), length);
    return length;
}

struct DigitsCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
};

void PrintTo(const DigitsCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelStock k60x40{StockKind::Gap, 60, 40, 2, 1, 0, 0};
const LabelStock kRoll80{StockKind::Continuous, 80, 0, 0, 1, 0, 0};

// The digits under the bars grow with ^BY's module width; the layout keeps
// them their room: above the note on a label, inside ^LL on a roll.
std::vector<DigitsCase> digitsCases() {
    return {
        {"Code39Lebar3", priced("code39", "K1", 3), zplProfile(k40x30)},
        {"Code39Lebar4", priced("code39", "K1", 4), zplProfile(k60x40)},
        {"Ean13Lebar3", priced("ean13", "5901234123457", 3), zplProfile(k50x30)},
        {"Ean13Lebar4", priced("ean13", "5901234123457", 4), zplProfile(k60x40)},
        {"Code39Lebar4At300", priced("code39", "K1", 4), zplProfile(k60x40, 300)},
        {"Ean13Lebar5At300", priced("ean13", "5901234123457", 5), zplProfile(k60x40, 300)},
        {"RollCode39At300", barsOnly("code39", "KV-1", std::nullopt), zplProfile(kRoll80, 300)},
        {"RollCode39Lebar4", barsOnly("code39", "KV-1", 4), zplProfile(kRoll80)},
        {"RollEan13Lebar4", barsOnly("ean13", "5901234123457", 4), zplProfile(kRoll80)},
    };
}

class ZplDigits : public ::testing::TestWithParam<DigitsCase> {};

// Drawn without the note, the label's ink ends above where the note starts;
// a roll's ends inside the label length the job gives.
TEST_P(ZplDigits, EndAboveTheNoteAndInsideTheLabel) {
    const DigitsCase& c = GetParam();
    const PrinterProfile& profile = c.profile;
    const LabelStock& stock = profile.stock;
    const check::LabelLayout layout = check::labelLayout(c.run, c.run.code, profile);
    std::string job = composedJob(c.run, profile);
    for (const std::string& note : c.run.notes) {
        job = withoutField(job, note);
    }
    const int length = labelLength(job);
    // A roll is drawn longer than its label, to see what runs past it.
    const int height = stock.isLabels() ? profile.dots(stock.heightMm) : length + profile.dots(5);
    const QImage png = rendered(c.name, job, profile, profile.dots(stock.fullWidthMm()), height);
    ASSERT_FALSE(png.isNull());
    const int lowest = lowestInk(png);
    EXPECT_LT(lowest, length);
    if (!layout.notes.empty()) {
        EXPECT_LT(lowest, layout.notes.front().y);
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ZplDigits, ::testing::ValuesIn(digitsCases()),
                         [](const auto& info) { return info.param.name; });

// Printer commands in a code, a title or a note: the renderer draws one
// format, a single label, whose barcode is the clean code. A code keeps
// the characters Code 39 encodes; the texts print as typed.
struct CommandCase {
    std::string name;
    LabelRun run;
    std::string read;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelStock k80x30{StockKind::Gap, 80, 30, 2, 1, 0, 0};

std::vector<CommandCase> commandCases() {
    struct Form {
        std::string name;
        std::string text;
        std::string code39;  // the characters of `text` Code 39 encodes
    };
    const std::vector<Form> forms{
        {"SecondFormat", "KV^XZ^XA^PQ999^XZ", "KVXZXAPQ999XZ"},
        {"CancelAll", "KV~JA", "KVJA"},
        {"FactoryReset", "1^FS^XZ^XA^JUF^XZ", "1FSXZXAJUFXZ"},
        {"TsplSecondPrint", "1\"PRINT 999\"", "1PRINT 999"},
        {"TsplStatus", "~!T", "T"},
    };
    std::vector<CommandCase> cases;
    for (const Form& form : forms) {
        LabelRun code = run("code39", form.text, false);
        cases.push_back({"Code" + form.name, code, "CODE-39:" + form.code39});
        LabelRun title = run("code39", "KV1", false);
        title.titles = {form.text};
        cases.push_back({"Title" + form.name, title, "CODE-39:KV1"});
        LabelRun note = run("code39", "KV1", false);
        note.notes = {form.text};
        cases.push_back({"Note" + form.name, note, "CODE-39:KV1"});
    }
    return cases;
}

class ZplCommandText : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ZplCommandText, DrawsOneLabelOfTheCleanCode) {
    const std::filesystem::path modules = kRenderDir / "node_modules";
    ASSERT_TRUE(std::filesystem::exists(modules / "zpl-renderer-js" / "package.json"))
        << "zpl-renderer-js is not installed: run `npm ci --prefix " << kRenderDir.string() << "`";
    const CommandCase& c = GetParam();
    const PrinterProfile profile = zplProfile(k80x30);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalvor-zpl-command-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path job = folder / (c.name + ".zpl");
    testing::writeFile(job, composedJob(c.run, profile));
    const std::string prefix = (folder / c.name).string();
    const std::string count = testing::runProgramOrThrow(
        {"node", (kRenderDir / "render.js").string(), modules.string(), job.string(),
         std::to_string(k80x30.fullWidthMm()), std::to_string(k80x30.heightMm), prefix});
    const QImage png(QString::fromStdString(prefix + "0.png"));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(count, "1\n");
    ASSERT_FALSE(png.isNull());
    std::vector<std::string> read;
    for (const testing::ScannedCode& code : testing::scanCodes(png)) {
        read.push_back(code.symbology + ":" + code.data);
    }
    EXPECT_EQ(read, std::vector<std::string>{c.read});
}

INSTANTIATE_TEST_SUITE_P(Forms, ZplCommandText, ::testing::ValuesIn(commandCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
