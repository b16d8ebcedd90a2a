// Printer commands typed into a label's code, titles and notes, or read
// from a product list or a set-up file, in every printer language: a
// barcode is sent only the characters its symbology encodes, and a text
// only as its language's escaped text, so that each job is the one a clean
// code or text gives. The forms are a second ZPL format of 999 copies,
// ZPL's cancel-all and factory reset, a TSPL PRINT behind a closing quote
// (its CR LF already gone, as text from outside loses control
// characters) and TSPL's ~!T status command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definition/memory_fields.h"
#include "printing/label_run.h"
#include "printing/languages/profile_job.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

struct CommandForm {
    std::string name;
    std::string text;      // as typed or read
    std::string code39;    // what a Code 39 barcode is sent: the characters it encodes
    std::string zplText;   // ^FD under ^FH: '^', '~' and '_' as _5E, _7E and _5F
    std::string tsplText;  // inside TEXT's quotes: '"' as \["]
};

const std::vector<CommandForm> kForms{
    {"ZplSecondFormat", "KV^XZ^XA^PQ999^XZ", "KVXZXAPQ999XZ", "KV_5EXZ_5EXA_5EPQ999_5EXZ",
     "KV^XZ^XA^PQ999^XZ"},
    {"ZplCancelAll", "KV~JA", "KVJA", "KV_7EJA", "KV~JA"},
    {"ZplFactoryReset", "1^FS^XZ^XA^JUF^XZ", "1FSXZXAJUFXZ", "1_5EFS_5EXZ_5EXA_5EJUF_5EXZ",
     "1^FS^XZ^XA^JUF^XZ"},
    {"TsplSecondPrint", "1\"PRINT 999\"", "1PRINT 999", "1\"PRINT 999\"", "1\\[\"]PRINT 999\\[\"]"},
    {"TsplStatus", "~!T", "T", "_7E!T", "~!T"},
};

enum class Language { EscPos, EscPosPicture, Tspl, TsplPicture, Zpl };
enum class Field { Code, Title, Note };

const LabelStock k80x30{StockKind::Gap, 80, 30, 2, 1, 0, 0};

PrinterProfile profileOf(Language language) {
    PrinterProfile profile;
    profile.language = language == Language::Zpl           ? PrinterLanguage::Zpl
                       : language == Language::Tspl        ? PrinterLanguage::Tspl
                       : language == Language::TsplPicture ? PrinterLanguage::Tspl
                                                           : PrinterLanguage::EscPos;
    profile.pictureForm = language == Language::EscPosPicture || language == Language::TsplPicture;
    if (language != Language::EscPos) {
        profile.stock = k80x30;
    }
    return profile;
}

// Two labels of Code 39 "KV1", 40 dots tall, and, unless the code is the
// field under test, nothing else: the barcode's place is then the same
// whatever the fonts, as is the text's with no barcode.
LabelRun cleanRun(Field field) {
    LabelRun run;
    run.count = 2;
    run.barcode = {"code39", 40, std::nullopt};
    if (field == Field::Code) {
        run.code = "KV1";
    } else if (field == Field::Title) {
        run.titles = {"Kopi"};
    } else {
        run.notes = {"Rp 5.000"};
    }
    return run;
}

LabelRun withText(LabelRun run, Field field, const std::string& text) {
    if (field == Field::Code) {
        run.code = text;
    } else if (field == Field::Title) {
        run.titles = {text};
    } else {
        run.notes = {text};
    }
    return run;
}

// The job of Code 39 `code` alone, two labels, as literal bytes. On the
// 30 mm label (240 dots) the 40 dots of bars and 20 of digits sit in the
// middle of the spare room, 90 dots down.
std::string codeJob(Language language, const std::string& code) {
    switch (language) {
        case Language::EscPos: {
            const std::string label =
                "\x1Dh\x28\x1DH2\x1Dk\x04" + code + std::string("\x00\x1B\x61\x00", 4);
            return label + label;
        }
        case Language::Tspl:
            return "SIZE 80 mm,30 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nCLS\r\n"
                   "BARCODE 20,90,\"39S\",40,1,0,2,5,\"" +
                   code + "\"\r\nPRINT 2\r\n";
        case Language::Zpl:
            return "^XA^CI28^PW639^LL240^LH0,0^MNY\n^FO20,90^BY2,2.5^B3N,N,40,Y,N^FD" + code +
                   "^FS\n^PQ2\n^XZ\n";
        case Language::EscPosPicture:
        case Language::TsplPicture:
            break;
    }
    return composedJob(withText(cleanRun(Field::Code), Field::Code, code), profileOf(language));
}

// How a text is written: ESC/POS sends it as it is, a line of its own;
// TSPL and ZPL as their text command's content, where the layout places it.
std::string textPiece(Language language, const CommandForm& form) {
    switch (language) {
        case Language::Tspl:
            return ",\"" + form.tsplText + "\"\r\n";
        case Language::Zpl:
            return "^FH^FD" + form.zplText + "^FS\n";
        case Language::EscPos:
        case Language::EscPosPicture:
        case Language::TsplPicture:
            break;
    }
    return form.text + "\r\n";
}

