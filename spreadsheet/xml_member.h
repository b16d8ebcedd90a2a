#pragma once

#include <QXmlStreamReader>
#include <cstddef>
#include <memory>
#include <string_view>

#include "zip_archive.h"

namespace kalvor {

// The budget of one member of a workbook: the largest sheet a shop keeps is
// a few megabytes of XML; a million rows are more than this.
inline constexpr std::size_t kMaxWorkbookMemberBytes = 64 * 1024 * 1024;

// An XML member of a workbook read token by token as it is inflated, so a
// large sheet is never held whole. Malformed XML, and a document type
// declaration (no workbook has one; it could declare entities), throw
// ProductListError naming the member.
class XmlMember {
  public:
    XmlMember(const ZipArchive& archive, std::string_view member,
              std::size_t budget = kMaxWorkbookMemberBytes);

    // The next token; EndDocument once the member is read.
    QXmlStreamReader::TokenType next();
    const QXmlStreamReader& xml() const { return xml_; }

    // Reads to the end of the element just started.
    void skipElement();

    // Throws the member's "not well-formed XML" error.
    [[noreturn]] void fail() const;

  private:
    bool feed();

    std::unique_ptr<ZipArchive::Member> member_;
    QXmlStreamReader xml_;
    bool end_ = false;
};

// An attribute's value by its local name, whatever its namespace prefix.
QStringView attribute(const QXmlStreamReader& xml, QLatin1StringView name);

}  // namespace kalvor
