/*
 * Table-driven checks of the functions that turn a printer, job or spooler state into a
 * StatusText: a line of text plus a flag that the expected values set for every problem line and
 * clear for ready, printing, queued, completed and gone lines. Printer cases build a PrinterStatus
 * from state, reasons, whether jobs are accepted and a message, and compare the whole line. Job
 * cases pair a job with its printer, because a job line can take its wording from the printer's
 * problem. Windows status and job bits go through windowsPrinterStatus and windowsJobStatus into
 * the same text functions, so both spoolers read alike. The last cases cover what became of a job
 * after printing.
 */
#include "ui/status_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/spooler_reasons.h"
#include "printing/windows_status.h"

namespace kalvor {
namespace {

using Reasons = std::vector<std::string>;

// The name is used only as the test-name suffix, through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct PrinterCase {
    const char* name;
    PrinterStatus status;
    StatusText expected;
};

class PrinterText : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterText, NamesThePrinterAndItsState) {
    // The printer is always called "Label", so every expected line starts with "Label: ".
    EXPECT_EQ(printerStatusText("Label", GetParam().status), GetParam().expected);
}

constexpr auto kIdle = PrinterState::Idle;
constexpr auto kProcessing = PrinterState::Processing;
constexpr auto kStopped = PrinterState::Stopped;

// Builds the status in member order: state, reasons, accepting, message. The message defaults to
// empty because most cases carry none.
PrinterStatus ps(PrinterState state, Reasons reasons, bool accepting, std::string message = "") {
    return {state, std::move(reasons), accepting, std::move(message)};
}

