#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// One record of a CSV text as spreadsheet programs write it.
struct CsvRecord {
    int line = 0;  // the text line the record starts on, from 1
    std::vector<std::string> fields;
    std::size_t longestField = 0;  // in bytes, before any field was cut
    bool unclosedQuote = false;    // a quoted field ran to the end of the text
};

// Bounds that keep a hostile text from taking unbounded memory: fields
// beyond `fields` are dropped, and a field keeps at most `fieldBytes` bytes.
struct CsvLimits {
    std::size_t fields = 256;
    std::size_t fieldBytes = 1024;
};

// The separator of the header line, the first line outside quotes: the most
// frequent of semicolon, comma and tab; comma when it holds none of them.
char detectSeparator(std::string_view text);

// Splits `text` into records and hands each to `record`, in order, reusing
// one record. Fields may be quoted with '"', a quote inside doubled, and may
// hold separators and line breaks; a quote inside an unquoted field is kept
// as it is. Records end at CR LF, LF or a lone CR. `record` may throw to stop.
void forEachCsvRecord(std::string_view text, char separator, const CsvLimits& limits,
                      const std::function<void(const CsvRecord&)>& record);

}  // namespace kalvor
