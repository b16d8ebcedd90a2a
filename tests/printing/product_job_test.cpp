// A product list printed as one job: each row the labels the Ulang page would
// print with its values. The expected bytes are written out here, byte by
// byte, not made by the composer.
#include "printing/product_job.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/number_text.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

using testing::productRow;

using testing::hex;

// Checks that printProductList turns a list of product rows into exactly one spooler job whose
// bytes equal an expected string spelled out here. Each test fills a MemoryFields page and gives a
// Printer a FakeSpooler that records into a shared SpoolerLog. It then prints and reads the log.
// Cases cover ordinary lists, page values shared by every row, control characters in any column, a
// field that fails to parse, and the bound on labels per job. L and C are the two three-byte runs
// the expected jobs put around label lines; they differ only in their last byte, and C comes
// before lines when the centred option is checked.
const std::string L = hex("1B 61 00");
const std::string C = hex("1B 61 01");
const std::string kNul = hex("00");

// Concatenates n copies of s, so a row whose count is N can be written as its label bytes repeated
// N times; an n of zero or less yields an empty string.
std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// One ProductJob case: the page values and centred flag set before printing, the rows handed to
// printProductList, and the exact bytes the single job must hold; name becomes the test's name.
struct JobCase {
    std::string name;
    std::map<std::string, std::string> page;  // Ulang page values over the initial ones
    bool centred;
    std::vector<ProductRow> rows;
    std::string expected;
};

// In the second case, the page's cbxtipe EAN 8 gives 03 to rows without a symbology and edtinggi
// 100 shows as 64. Its edLebar 2 adds 1D 77 02, which is absent when edLebar is 0, and edSpasi 2
// ends each label with two \r\n. The notes print below the barcode, and the first row, which gives
// no count, prints once despite edjml 9. In the zero-count case a count of 0 prints nothing and
// 001 prints once; the empty list yields one empty job rather than no job.
std::vector<JobCase> jobCases() {
    // Only these four fields are set, so every other page field keeps its initial value; that is
    // why a row without a name in the zero-count case still prints the page's initial title line.
    const std::map<std::string, std::string> plain{
        {"edtinggi", "41"}, {"edLebar", "0"}, {"edSpasi", "1"}, {"edjml", "7"}};
    // The first case traced: the first row's count 2 repeats its label twice, and its price 12500
    // prints as Rp 12.500. The second row has no count and prints once; its empty price leaves no
    // price line, only the single \r\n from edSpasi 1. The third row's empty name leaves no name
    // line and no run before its barcode, and code 39 upper-cases ab-1. The byte after 1D 6B
    // follows the symbology: 02 without one, 03 for EAN 8, 04 for code 39, 00 for UPC-A; edtinggi
    // 41 appears as 29, its hex value.
    return {
        {"ThreeProductsOneAfterTheOther",
         plain,
         false,
         {productRow("8995232700427", "Susu UHT", "12500", "2"),
          productRow("12345670", "Teh", "", std::nullopt, "EAN 8"),
          productRow("ab-1", "", "Rp 3.000", "1", "code 39")},
         times("Susu UHT\r\n" + L + hex("1D 68 29 1D 48 32 1D 6B 02") + "8995232700427" + kNul + L +
                   "Rp 12.500\r\n" + L + "\r\n",
               2) +
             "Teh\r\n" + L + hex("1D 68 29 1D 48 32 1D 6B 03") + "12345670" + kNul + L + "\r\n" +
             hex("1D 68 29 1D 48 32 1D 6B 04") + "AB-1" + kNul + L + "Rp 3.000\r\n" + L + "\r\n"},
        {"ThePagesOtherValuesApplyToEveryRow",
         {{"cbxtipe", "EAN 8"},
          {"edtinggi", "100"},
          {"edLebar", "2"},
          {"edSpasi", "2"},
          {"edjml", "9"},
          {"edJudulUlang", "TOKO MAJU"},
          {"edJudulUlang2", "Harga Hemat"},
          {"edCatatanUlang1", "ditimpa"},
          {"edCatatanUlang2", "Terima kasih"},
          {"edCatatanUlang3", "Cek"}},
         true,
         {productRow("12345670", std::nullopt, std::nullopt, std::nullopt),
          productRow("96385074", std::nullopt, std::nullopt, "2")},
         C + "TOKO MAJU\r\nHarga Hemat\r\n" + L + C + hex("1D 68 64 1D 77 02 1D 48 32 1D 6B 03") +
             "12345670" + kNul + L + C + "ditimpa\r\n" + L + C + "Terima kasih\r\n" + L + C +
             "Cek\r\n" + L + "\r\n\r\n" +
             times(C + "TOKO MAJU\r\nHarga Hemat\r\n" + L + C +
                       hex("1D 68 64 1D 77 02 1D 48 32 1D 6B 03") + "96385074" + kNul + L + C +
                       "ditimpa\r\n" + L + C + "Terima kasih\r\n" + L + C + "Cek\r\n" + L +
                       "\r\n\r\n",
                   2)},
        {"ACountOfZeroPrintsNothingForItsRow",
         plain,
         false,
         {productRow("12345670", std::nullopt, std::nullopt, "0"),
          productRow("96385074", std::nullopt, std::nullopt, "001", "UPC-A")},
         "TOLVAN SOFTWARE\r\n" + L + hex("1D 68 29 1D 48 32 1D 6B 00") + "96385074" + kNul + L +
             "\r\n"},
        {"AnEmptyListIsAnEmptyJob", plain, false, {}, ""},
        // ESC p 0 25 25 would open the cash drawer and GS V A cut the paper:
        // only their printable letters are left.
        {"ControlCommandsInANameLeaveOnlyTheirLetters",
         plain,
         false,
         {productRow("12345670", "Teh\x1Bp0\x19\x19 Botol\x1DVA", std::nullopt, "1", "EAN 8")},
         "Tehp0 BotolVA\r\n" + L + hex("1D 68 29 1D 48 32 1D 6B 03") + "12345670" + kNul + L +
             "\r\n"},
    };
}

