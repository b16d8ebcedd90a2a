#include "xlsx_workbook.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

#include "definition/quoted_text.h"
#include "number_format.h"
#include "sheet_grid.h"
#include "xml_member.h"

namespace kalvor {

namespace {

using Token = QXmlStreamReader::TokenType;

// The targets of a workbook, as its relationships name them.
struct Relationship {
    std::string type;    // its last word: "worksheet", "sharedStrings", "styles"
    std::string target;  // the member's name in the archive
};

std::string text(QStringView view) {
    return view.toString().toStdString();
}

bool isStart(const XmlMember& member, QLatin1StringView name) {
    return member.xml().tokenType() == Token::StartElement && member.xml().name() == name;
}

bool isEnd(const XmlMember& member, QLatin1StringView name) {
    return member.xml().tokenType() == Token::EndElement && member.xml().name() == name;
}

// A target relative to the folder of the entry that names it, or from the
// archive's root when it starts with "/".
std::string memberName(const std::string& folder, QStringView target) {
    const QString path = target.startsWith(u'/')
                             ? target.mid(1).toString()
                             : QString::fromStdString(folder) + target.toString();
    return QDir::cleanPath(path).toStdString();
}

std::string folderOf(const std::string& member) {
    const std::size_t slash = member.rfind('/');
    return slash == std::string::npos ? std::string() : member.substr(0, slash + 1);
}

// The relationships of `entry` (its "_rels/NAME.rels" beside it), by id.
std::map<std::string, Relationship> relationships(const ZipArchive& archive,
                                                  const std::string& entry) {
    const std::string folder = folderOf(entry);
    const std::string rels = folder + "_rels/" + entry.substr(folder.size()) + ".rels";
    std::map<std::string, Relationship> found;
    if (!archive.has(rels)) {
        return found;
    }
    XmlMember member(archive, rels);
    while (member.next() != Token::EndDocument) {
        if (isStart(member, QLatin1StringView("Relationship"))) {
            const QStringView type = attribute(member.xml(), QLatin1StringView("Type"));
            found[text(attribute(member.xml(), QLatin1StringView("Id")))] = {
                text(type.mid(type.lastIndexOf(u'/') + 1)),
                memberName(folder, attribute(member.xml(), QLatin1StringView("Target")))};
        }
    }
    return found;
}

std::optional<std::string> targetOfType(const std::map<std::string, Relationship>& found,
                                        std::string_view type) {
    for (const auto& [id, relationship] : found) {
        if (relationship.type == type) {
            return relationship.target;
        }
    }
    return std::nullopt;
}

// The shared strings, one after the other in one text: a table of many
// short strings takes little more memory than its XML.
class SharedStrings {
  public:
    void read(const ZipArchive& archive, const std::string& entry) {
        XmlMember member(archive, entry);
        int phonetic = 0;  // inside <rPh>: a reading aid, not shown in the cell
        bool inText = false;
        while (member.next() != Token::EndDocument) {
            if (isStart(member, QLatin1StringView("rPh"))) {
                ++phonetic;
            } else if (isEnd(member, QLatin1StringView("rPh"))) {
                --phonetic;
            } else if (isStart(member, QLatin1StringView("t"))) {
                inText = phonetic == 0;
            } else if (isEnd(member, QLatin1StringView("t"))) {
                inText = false;
            } else if (isEnd(member, QLatin1StringView("si"))) {
                ends_.push_back(text_.size());
            } else if (inText && member.xml().isCharacters()) {
                text_ += member.xml().text().toString().toStdString();
            }
        }
    }

