#include "ods_workbook.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "number_format.h"
#include "sheet_grid.h"
#include "xml_member.h"

namespace kalvor {

namespace {

using Token = QXmlStreamReader::TokenType;

constexpr std::string_view kContent = "content.xml";
constexpr std::string_view kStyles = "styles.xml";
constexpr std::string_view kManifest = "META-INF/manifest.xml";
// Spaces a <text:s> may stand for, and the text kept of one cell: many
// <text:s> of many spaces each would otherwise make a small file's cell
// gigabytes long.
constexpr int kMaxSpaces = 256;
constexpr std::size_t kMaxCellText = 64 * 1024;
// Row numbers stop here, far past any spreadsheet's last row.
constexpr std::size_t kLastLine = 1 << 30;

bool isStart(const XmlMember& member, QLatin1StringView name) {
    return member.xml().tokenType() == Token::StartElement && member.xml().name() == name;
}

bool isEnd(const XmlMember& member, QLatin1StringView name) {
    return member.xml().tokenType() == Token::EndElement && member.xml().name() == name;
}

std::string text(QStringView view) {
    return view.toString().toStdString();
}

// A repeat count: at least 1.
std::size_t count(const QXmlStreamReader& xml, QLatin1StringView name) {
    const QStringView given = attribute(xml, name);
    bool ok = false;
    const qulonglong value = given.toULongLong(&ok);
    return ok && value > 0 ? static_cast<std::size_t>(value) : 1;
}

// The styles that say how numbers show: data styles by name, and the data
// style of each cell style.
struct Styles {
    std::map<std::string, NumberFormat> dataStyles;
    std::map<std::string, std::string> cellStyles;
    std::set<std::string> hiddenTables;  // table styles whose table is not shown
    std::string lastStyle;               // the style whose properties are being read

    std::optional<NumberFormat> formatOf(const std::string& cellStyle) const {
        const auto style = cellStyles.find(cellStyle);
        if (style == cellStyles.end()) {
            return std::nullopt;
        }
        const auto data = dataStyles.find(style->second);
        if (data == dataStyles.end()) {
            return std::nullopt;
        }
        return data->second;
    }
};

// A number or currency style: its <number:number>'s digits; General when it
// writes an exponent or a fraction.
void readDataStyle(XmlMember& member, Styles& styles) {
    const std::string name = text(attribute(member.xml(), QLatin1StringView("name")));
    NumberFormat format;
    int depth = 1;
    while (depth > 0) {
        const Token token = member.next();
        depth += token == Token::StartElement ? 1 : 0;
        depth -= token == Token::EndElement ? 1 : 0;
        if (isStart(member, QLatin1StringView("number"))) {
            format.kind = NumberFormat::Kind::Fixed;
            format.integerDigits =
                attribute(member.xml(), QLatin1StringView("min-integer-digits")).toInt();
            format.decimals = attribute(member.xml(), QLatin1StringView("decimal-places")).toInt();
        } else if (isStart(member, QLatin1StringView("scientific-number")) ||
                   isStart(member, QLatin1StringView("fraction"))) {
            format = NumberFormat{};
        }
    }
    styles.dataStyles[name] = format;
}

// Styles and data styles of a member, wherever they stand in it; a table
// goes to `table`, which reads it to its end.
void readStyles(XmlMember& member, Styles& styles,
                const std::function<void(XmlMember&)>& table = nullptr) {
    while (member.next() != Token::EndDocument) {
        if (isStart(member, QLatin1StringView("number-style")) ||
            isStart(member, QLatin1StringView("currency-style"))) {
            readDataStyle(member, styles);
        } else if (isStart(member, QLatin1StringView("style"))) {
            styles.lastStyle = text(attribute(member.xml(), QLatin1StringView("name")));
            const QStringView data = attribute(member.xml(), QLatin1StringView("data-style-name"));
            if (!data.isEmpty()) {
                styles.cellStyles[styles.lastStyle] = text(data);
            }
        } else if (isStart(member, QLatin1StringView("table-properties")) &&
                   attribute(member.xml(), QLatin1StringView("display")) == u"false") {
            styles.hiddenTables.insert(styles.lastStyle);
        } else if (table && isStart(member, QLatin1StringView("table"))) {
            table(member);
        }
    }
}

// A cell as read: what its text shows, its value for numbers.
struct OdsCell {
    std::string shown;
    std::string type;
    std::string value;
    std::string style;
};

class OdsWorkbook : public Workbook {
  public:
    explicit OdsWorkbook(std::unique_ptr<ZipArchive> archive) : archive_(std::move(archive)) {
        refuseEncrypted();
        if (archive_->has(kStyles)) {
            XmlMember styles(*archive_, kStyles);
            readStyles(styles, styles_);
        }
        readContent();
        if (names_.empty()) {
            throw ProductListError("buku kerja tidak berisi lembar");
        }
    }