// Lets gtest show a JobCase in failure messages by its name alone.
void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

class ProductJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(ProductJob, IsOneJobOfEveryRowsLabels) {
    const JobCase& c = GetParam();
    // A fresh page starts from its initial values; only the case's page entries are written over
    // them.
    MemoryFields page;
    for (const auto& [name, text] : c.page) {
        page.setText(name, text);
    }
    page.setChecked(menu::MenuRataTengah, c.centred);
    page.showPage(Page::Urut);  // the list prints the Ulang page's values whichever shows
    // The log is shared: the FakeSpooler owned by the printer writes into it, and the test reads
    // it after printing; its printer list holds the single name Label.
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));

    printProductList(page, c.rows, printer);

    // ASSERT rather than EXPECT, so jobs[0] below is never read from an empty vector.
    ASSERT_EQ(log->jobs.size(), 1u);
    EXPECT_EQ(log->jobTitles, std::vector<std::string>{"Kalvor"});
    EXPECT_EQ(log->jobs[0], c.expected);
    // No case sets edkode, so this value is the page's starting one and must survive printing
    // every row.
    EXPECT_EQ(page.text(field::edkode), "8995232700427") << "the page itself is left alone";
}

// Each case's name is used as the test name, so names must stay unique and made only of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Lists, ProductJob, ::testing::ValuesIn(jobCases()),
                         [](const auto& info) { return info.param.name; });

// Control characters a list may carry, each in every column, and the
// values around them: whichever value holds one, the job is the clean row's.
struct ControlKind {
    std::string name;
    // Raw bytes inserted into a value; the C1 kinds are the two-byte UTF-8 forms of those
    // characters.
    std::string bytes;
};

// Six kinds of control character: three C0 bytes, DEL, and two C1 characters in their two-byte
// UTF-8 encodings, so the filtering is tested on multi-byte sequences as well as single bytes.
const std::vector<ControlKind> kControlKinds{
    {"Esc", "\x1B"},    {"Gs", "\x1D"},        {"Dle", "\x10"},
    {"Delete", "\x7F"}, {"C1Csi", "\xC2\x9B"}, {"C1NextLine", "\xC2\x85"},
};

// Pairs a column name with a function that builds the clean row with the control bytes placed
// inside that one column.
struct ValueWithControl {
    std::string column;
    // A plain function pointer: the captureless lambdas in kColumns convert to it.
    ProductRow (*row)(const std::string& control);
};

const std::vector<ValueWithControl> kColumns{
    {"Code",
     [](const std::string& c) {
         // The control splits the code, so the expected job shows 12345670 only if the bytes are
         // removed rather than replaced.
         return productRow("1234" + c + "5670", "Teh Botol", "3500", "2", "EAN 8");
     }},
    {"Name",
     [](const std::string& c) {
         return productRow("12345670", "Teh" + c + " Botol", "3500", "2", "EAN 8");
     }},
    {"Price",
     [](const std::string& c) {
         // Once the control is removed the price is 3500, printed as Rp 3.500.
         return productRow("12345670", "Teh Botol", "3" + c + "500", "2", "EAN 8");
     }},
    {"Count",
     [](const std::string& c) {
         // The control comes before the count; once it is dropped the count is 2 and the label
         // appears twice.
         return productRow("12345670", "Teh Botol", "3500", c + "2", "EAN 8");
     }},
    {"Symbology",
     [](const std::string& c) {
         // Without the control the symbology reads EAN 8, which gives the 03 byte expected below.
         return productRow("12345670", "Teh Botol", "3500", "2", "EAN" + c + " 8");
     }},
};

