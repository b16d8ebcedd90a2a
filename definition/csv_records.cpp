#include "csv_records.h"

#include <algorithm>
#include <array>

namespace kalvor {

namespace {

constexpr std::array<char, 3> kSeparators{';', ',', '\t'};

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Walks the text once; each call to next() yields one record.
class CsvSplitter {
  public:
    CsvSplitter(std::string_view text, char separator, const CsvLimits& limits)
        : text_(text), separator_(separator), limits_(limits) {}

    bool next(CsvRecord& record) {
        if (pos_ >= text_.size()) {
            return false;
        }
        record.line = line_;
        record.fields.clear();
        record.longestField = 0;
        record.unclosedQuote = false;
        while (readField(record)) {
        }
        return true;
    }

  private:
    // Reads one field and what ends it; true when another field follows.
    bool readField(CsvRecord& record) {
        std::string* field = nullptr;
        if (record.fields.size() < limits_.fields) {
            field = &record.fields.emplace_back();
        }
        std::size_t length = 0;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            readQuoted(field, length, record);
        }
        readPlain(field, length);
        record.longestField = std::max(record.longestField, length);
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            return true;
        }
        endLine();
        return false;
    }

    void readQuoted(std::string* field, std::size_t& length, CsvRecord& record) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                if (pos_ >= text_.size() || text_[pos_] != '"') {
                    return;
                }
                ++pos_;
            } else if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) {
                ++line_;
            }
            append(field, length, c);
        }
        record.unclosedQuote = true;
    }

    void readPlain(std::string* field, std::size_t& length) {
        while (pos_ < text_.size() && text_[pos_] != separator_ && !isLineEnd(text_[pos_])) {
            append(field, length, text_[pos_++]);
        }
    }

    void endLine() {
        if (pos_ < text_.size() && text_[pos_] == '\r') {
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        ++line_;
    }

    void append(std::string* field, std::size_t& length, char c) const {
        if (field != nullptr && field->size() < limits_.fieldBytes) {
            field->push_back(c);
        }
        ++length;
    }

    std::string_view text_;
    char separator_;
    CsvLimits limits_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

char detectSeparator(std::string_view text) {
    std::array<std::size_t, kSeparators.size()> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && isLineEnd(c)) {
            break;
        }
        for (std::size_t i = 0; i < kSeparators.size(); ++i) {
            counts[i] += !quoted && c == kSeparators[i] ? 1 : 0;
        }
    }
    std::size_t best = 1;  // comma
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    return kSeparators[best];
}

void forEachCsvRecord(std::string_view text, char separator, const CsvLimits& limits,
                      const std::function<void(const CsvRecord&)>& record) {
    CsvSplitter splitter(text, separator, limits);
    CsvRecord current;
    while (splitter.next(current)) {
        record(current);
    }
}

}  // namespace kalvor
