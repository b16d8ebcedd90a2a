// The writer's ZPL jobs drawn by zpl-renderer-js, a renderer of Zebra's
// language this program did not write, and the PNGs read back by zbar: the
// code zbar reads is the code typed, and each PNG is the profile's label
// size. The renderer computes EAN check digits itself, so the codes here
// are typed with the right one; the literal jobs test the digit left out.
// zpl-renderer-js 3.4.0 draws ^B8, ^BU and ^BK fields as plain text, no
// bars: EAN 8, UPC-A and Codabar are checked against the guide's literal
// forms only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/languages/profile_job.h"
#include "tests/printing/preview/zbar_reader.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"

namespace kalvor {
namespace {

const std::filesystem::path kRenderDir = KALVOR_ZPL_RENDER_DIR;

PrinterProfile zplProfile(LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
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

class ZplRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ZplRender, ZbarReadsTheCodeTypedAtTheLabelsSize) {
    const std::filesystem::path modules = kRenderDir / "node_modules";
    ASSERT_TRUE(std::filesystem::exists(modules / "zpl-renderer-js" / "package.json"))
        << "zpl-renderer-js is not installed: run `npm ci --prefix " << kRenderDir.string()
        << "` (tools/test.sh does), with Node and npm (Debian: nodejs npm)";
    const RenderCase& c = GetParam();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalvor-zpl-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path job = folder / (c.name + ".zpl");
    testing::writeFile(job, composedJob(c.run, c.profile));
    const LabelStock& stock = c.profile.stock;
    const std::string prefix = (folder / c.name).string();
    const std::string count = testing::runProgramOrThrow(
        {"node", (kRenderDir / "render.js").string(), modules.string(), job.string(),
         std::to_string(stock.fullWidthMm()), std::to_string(stock.heightMm), prefix});
    EXPECT_NE(count.find('1'), std::string::npos) << count;
    const QImage png(QString::fromStdString(prefix + "0.png"));
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), c.profile.dots(stock.fullWidthMm()));
    EXPECT_EQ(png.height(), c.profile.dots(stock.heightMm));
    std::vector<std::string> read;
    for (const testing::ScannedCode& code : testing::scanCodes(png)) {
        read.push_back(code.symbology + ":" + code.data);
    }
    EXPECT_EQ(read, std::vector<std::string>{c.read});
}

INSTANTIATE_TEST_SUITE_P(Jobs, ZplRender, ::testing::ValuesIn(renderCases()),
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