class ControlInAValue : public ::testing::TestWithParam<std::tuple<ValueWithControl, ControlKind>> {
};

TEST_P(ControlInAValue, NeverReachesTheJob) {
    const auto& [column, control] = GetParam();
    MemoryFields page;
    // The same height, width and spacing as the plain page of the whole-job cases, so the expected
    // bytes follow that layout.
    page.setText(field::edtinggi, "41");
    page.setText(field::edLebar, "0");
    page.setText(field::edSpasi, "1");
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));

    printProductList(page, {column.row(control.bytes)}, printer);

    ASSERT_EQ(log->jobs.size(), 1u);
    // Every column and every kind must yield this same job: the clean row's two labels.
    EXPECT_EQ(log->jobs[0], times("Teh Botol\r\n" + L + hex("1D 68 29 1D 48 32 1D 6B 03") +
                                      "12345670" + kNul + L + "Rp 3.500\r\n" + L + "\r\n",
                                  2));
}

// Every column is paired with every control kind, giving 5 × 6 = 30 tests, named column then kind,
// as in CodeEsc.
INSTANTIATE_TEST_SUITE_P(EveryColumn, ControlInAValue,
                         ::testing::Combine(::testing::ValuesIn(kColumns),
                                            ::testing::ValuesIn(kControlKinds)),
                         [](const auto& info) {
                             return std::get<0>(info.param).column + std::get<1>(info.param).name;
                         });

TEST(ProductJobFailure, AFieldThatDoesNotParseStartsNoJob) {
    MemoryFields page;
    // A spacing of x cannot be read as a number, so printProductList throws InvalidNumber before
    // any job exists.
    page.setText(field::edSpasi, "x");
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));

    const std::vector<ProductRow> rows{productRow("12345670", "A", std::nullopt, "1")};
    EXPECT_THROW(printProductList(page, rows, printer), InvalidNumber);
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(log->jobTitles.empty()) << "a job was started";
    EXPECT_TRUE(log->jobs.empty());
    // No aborts shows that the failure came before a job was started, not after one was cleaned
    // up.
    EXPECT_EQ(log->aborted, 0);
}

// The bound on a job's labels, counted over every row before anything is
// composed: at it the list prints, one label beyond it nothing is started.
struct BoundCase {
    std::string name;
    std::string lastCount;  // after 100 rows of 999 labels
    // Whether the job is expected to print or to be refused with TooManyLabels.
    bool prints;
};

class ProductJobBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ProductJobBound, HoldsAtMostTheLimit) {
    const BoundCase& c = GetParam();
    MemoryFields page;
    // An empty title and zero spacing leave less to compose for each of the many labels.
    page.setText(field::edJudulUlang, "");
    page.setText(field::edSpasi, "0");
    // 100 rows of 999 make 99900 labels. The last row adds 100 for exactly 100000, or 101 for
    // 100001, one beyond kMaxJobLabels.
    std::vector<ProductRow> rows(100, productRow("12345670", std::nullopt, std::nullopt, "999"));
    rows.push_back(productRow("96385074", std::nullopt, std::nullopt, c.lastCount));
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));

    if (!c.prints) {
        try {
            printProductList(page, rows, printer);
            // Reached only if no exception was thrown.
            FAIL() << "printed";
        } catch (const TooManyLabels& e) {
            // The message carries the counted total and the bound, here 100001 and 100000.
            EXPECT_EQ(std::string(e.what()),
                      "Terlalu banyak label untuk satu cetakan: 100001 (maks. 100000). Bagi daftar "
                      "produk menjadi beberapa file.");
        }
        EXPECT_TRUE(log->jobTitles.empty()) << "a job was started";
        // No bytes were written, so the count was checked before anything was composed.
        EXPECT_TRUE(log->writeSizes.empty());
        return;
    }
    printProductList(page, rows, printer);
    ASSERT_EQ(log->jobs.size(), 1u);
    // The header bytes that begin each label on this page; counting them counts the labels,
    // whichever code follows.
    const std::string label = hex("1D 68 50 1D 77 50 1D 48 32 1D 6B 02");
    std::size_t labels = 0;
    // Each search restarts one byte past the last hit, so every occurrence is found.
    for (auto at = log->jobs[0].find(label); at != std::string::npos;
         at = log->jobs[0].find(label, at + 1)) {
        ++labels;
    }
    // At the limit, every label of all 101 rows is in the one job.
    EXPECT_EQ(labels, static_cast<std::size_t>(kMaxJobLabels));
}

INSTANTIATE_TEST_SUITE_P(Limit, ProductJobBound,
                         ::testing::Values(BoundCase{"AtTheLimit", "100", true},
                                           BoundCase{"OneBeyond", "101", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