    const std::vector<std::string>& sheetNames() const override { return names_; }

    bool sheetHidden(std::size_t index) const override { return hidden_.at(index); }

    ProductList sheet(std::size_t index) const override {
        if (index == 0 && first_) {
            return *first_;
        }
        XmlMember member(*archive_, kContent);
        std::size_t table = 0;
        while (member.next() != Token::EndDocument) {
            if (!isStart(member, QLatin1StringView("table"))) {
                continue;
            }
            if (table++ == index) {
                return readTable(member);
            }
            member.skipElement();
        }
        throw ProductListError("lembar tidak ditemukan");
    }

  private:
    // The tables' names, and the first table read on the way: it is the one
    // most lists are on, and the content is then read once. When the first
    // table cannot be read the names are read again, and sheet(0) says why.
    void readContent() {
        try {
            XmlMember content(*archive_, kContent);
            readStyles(content, styles_, [this](XmlMember& member) { nameTable(member, true); });
        } catch (const ProductListError&) {
            if (names_.size() != 1 || first_) {
                throw;
            }
            names_.clear();
            hidden_.clear();
            XmlMember content(*archive_, kContent);
            readStyles(content, styles_, [this](XmlMember& member) { nameTable(member, false); });
        }
    }

    void nameTable(XmlMember& member, bool readFirst) {
        names_.push_back(text(attribute(member.xml(), QLatin1StringView("name"))));
        hidden_.push_back(styles_.hiddenTables.contains(
            text(attribute(member.xml(), QLatin1StringView("style-name")))));
        if (readFirst && names_.size() == 1) {
            first_ = readTable(member);
        } else {
            member.skipElement();
        }
    }

    // OpenDocument encrypts the members themselves and says so in the
    // manifest.
    void refuseEncrypted() const {
        if (!archive_->has(kManifest)) {
            return;
        }
        XmlMember manifest(*archive_, kManifest);
        while (manifest.next() != Token::EndDocument) {
            if (isStart(manifest, QLatin1StringView("encryption-data"))) {
                throw encryptedFile();
            }
        }
    }

    ProductList readTable(XmlMember& member) const {
        SheetGrid grid;
        std::vector<std::string> columnStyles;
        int line = 1;
        while (member.next() != Token::EndDocument && !isEnd(member, QLatin1StringView("table"))) {
            if (isStart(member, QLatin1StringView("table-column"))) {
                const std::size_t repeated =
                    count(member.xml(), QLatin1StringView("number-columns-repeated"));
                const std::string style =
                    text(attribute(member.xml(), QLatin1StringView("default-cell-style-name")));
                for (std::size_t i = 0;
                     i < repeated && columnStyles.size() < SheetGrid::kMaxColumns; ++i) {
                    columnStyles.push_back(style);
                }
            } else if (isStart(member, QLatin1StringView("table-row"))) {
                const std::size_t repeated =
                    count(member.xml(), QLatin1StringView("number-rows-repeated"));
                // "collapse" the user hid, "filter" a filter did.
                const QStringView visibility =
                    attribute(member.xml(), QLatin1StringView("visibility"));
                readRow(member, grid, line, !visibility.isEmpty() && visibility != u"visible",
                        columnStyles);
                grid.endRow(static_cast<int>(std::min<std::size_t>(repeated, kMaxProducts + 1)));
                line = static_cast<int>(
                    std::min<std::size_t>(static_cast<std::size_t>(line) + repeated, kLastLine));
            } else if (isStart(member, QLatin1StringView("shapes")) ||
                       isStart(member, QLatin1StringView("named-expressions"))) {
                member.skipElement();
            }
        }
        return std::move(grid).productList();
    }

