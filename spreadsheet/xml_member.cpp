/*
 * Feeds a QXmlStreamReader from one ZIP member in pieces of at most 64 KiB, and adds each piece
 * only when the reader stops for lack of data, so callers of next() never see where one piece
 * ends. next() turns a premature end into another feed() and goes on; any other parse error, a
 * premature end once the member is used up, or a DTD token goes to fail(), which throws.
 * skipElement() builds on next(), and attribute() works on any reader.
 */
#include "xml_member.h"

#include <QByteArray>

#include "definition/product_list.h"
#include "definition/quoted_text.h"

namespace kalvor {

namespace {

// The most asked of the member per feed(); the byte budget itself is counted by
// ZipArchive::Member::read.
constexpr std::size_t kChunkBytes = 65536;

}  // namespace

XmlMember::XmlMember(const ZipArchive& archive, std::string_view member, std::size_t budget)
    : member_(archive.open(member, budget)) {}

bool XmlMember::feed() {
    if (end_) {
        return false;
    }
    // Left unzeroed because read overwrites it, then cut to the bytes actually got, so no stale
    // tail reaches the parser.
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    const std::size_t got = member_->read(chunk.data(), kChunkBytes);
    // A read of 0 is the member's end. end_ keeps feed() from asking again, so a document cut
    // short inside the member reaches fail() instead of looping.
    if (got == 0) {
        end_ = true;
        return false;
    }
    chunk.resize(static_cast<qsizetype>(got));
    xml_.addData(chunk);
    return true;
}

QXmlStreamReader::TokenType XmlMember::next() {
    while (true) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::Invalid) {
            // A premature end only means the data so far ran out mid-document; the loop goes on
            // only while feed() still adds bytes.
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed()) {
                continue;
            }
            fail();
        }
        // Refused even when well-formed.
        if (token == QXmlStreamReader::DTD) {
            fail();
        }
        return token;
    }
}

void XmlMember::skipElement() {
    // Depth 1 stands for the start tag the caller has just read. For <a><b/></a> after <a>: <b>
    // makes 2, </b> 1, </a> 0, and the loop stops.
    int depth = 1;
    while (depth > 0) {
        const auto token = next();
        depth += token == QXmlStreamReader::StartElement ? 1 : 0;
        depth -= token == QXmlStreamReader::EndElement ? 1 : 0;
        if (token == QXmlStreamReader::EndDocument) {
            fail();
        }
    }
}

void XmlMember::fail() const {
    throw ProductListError("bagian " + quotedName(member_->name()) +
                           " bukan XML yang utuh (baris " + std::to_string(xml_.lineNumber()) +
                           ")");
}

QStringView attribute(const QXmlStreamReader& xml, QLatin1StringView name) {
    // Read through a const copy: the reader's own list, shared, not copied.
    const QXmlStreamAttributes attributes = xml.attributes();
    // The first attribute with a matching local name wins. An absent attribute gives an empty
    // view, the same as an empty value.
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name) {
            return attribute.value();
        }
    }
    return {};
}

}  // namespace kalvor