std::size_t occurrences(const std::string& job, const std::string& part) {
    std::size_t count = 0;
    for (auto at = job.find(part); at != std::string::npos; at = job.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct CommandCase {
    std::string name;
    Language language;
    Field field;
    CommandForm form;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<CommandCase> commandCases() {
    const std::vector<std::pair<std::string, Language>> languages{
        {"EscPos", Language::EscPos}, {"EscPosPicture", Language::EscPosPicture},
        {"Tspl", Language::Tspl},     {"TsplPicture", Language::TsplPicture},
        {"Zpl", Language::Zpl},
    };
    const std::vector<std::pair<std::string, Field>> fields{
        {"Code", Field::Code}, {"Title", Field::Title}, {"Note", Field::Note}};
    std::vector<CommandCase> cases;
    for (const auto& [languageName, language] : languages) {
        for (const auto& [fieldName, field] : fields) {
            // A picture draws its texts: only its barcode's data is the printer's.
            const bool picture =
                language == Language::EscPosPicture || language == Language::TsplPicture;
            for (const CommandForm& form : kForms) {
                if (picture && field != Field::Code) {
                    continue;
                }
                cases.push_back({languageName + fieldName + form.name, language, field, form});
            }
        }
    }
    return cases;
}

class CommandText : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandText, PrintsAsTheCleanCodeOrTextDoes) {
    const CommandCase& c = GetParam();
    const std::string job =
        composedJob(withText(cleanRun(c.field), c.field, c.form.text), profileOf(c.language));
    if (c.field == Field::Code) {
        EXPECT_EQ(job, codeJob(c.language, c.form.code39));
    } else if (c.language == Language::EscPos) {
        const std::string label = textPiece(c.language, c.form) + std::string("\x1B\x61\x00", 3);
        EXPECT_EQ(job, label + label);
    } else {
        EXPECT_EQ(occurrences(job, textPiece(c.language, c.form)), 1u) << job;
    }
    if (c.language == Language::Zpl) {
        // One format, printed twice; no control command.
        EXPECT_EQ(occurrences(job, "^XA"), 1u);
        EXPECT_EQ(occurrences(job, "^XZ"), 1u);
        EXPECT_EQ(occurrences(job, "^PQ"), 1u);
        EXPECT_EQ(occurrences(job, "~"), 0u);
    }
    if (c.language == Language::Tspl) {
        EXPECT_EQ(occurrences(job, "\r\nPRINT "), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CommandText, ::testing::ValuesIn(commandCases()),
                         [](const auto& info) { return info.param.name; });

// A product list's code cell: the rows print as the row of the clean code,
// and the name cell (the title) as typed, in the language's text form.
class ProductCell : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ProductCell, PrintsAsTheCleanRow) {
    const CommandCase& c = GetParam();
    MemoryFields page;
    page.setText("cbxtipe", "Code 39");
    page.setText("edtinggi", "40");
    page.setText("edLebar", "0");
    page.setText("edSpasi", "0");
    const bool code = c.field == Field::Code;
    const auto row = [&](const std::string& cell) {
        return testing::productRow(code ? cell : "KV1", code ? "Kopi" : cell, std::nullopt, "2");
    };
    const PrinterProfile profile = profileOf(c.language);
    const std::string job = composedProductList(page, {row(c.form.text)}, profile);
    if (code) {
        EXPECT_EQ(job, composedProductList(page, {row(c.form.code39)}, profile));
        EXPECT_EQ(job.find(c.form.text), std::string::npos);
    } else {
        EXPECT_EQ(occurrences(job, textPiece(c.language, c.form)),
                  c.language == Language::EscPos ? 2u : 1u);
    }
    if (c.language == Language::Zpl) {
        EXPECT_EQ(occurrences(job, "^XA"), 1u);
        EXPECT_EQ(occurrences(job, "~"), 0u);
    }
}

std::vector<CommandCase> productCases() {
    std::vector<CommandCase> cases;
    for (const auto& [name, language] :
         {std::pair{"EscPos", Language::EscPos}, std::pair{"Tspl", Language::Tspl},
          std::pair{"Zpl", Language::Zpl}}) {
        for (const auto& [fieldName, field] :
             {std::pair{"Code", Field::Code}, std::pair{"Name", Field::Title}}) {
            for (const CommandForm& form : kForms) {
                cases.push_back({std::string(name) + fieldName + form.name, language, field, form});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Forms, ProductCell, ::testing::ValuesIn(productCases()),
                         [](const auto& info) { return info.param.name; });

// The Urut page's start number is read as a number before anything prints:
// none of the forms composes a job in any language.
class UrutStart : public ::testing::TestWithParam<CommandForm> {};

TEST_P(UrutStart, IsNoNumberAndPrintsNothing) {
    MemoryFields fields;
    fields.showPage(Page::Urut);
    fields.setText("edjmlUrut", "2");
    const std::string start = GetParam().text;
    const LabelRun run = labelRun(fields, Page::Urut, "code39", start, "40", "");
    for (Language language : {Language::EscPos, Language::EscPosPicture, Language::Tspl,
                              Language::TsplPicture, Language::Zpl}) {
        try {
            composedJob(run, profileOf(language));
            ADD_FAILURE() << "composed a job";
        } catch (const InvalidNumber& e) {
            EXPECT_EQ(std::string(e.what()), "Kode \"" + start + "\" bukan angka");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, UrutStart, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