    std::string_view at(std::size_t index) const {
        if (index >= ends_.size()) {
            return {};
        }
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(begin, ends_[index] - begin);
    }

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The number format of each cell style, by the style's index (a cell's "s").
std::vector<NumberFormat> cellFormats(const ZipArchive& archive, const std::string& entry) {
    std::map<int, NumberFormat> custom;
    std::vector<NumberFormat> formats;
    XmlMember member(archive, entry);
    bool cellStyles = false;
    while (member.next() != Token::EndDocument) {
        const QXmlStreamReader& xml = member.xml();
        if (isStart(member, QLatin1StringView("numFmt"))) {
            custom[attribute(xml, QLatin1StringView("numFmtId")).toInt()] =
                xlsxNumberFormat(text(attribute(xml, QLatin1StringView("formatCode"))));
        } else if (isStart(member, QLatin1StringView("cellXfs"))) {
            cellStyles = true;
        } else if (isEnd(member, QLatin1StringView("cellXfs"))) {
            cellStyles = false;
        } else if (cellStyles && isStart(member, QLatin1StringView("xf"))) {
            const int id = attribute(xml, QLatin1StringView("numFmtId")).toInt();
            const auto found = custom.find(id);
            formats.push_back(found != custom.end() ? found->second : builtInNumberFormat(id));
        }
    }
    return formats;
}

// "C12": the column from 0, letters only.
std::optional<std::size_t> columnOfReference(QStringView reference) {
    std::size_t column = 0;
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter() && letters < 4) {
        column = column * 26 +
                 static_cast<std::size_t>(reference[letters].toUpper().unicode() - 'A' + 1);
        ++letters;
    }
    if (letters == 0) {
        return std::nullopt;
    }
    return column - 1;
}

int rowOfReference(QStringView reference) {
    qsizetype digits = 0;
    while (digits < reference.size() && reference[digits].isLetter()) {
        ++digits;
    }
    return reference.mid(digits).toInt();
}

// What a cell's "t" says it holds. A formula's text, an error ("#N/A")
// and an ISO date are shown as written.
enum class CellType { Number, Shared, Inline, Boolean, Text };

CellType cellType(QStringView type) {
    if (type.isEmpty() || type == u"n") {
        return CellType::Number;
    }
    if (type == u"s") {
        return CellType::Shared;
    }
    if (type == u"inlineStr") {
        return CellType::Inline;
    }
    return type == u"b" ? CellType::Boolean : CellType::Text;
}

class XlsxWorkbook : public Workbook {
  public:
    explicit XlsxWorkbook(std::unique_ptr<ZipArchive> archive) : archive_(std::move(archive)) {
        const auto root = relationships(*archive_, "");
        workbook_ = targetOfType(root, "officeDocument").value_or("xl/workbook.xml");
        const auto targets = relationships(*archive_, workbook_);
        readSheets(targets);
        if (const auto strings = targetOfType(targets, "sharedStrings")) {
            strings_.read(*archive_, *strings);
        }
        if (const auto styles = targetOfType(targets, "styles")) {
            formats_ = cellFormats(*archive_, *styles);
        }
    }

    const std::vector<std::string>& sheetNames() const override { return names_; }

    bool sheetHidden(std::size_t index) const override { return hidden_.at(index); }

    ProductList sheet(std::size_t index) const override {
        SheetGrid grid;
        XmlMember member(*archive_, members_.at(index));
        int line = 0;
        while (member.next() != Token::EndDocument) {
            if (isStart(member, QLatin1StringView("row"))) {
                readRow(member, grid, line);
            } else if (isStart(member, QLatin1StringView("mergeCell"))) {
                merge(attribute(member.xml(), QLatin1StringView("ref")), grid);
            }
        }
        return std::move(grid).productList();
    }

  private:
    void readSheets(const std::map<std::string, Relationship>& targets) {
        XmlMember member(*archive_, workbook_);
        while (member.next() != Token::EndDocument) {
            const QXmlStreamReader& xml = member.xml();
            if (isStart(member, QLatin1StringView("workbookPr"))) {
                const QStringView epoch = attribute(xml, QLatin1StringView("date1904"));
                from1904_ = epoch == u"1" || epoch == u"true";
            } else if (isStart(member, QLatin1StringView("sheet"))) {
                const auto entry = targets.find(text(attribute(xml, QLatin1StringView("id"))));
                if (entry != targets.end() && entry->second.type == "worksheet") {
                    names_.push_back(text(attribute(xml, QLatin1StringView("name"))));
                    members_.push_back(entry->second.target);
                    // "hidden", or "veryHidden" (shown again only by a macro).
                    const QStringView state = attribute(xml, QLatin1StringView("state"));
                    hidden_.push_back(!state.isEmpty() && state != u"visible");
                }
            }
        }
        if (names_.empty()) {
            throw ProductListError("buku kerja tidak berisi lembar");
        }
    }