    void readRow(XmlMember& member, SheetGrid& grid, int line, bool hidden,
                 const std::vector<std::string>& columnStyles) const {
        grid.startRow(line, hidden);
        std::size_t column = 0;
        while (member.next() != Token::EndDocument &&
               !isEnd(member, QLatin1StringView("table-row"))) {
            const bool cell = isStart(member, QLatin1StringView("table-cell"));
            if (!cell && !isStart(member, QLatin1StringView("covered-table-cell"))) {
                continue;
            }
            const QXmlStreamReader& xml = member.xml();
            const std::size_t repeated = count(xml, QLatin1StringView("number-columns-repeated"));
            const std::size_t across = count(xml, QLatin1StringView("number-columns-spanned"));
            const std::size_t down = count(xml, QLatin1StringView("number-rows-spanned"));
            if (cell && (across > 1 || down > 1)) {
                grid.merge(line, column,
                           line + static_cast<int>(std::min<std::size_t>(down, 1024)) - 1,
                           column + std::min(across, SheetGrid::kMaxColumns) - 1);
            }
            OdsCell read{{},
                         text(attribute(xml, QLatin1StringView("value-type"))),
                         text(attribute(xml, QLatin1StringView("value"))),
                         text(attribute(xml, QLatin1StringView("style-name")))};
            if (read.style.empty() && column < columnStyles.size()) {
                read.style = columnStyles[column];
            }
            readCellText(member, read.shown);
            const std::string shown = shownCell(read);
            for (std::size_t i = 0; i < repeated && column < SheetGrid::kMaxColumns; ++i) {
                grid.setCell(column++, shown);
            }
        }
    }

    // The paragraphs of the cell just started, one line each; notes
    // (<office:annotation>) are not the cell's text.
    static void readCellText(XmlMember& member, std::string& shown) {
        int depth = 1;
        int paragraphs = 0;
        while (depth > 0) {
            const Token token = member.next();
            if (token == Token::EndElement) {
                --depth;
                continue;
            }
            if (token == Token::Characters && depth >= 2) {
                if (shown.size() <= kMaxCellText) {
                    shown += member.xml().text().toString().toStdString();
                }
                continue;
            }
            if (token != Token::StartElement) {
                continue;
            }
            ++depth;
            const QStringView name = member.xml().name();
            if (name == QLatin1StringView("annotation")) {
                member.skipElement();
                --depth;
            } else if (shown.size() > kMaxCellText) {
                continue;  // nothing more is kept
            } else if (name == QLatin1StringView("p") && paragraphs++ > 0) {
                shown += '\n';
            } else if (name == QLatin1StringView("s")) {
                shown.append(
                    std::min<std::size_t>(count(member.xml(), QLatin1StringView("c")), kMaxSpaces),
                    ' ');
            } else if (name == QLatin1StringView("tab")) {
                shown += '\t';
            } else if (name == QLatin1StringView("line-break")) {
                shown += '\n';
            }
        }
    }

    // A number shows its value's digits in its style's format; every other
    // cell the text the spreadsheet wrote for it.
    std::string shownCell(const OdsCell& cell) const {
        if ((cell.type != "float" && cell.type != "currency") || cell.value.empty()) {
            return cell.shown;
        }
        return shownNumber(cell.value, styles_.formatOf(cell.style).value_or(NumberFormat{}));
    }

    std::unique_ptr<ZipArchive> archive_;
    Styles styles_;
    std::vector<std::string> names_;
    std::vector<bool> hidden_;
    std::optional<ProductList> first_;
};

}  // namespace

std::unique_ptr<Workbook> odsWorkbook(std::unique_ptr<ZipArchive> archive) {
    return std::make_unique<OdsWorkbook>(std::move(archive));
}

}  // namespace kalvor