// For an idle or printing queue, a shown reason replaces the state word ("Offline" reads "printer
// tidak terhubung", not "siap"). A stopped queue keeps "berhenti" with the reason in brackets.
// Refusing jobs adds ", tidak menerima pekerjaan". Two keywords for the same condition give one
// phrase. An unknown keyword is shown as it is, and a normal one is dropped with the flag clear.
// Of the messages, only the two tested ones change the line.
INSTANTIATE_TEST_SUITE_P(
    CupsKeywords, PrinterText,
    ::testing::Values(
        PrinterCase{"Idle", ps(kIdle, {}, true), {"Label: siap", false}},
        PrinterCase{"Printing", ps(kProcessing, {}, true), {"Label: sedang mencetak", false}},
        PrinterCase{"Disabled",
                    ps(kStopped, {"paused"}, true),
                    {"Label: berhenti (antrean dihentikan)", true}},
        PrinterCase{"StoppedWithoutReason", ps(kStopped, {}, true), {"Label: berhenti", true}},
        PrinterCase{"Rejecting", ps(kIdle, {}, false), {"Label: tidak menerima pekerjaan", true}},
        PrinterCase{"DisabledAndRejecting",
                    ps(kStopped, {"paused"}, false),
                    {"Label: berhenti (antrean dihentikan), tidak menerima pekerjaan", true}},
        PrinterCase{"Offline",
                    ps(kIdle, {"offline-report"}, true),
                    {"Label: printer tidak terhubung", true}},
        PrinterCase{"MediaEmpty",
                    ps(kProcessing, {"media-empty-error"}, true),
                    {"Label: kertas habis", true}},
        PrinterCase{"MediaNeededOnceWithMediaEmpty",
                    ps(kIdle, {"media-needed-warning", "media-empty"}, true),
                    {"Label: kertas habis", true}},
        PrinterCase{"Connecting",
                    ps(kProcessing, {"connecting-to-device"}, true),
                    {"Label: menghubungkan ke printer", true}},
        PrinterCase{
            "DeviceUnreachable",
            ps(kProcessing, {}, true, "The printer may not exist or is unavailable at this time."),
            {"Label: printer tidak terhubung", true}},
        PrinterCase{"DeviceInUse",
                    ps(kProcessing, {}, true, "The printer is in use."),
                    {"Label: printer sedang dipakai", true}},
        PrinterCase{"OtherMessagesNotShown",
                    ps(kProcessing, {}, true, "Sending data to printer."),
                    {"Label: sedang mencetak", false}},
        PrinterCase{"UnknownReasonByItsKeyword",
                    ps(kIdle, {"cups-some-new-thing-warning"}, true),
                    {"Label: cups-some-new-thing-warning", true}},
        PrinterCase{"NormalReasonNotShown",
                    ps(kProcessing, {"cups-waiting-for-job-completed"}, true),
                    {"Label: sedang mencetak", false}},
        PrinterCase{"TwoReasons",
                    ps(kIdle, {"media-jam-error", "door-open-report"}, true),
                    {"Label: kertas macet, penutup terbuka", true}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unread status (nullopt) is a problem line, not a ready one.
TEST(PrinterText, UnreadStateIsUnknown) {
    EXPECT_EQ(printerStatusText("Kasir", std::nullopt),
              (StatusText{"Kasir: status tidak diketahui", true}));
}

// A printer set up with a profile names it between its name and its state,
// in every state the line shows.
TEST(PrinterText, AProfileIsNamedBeforeTheState) {
    // A value-initialised PrinterStatus is expected to read as a ready line with the flag clear.
    // The profile goes after "Label: " and before the state, followed by ", ".
    const std::string profile = "TSPL, 40 x 30 mm";
    EXPECT_EQ(printerStatusText("Label", PrinterStatus{}, profile),
              (StatusText{"Label: TSPL, 40 x 30 mm, siap", false}));
    EXPECT_EQ(printerStatusText("Label", ps(kStopped, {"paused"}, true), profile).text,
              "Label: TSPL, 40 x 30 mm, berhenti (antrean dihentikan)");
    EXPECT_EQ(printerStatusText("Label", std::nullopt, profile).text,
              "Label: TSPL, 40 x 30 mm, status tidak diketahui");
    // readingStatusText is the line shown while the status is being read, and it takes the profile
    // too.
    EXPECT_EQ(readingStatusText("Label", profile).text, "Label: TSPL, 40 x 30 mm, membaca status");
}

// The printer status is part of each case because a job's line can report the printer's problem,
// not only the job's own reasons.
struct JobCase {
    const char* name;
    JobStatus job;
    PrinterStatus printer;
    StatusText expected;
};

class JobText : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobText, FollowsTheJob) {
    // The job number is 12 in every parameterised case, so each expected line starts "Pekerjaan
    // 12".
    EXPECT_EQ(jobStatusText(12, GetParam().job, GetParam().printer), GetParam().expected);
}

// An idle printer with no reasons that accepts jobs. The first printer case shows it reads "siap",
// so any problem in a job line built on it comes from the job alone.
const PrinterStatus kReady = ps(kIdle, {}, true);

// A processing job on an offline printer reads "tertahan" with the printer's reason. A stopped job
// with no reasons of its own takes the printer's "kertas habis". A pending job whose reason is
// "printer-stopped" reads "menunggu: antrean dihentikan". An unknown abort keyword is shown raw
// after "gagal:". Waiting, printing, completed and gone lines keep the flag clear.
INSTANTIATE_TEST_SUITE_P(
    CupsKeywords, JobText,
    ::testing::Values(JobCase{"Waiting",
                              {JobState::Pending, {"job-incoming"}},
                              kReady,
                              {"Pekerjaan 12 terkirim, menunggu printer", false}},
                      JobCase{"WaitingOnAStoppedQueue",
                              {JobState::Pending, {"printer-stopped"}},
                              ps(kStopped, {"paused"}, true),
                              {"Pekerjaan 12 menunggu: antrean dihentikan", true}},
                      JobCase{"Printing",
                              {JobState::Processing, {"job-printing"}},
                              ps(kProcessing, {}, true),
                              {"Pekerjaan 12 sedang dicetak", false}},
                      JobCase{"PrintingOnAnUnreachablePrinter",
                              {JobState::Processing, {"job-printing"}},
                              ps(kProcessing, {"offline-report"}, true),
                              {"Pekerjaan 12 tertahan: printer tidak terhubung", true}},
                      JobCase{"Completed",
                              {JobState::Completed, {"job-completed-successfully"}},
                              kReady,
                              {"Pekerjaan 12 selesai", false}},
                      JobCase{
                          "Held",
                          {JobState::Held, {"job-hold-until-specified"}},
                          kReady,
                          {"Pekerjaan 12 tertahan: ditahan sampai waktu yang ditentukan", true}},
                      JobCase{"Stopped",
                              {JobState::Stopped, {}},
                              ps(kStopped, {"media-empty-error"}, true),
                              {"Pekerjaan 12 berhenti: kertas habis", true}},
                      JobCase{"Canceled",
                              {JobState::Canceled, {"job-canceled-by-user"}},
                              kReady,
                              {"Pekerjaan 12 dibatalkan: dibatalkan pengguna", true}},
                      JobCase{"Aborted",
                              {JobState::Aborted, {"aborted-by-system"}},
                              kReady,
                              {"Pekerjaan 12 gagal: dihentikan sistem", true}},
                      JobCase{"AbortedWithUnknownReason",
                              {JobState::Aborted, {"cups-backend-crashed"}},
                              kReady,
                              {"Pekerjaan 12 gagal: cups-backend-crashed", true}},
                      JobCase{"GoneFromTheQueue",
                              {JobState::Gone, {}},
                              kReady,
                              {"Pekerjaan 12 sudah keluar dari antrean", false}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unread job gives the unknown line with its number, 7 here, and the flag set.
TEST(JobText, UnreadJobIsUnknown) {
    EXPECT_EQ(jobStatusText(7, std::nullopt, kReady),
              (StatusText{"Pekerjaan 7: status tidak diketahui", true}));
}

// Loops over every JobState except Completed with no reasons and a ready printer. It checks that
// "selesai" never appears, so no other state can be mistaken for a finished job.
TEST(JobText, OnlyACompletedJobSaysSelesai) {
    for (JobState state :
         {JobState::Pending, JobState::Held, JobState::Processing, JobState::Stopped,
          JobState::Canceled, JobState::Aborted, JobState::Gone}) {
        EXPECT_EQ(jobStatusText(3, JobStatus{state, {}}, kReady).text.find("selesai"),
                  std::string::npos);
    }
}

// The hint carries the selected printer's state, and its problem.
TEST(OtherTexts, PrinterChoiceHintAndEmptyList) {
    // The hint embeds the selected printer's whole line before "; " and names the other printer
    // after the arrow. Its flag follows the embedded line: clear for "siap", set for the stopped
    // queue below.
    EXPECT_EQ(printerChoiceHint(printerStatusText("Label", PrinterStatus{}), "Kasir"),
              (StatusText{"Tombol Cetak mencetak ke Label: siap; File \u2192 Cetak memakai Kasir",
                          false}));
    EXPECT_EQ(
        printerChoiceHint(printerStatusText("Label", ps(kStopped, {"paused"}, true)), "Kasir"),
        (StatusText{"Tombol Cetak mencetak ke Label: berhenti (antrean dihentikan); File "
                    "\u2192 Cetak memakai Kasir",
                    true}));
    // An empty printer list is a problem line.
    EXPECT_EQ(noPrinterText(), (StatusText{"Tidak ada printer", true}));
}

// A print service that cannot be reached, one that does not answer and an
// empty list are three different lines.
TEST(OtherTexts, UnreachableSilentAndEmptyDiffer) {
    // Both spooler lines carry a set flag, so they must differ from each other and from
    // noPrinterText by their text.
    EXPECT_EQ(spoolerUnreachableText(), (StatusText{"Layanan cetak tidak dapat dihubungi", true}));
    EXPECT_EQ(spoolerSilentText(), (StatusText{"Layanan cetak tidak menjawab", true}));
    EXPECT_NE(spoolerUnreachableText(), noPrinterText());
}

// Windows status bits, by their winspool.h values.
struct WindowsPrinterCase {
    // The Windows printer status bits passed to windowsPrinterStatus.
    const char* name;
    std::uint32_t status;
    // The printer attribute bits. Only the WorkOffline case sets them.
    std::uint32_t attributes;
    const char* expected;
};

class WindowsPrinterText : public ::testing::TestWithParam<WindowsPrinterCase> {};

TEST_P(WindowsPrinterText, ReadsLikeTheCupsState) {
    // The bits become a PrinterStatus first, so the same printerStatusText wording and rules apply
    // as for CUPS keywords.
    const auto& c = GetParam();
    EXPECT_EQ(printerStatusText("Label", windowsPrinterStatus(c.status, c.attributes)).text,
              c.expected);
}

// Attribute 0x400 alone gives the same offline line as status bit 0x80. Error and UserIntervention
// share "printer perlu diperiksa". 0x11 is the Paused bit together with the PaperOut bit. It puts
// "kertas habis" inside the brackets after "antrean dihentikan", the way a stopped CUPS queue
// shows its reasons.
INSTANTIATE_TEST_SUITE_P(
    WindowsBits, WindowsPrinterText,
    ::testing::Values(
        WindowsPrinterCase{"Ready", 0, 0, "Label: siap"},
        WindowsPrinterCase{"Paused", 0x1, 0, "Label: berhenti (antrean dihentikan)"},
        WindowsPrinterCase{"Error", 0x2, 0, "Label: printer perlu diperiksa"},
        WindowsPrinterCase{"PaperJam", 0x8, 0, "Label: kertas macet"},
        WindowsPrinterCase{"PaperOut", 0x10, 0, "Label: kertas habis"},
        WindowsPrinterCase{"Offline", 0x80, 0, "Label: printer tidak terhubung"},
        WindowsPrinterCase{"WorkOffline", 0, 0x400, "Label: printer tidak terhubung"},
        WindowsPrinterCase{"NotAvailable", 0x1000, 0, "Label: printer tidak terhubung"},
        WindowsPrinterCase{"Printing", 0x400, 0, "Label: sedang mencetak"},
        WindowsPrinterCase{"Processing", 0x4000, 0, "Label: sedang mencetak"},
        WindowsPrinterCase{"DoorOpen", 0x400000, 0, "Label: penutup terbuka"},
        WindowsPrinterCase{"UserIntervention", 0x100000, 0, "Label: printer perlu diperiksa"},
        WindowsPrinterCase{"PausedAndPaperOut", 0x11, 0,
                           "Label: berhenti (antrean dihentikan, kertas habis)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowsJobCase {
    const char* name;
    std::uint32_t status;
    // Only the text is compared in these cases, not the flag.
    const char* expected;
};

class WindowsJobText : public ::testing::TestWithParam<WindowsJobCase> {};

TEST_P(WindowsJobText, ReadsLikeTheCupsState) {
    // The printer is always kReady, so the "tertahan: printer tidak terhubung" of 0x30 and the
    // "kertas habis" of 0x50 come from the job bits alone.
    EXPECT_EQ(jobStatusText(12, windowsJobStatus(GetParam().status), kReady).text,
              GetParam().expected);
}

// Deleting and Deleted both read plain "dibatalkan" with no reason. Printed, Complete and Retained
// all read "selesai". Spooling reads like a job still waiting.
INSTANTIATE_TEST_SUITE_P(
    WindowsBits, WindowsJobText,
    ::testing::Values(
        WindowsJobCase{"Queued", 0, "Pekerjaan 12 terkirim, menunggu printer"},
        WindowsJobCase{"Spooling", 0x8, "Pekerjaan 12 terkirim, menunggu printer"},
        WindowsJobCase{"Printing", 0x10, "Pekerjaan 12 sedang dicetak"},
        WindowsJobCase{"PrintingOffline", 0x30, "Pekerjaan 12 tertahan: printer tidak terhubung"},
        WindowsJobCase{"PrintingPaperOut", 0x50, "Pekerjaan 12 tertahan: kertas habis"},
        WindowsJobCase{"Paused", 0x1, "Pekerjaan 12 tertahan: dijeda"},
        WindowsJobCase{"Error", 0x2, "Pekerjaan 12 berhenti: printer perlu diperiksa"},
        WindowsJobCase{"Deleting", 0x4, "Pekerjaan 12 dibatalkan"},
        WindowsJobCase{"Deleted", 0x100, "Pekerjaan 12 dibatalkan"},
        WindowsJobCase{"BlockedDevq", 0x200, "Pekerjaan 12 gagal: dihentikan sistem"},
        WindowsJobCase{"Printed", 0x80, "Pekerjaan 12 selesai"},
        WindowsJobCase{"Complete", 0x1000, "Pekerjaan 12 selesai"},
        WindowsJobCase{"Retained", 0x2000, "Pekerjaan 12 selesai"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FateCase {
    const char* name;
    // The job number, its fate and the reasons found for it.
    FinishedJob job;
    std::string fate;  // jobFateText
    StatusText line;   // finishedJobText
};

class FateText : public ::testing::TestWithParam<FateCase> {};

TEST_P(FateText, SaysWhatBecameOfTheJob) {
    // jobFateText gives only the part after the job number, and finishedJobText the whole line
    // with its flag.
    EXPECT_EQ(jobFateText(GetParam().job), GetParam().fate);
    EXPECT_EQ(finishedJobText(GetParam().job), GetParam().line);
}

// A queued job has an empty fate, yet its line still reads "terkirim, menunggu printer". A held
// job without reasons defaults to "antrean dihentikan", as does one with both "paused" and
// "printer-stopped". A job number of 0 drops the number: the line reads "Pekerjaan terkirim, …"
// with no space left for it.
INSTANTIATE_TEST_SUITE_P(
    Fates, FateText,
    ::testing::Values(
        FateCase{"Queued",
                 {12, JobFate::Queued, {}},
                 "",
                 {"Pekerjaan 12 terkirim, menunggu printer", false}},
        FateCase{"HeldByAStoppedQueue",
                 {12, JobFate::Held, {"paused", "printer-stopped"}},
                 "ditahan: antrean dihentikan",
                 {"Pekerjaan 12 ditahan: antrean dihentikan", true}},
        FateCase{"HeldWithoutAReason",
                 {12, JobFate::Held, {}},
                 "ditahan: antrean dihentikan",
                 {"Pekerjaan 12 ditahan: antrean dihentikan", true}},
        FateCase{"HeldUntilATime",
                 {3, JobFate::Held, {"job-hold-until-specified"}},
                 "ditahan: ditahan sampai waktu yang ditentukan",
                 {"Pekerjaan 3 ditahan: ditahan sampai waktu yang ditentukan", true}},
        FateCase{"Unknown",
                 {12, JobFate::Unknown, {}},
                 "terkirim, status belum diketahui: periksa printer sebelum mencetak ulang",
                 {"Pekerjaan 12 terkirim, status belum diketahui: periksa printer sebelum "
                  "mencetak ulang",
                  true}},
        FateCase{"UnknownWithoutANumber",
                 {0, JobFate::Unknown, {}},
                 "terkirim, status belum diketahui: periksa printer sebelum mencetak ulang",
                 {"Pekerjaan terkirim, status belum diketahui: periksa printer sebelum mencetak "
                  "ulang",
                  true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FateMessage, HeldJobSaysItPrintsOnceTheQueueRunsAgain) {
    // For a held job, the message ends the line with a period, then adds a newline and a second
    // sentence with the printer name in quotes. An unknown fate gets only the trailing period.
    EXPECT_EQ(jobFateMessage({12, JobFate::Held, {"paused"}}, "Label"),
              "Pekerjaan 12 ditahan: antrean dihentikan.\nLabel tercetak setelah antrean "
              "printer \"Label\" dijalankan lagi; jangan dicetak ulang.");
    EXPECT_EQ(jobFateMessage({12, JobFate::Unknown, {}}, "Label"),
              "Pekerjaan 12 terkirim, status belum diketahui: periksa printer sebelum mencetak "
              "ulang.");
}

}  // namespace
}  // namespace kalvor