    // A row without its number follows the one before.
    void readRow(XmlMember& member, SheetGrid& grid, int& line) const {
        const QStringView number = attribute(member.xml(), QLatin1StringView("r"));
        line = number.isEmpty() ? line + 1 : number.toInt();
        const QStringView hidden = attribute(member.xml(), QLatin1StringView("hidden"));
        grid.startRow(line, hidden == u"1" || hidden == u"true");
        std::size_t column = 0;
        while (member.next() != Token::EndDocument && !isEnd(member, QLatin1StringView("row"))) {
            if (isStart(member, QLatin1StringView("c"))) {
                const auto given =
                    columnOfReference(attribute(member.xml(), QLatin1StringView("r")));
                column = given.value_or(column);
                readCell(member, grid, column);
                ++column;
            }
        }
        grid.endRow();
    }

    // The cell just started as it shows: a shared or inline string, a
    // formula's cached value, a number in its format. A shared string goes
    // to the grid as it is, which keeps only what a product list holds: one
    // long string in many cells is not copied whole for each.
    void readCell(XmlMember& member, SheetGrid& grid, std::size_t column) const {
        const QXmlStreamReader& xml = member.xml();
        const CellType type = cellType(attribute(xml, QLatin1StringView("t")));
        const QStringView style = attribute(xml, QLatin1StringView("s"));
        const std::size_t format = style.isEmpty() ? 0 : style.toUInt();
        std::string value;
        std::string inline_;
        int phonetic = 0;
        enum { kNone, kValue, kInline } reading = kNone;
        while (member.next() != Token::EndDocument && !isEnd(member, QLatin1StringView("c"))) {
            if (isStart(member, QLatin1StringView("v"))) {
                reading = kValue;
            } else if (isStart(member, QLatin1StringView("rPh"))) {
                ++phonetic;
            } else if (isEnd(member, QLatin1StringView("rPh"))) {
                --phonetic;
            } else if (isStart(member, QLatin1StringView("t"))) {
                reading = phonetic == 0 ? kInline : kNone;
            } else if (xml.tokenType() == Token::EndElement) {
                reading = kNone;
            } else if (xml.isCharacters() && reading != kNone) {
                (reading == kValue ? value : inline_) += xml.text().toString().toStdString();
            }
        }
        switch (type) {
            case CellType::Shared:
                grid.setCell(column, strings_.at(std::strtoul(value.c_str(), nullptr, 10)));
                return;
            case CellType::Inline:
                grid.setCell(column, inline_);
                return;
            case CellType::Boolean:
                grid.setCell(column, value == "1" ? "TRUE" : "FALSE");
                return;
            case CellType::Text:
                grid.setCell(column, value);
                return;
            case CellType::Number:
                break;
        }
        grid.setCell(
            column, shownNumber(value, format < formats_.size() ? formats_[format] : NumberFormat{},
                                from1904_));
    }

    static void merge(QStringView area, SheetGrid& grid) {
        const qsizetype colon = area.indexOf(u':');
        if (colon < 0) {
            return;
        }
        const auto first = columnOfReference(area.left(colon));
        const auto last = columnOfReference(area.mid(colon + 1));
        if (first && last) {
            grid.merge(rowOfReference(area.left(colon)), *first,
                       rowOfReference(area.mid(colon + 1)), *last);
        }
    }

    std::unique_ptr<ZipArchive> archive_;
    std::string workbook_;
    std::vector<std::string> names_;
    std::vector<std::string> members_;
    std::vector<bool> hidden_;
    SharedStrings strings_;
    std::vector<NumberFormat> formats_;
    bool from1904_ = false;
};

}  // namespace

std::unique_ptr<Workbook> xlsxWorkbook(std::unique_ptr<ZipArchive> archive) {
    return std::make_unique<XlsxWorkbook>(std::move(archive));
}

}  // namespace kalvor
