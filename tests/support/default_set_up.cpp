/*
 * Spells out the default set-up as literal values: the definition file text, the texts it gives
 * each field by name, and the bytes of the Ulang job, which is one label's bytes repeated.
 */
#include "tests/support/default_set_up.h"

#include "tests/support/hex_bytes.h"

namespace kalvor::testing {

std::string defaultDefinitionFile() {
    // Lines end in CRLF, and the trailing empty lines bring the count to 25, so dropping or adding
    // one changes the file that tests compare with.
    return "ULANG\r\nEAN 13\r\n8995232700427\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\nURUT\r\n"
           "Code 39\r\n100010\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n"
           "\r\n\r\n1\r\n\r\n\r\n";
}

std::map<std::string, std::string> defaultFields() {
    return {{"edkode", "8995232700427"},
            {"edtinggi", "41"},
            {"edLebar", "0"},
            {"edjml", "5"},
            {"edSpasi", "1"},
            {"edkodeUrut", "100010"},
            {"edtinggiUrut", "41"},
            {"edjmlUrut", "5"},
            {"edSpasiUrut", "1"},
            {"edLebarUrut", "0"},
            {"edJudulUlang", "TOLVAN SOFTWARE"},
            {"edJudulUrut", "TOLVAN SOFTWARE"}};
}

std::string defaultUlangLabel() {
    return "TOLVAN SOFTWARE\r\n" + hex("1B 61 00 1D 68 29 1D 48 32 1D 6B 02") + "8995232700427" +
           hex("00 1B 61 00 0D 0A");
}

std::string defaultUlangJob() {
    std::string job;
    // Five labels back to back with nothing between them, so the job is exactly five times the
    // label's length.
    for (int i = 0; i < 5; ++i) {
        job += defaultUlangLabel();
    }
    return job;
}

}  // namespace kalvor::testing
