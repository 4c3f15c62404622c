/*
 * Reads and checks the header of a dBASE table from an open descriptor, and builds the bytes that
 * record a change date and row count. readDbfLayout reads the 32-byte prefix, checks the version
 * and the header length, then reads the whole header and walks its 32-byte field descriptors up to
 * the 0x0D terminator, giving each field its offset in the record. It then checks the record
 * length against the widths and the file's room against the header's row count. Every rejection
 * throws a DbfDamage with a Czech cause, and nothing is written to the file.
 */
#include "DbfLayout.h"

#include "FileIo.h"

#include <QtEndian>
#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace iksa {

namespace {

constexpr int fileHeaderSize = 32;
constexpr int descriptorSize = 32;
constexpr char descriptorEnd = 0x0D;

// Little-endian: the bytes 0x2C 0x01 give 300. The caller keeps at+1 (and at+3 for le32) inside b.
quint16 le16(const QByteArray& b, int at) {
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

quint32 le32(const QByteArray& b, int at) {
    return static_cast<quint32>(le16(b, at)) | static_cast<quint32>(le16(b, at + 2)) << 16;
}

// Any short read, whether end of file or an error, becomes DbfDamage.
QByteArray readAt(int fd, qint64 offset, int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    if (fileio::readFullyAt(fd, offset, bytes.data(), size) != size)
        throw DbfDamage{QStringLiteral("hlavičku tabulky nelze přečíst")};
    return bytes;
}

// Letters and digits as std::isalnum judges them, plus underscore; an empty name fails.
bool validName(const QByteArray& name) {
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// d is one 32-byte descriptor and number is the field's 1-based position, used in messages. The
// name ends at the first NUL within the first 11 bytes, or takes all 11 bytes when there is none
// there.
DbfField readDescriptor(const QByteArray& d, int number) {
    DbfField field;
    const int nameEnd = d.indexOf('\0');
    field.name = d.left(nameEnd < 0 || nameEnd > 11 ? 11 : nameEnd);
    if (!validName(field.name))
        throw DbfDamage{QStringLiteral("pole č. %1 má neplatný název").arg(number)};
    field.type = d[11];
    const QString name = QString::fromLatin1(field.name);
    if (field.type == 'C') {
        // Character widths above 255 use the decimals byte as the high byte.
        field.width = le16(d, 16);
    } else {
        // Numbers, and every other type (dates, logicals, memo references …):
        // width and decimals are one byte each.
        field.width = static_cast<quint8>(d[16]);
        field.decimals = static_cast<quint8>(d[17]);
        // Refused when a number is wider than 32 or its decimals are not below the width: N 5.5
        // fails, while N 5.0 and N 5.4 pass.
        if ((field.type == 'N' || field.type == 'F') &&
            (field.width > 32 || (field.decimals > 0 && field.decimals >= field.width)))
            throw DbfDamage{QStringLiteral("číselné pole „%1“ má neplatnou šířku %2.%3")
                                .arg(name)
                                .arg(field.width)
                                .arg(field.decimals)};
    }
    // Also catches a zero width of any type, including a character column whose two width bytes
    // are both 0.
    if (field.width <= 0)
        throw DbfDamage{QStringLiteral("pole „%1“ má nulovou šířku").arg(name)};
    return field;
}

} // namespace

// Seven bytes in the order the header holds them from headerUpdateOffset: year minus 1900, month,
// day, then the row count as 32-bit little-endian.
QByteArray headerUpdate(const QDate& changed, qint64 rows) {
    QByteArray bytes(7, '\0');
    bytes[0] = static_cast<char>(changed.year() - 1900);
    bytes[1] = static_cast<char>(changed.month());
    bytes[2] = static_cast<char>(changed.day());
    qToLittleEndian(static_cast<quint32>(rows), bytes.data() + 3);
    return bytes;
}

DbfLayout readDbfLayout(int fd, qint64 fileSize) {
    if (fileSize < fileHeaderSize)
        throw DbfDamage{
            QStringLiteral("soubor je kratší než hlavička tabulky (%1 bajtů)").arg(fileSize)};
    const QByteArray head = readAt(fd, 0, fileHeaderSize);
    DbfLayout layout;
    layout.version = static_cast<quint8>(head[0]);
    // dBASE III and the later writers that keep its header: 0x03 without a
    // memo file, 0x83 (dBASE III), 0x8B (dBASE IV) and 0xF5 (FoxPro) with one.
    // A memo column's bytes are carried, never read, so the memo file is
    // not needed.
    if (layout.version != 0x03 && layout.version != 0x83 && layout.version != 0x8B &&
        layout.version != 0xF5)
        throw DbfDamage{QStringLiteral("tabulka je ve formátu dBASE, který program nečte "
                                       "(bajt verze 0x%1; čte tabulky dBASE III)")
                            .arg(QString::number(layout.version, 16)
                                     .toUpper()
                                     .rightJustified(2, QLatin1Char('0')))};
    layout.recordCount = le32(head, 4);
    layout.headerLength = le16(head, 8);
    layout.recordLength = le16(head, 10);
    // At least 33 bytes, for the 32-byte prefix plus the 0x0D terminator, and no longer than the
    // file.
    if (layout.headerLength < fileHeaderSize + 1 || layout.headerLength > fileSize)
        throw DbfDamage{QStringLiteral("hlavička tabulky je poškozená (udává délku %1 bajtů, "
                                       "soubor má %2)")
                            .arg(layout.headerLength)
                            .arg(fileSize)};

    const QByteArray header = readAt(fd, 0, layout.headerLength);
    int at = fileHeaderSize;
    // Byte 0 of every record is the deletion flag, so the first field starts at offset 1. Example:
    // fields C10 and N5.2 get offsets 1 and 11 and a record length of 16.
    int recordWidth = 1;
    bool ended = false;
    while (at < layout.headerLength) {
        if (header[at] == descriptorEnd) {
            ended = true;
            break;
        }
        // A descriptor that would run past headerLength ends the walk without a terminator, and
        // that is refused just below.
        if (at + descriptorSize > layout.headerLength)
            break;
        DbfField field = readDescriptor(header.mid(at, descriptorSize), layout.fields.size() + 1);
        field.offset = recordWidth;
        recordWidth += field.width;
        layout.fields.append(field);
        at += descriptorSize;
    }
    if (!ended)
        throw DbfDamage{QStringLiteral("popis polí v hlavičce není ukončen (chybí bajt 0x0D)")};
    if (layout.fields.isEmpty())
        throw DbfDamage{QStringLiteral("tabulka nemá žádná pole")};
    if (layout.recordLength != recordWidth)
        throw DbfDamage{QStringLiteral("délka záznamu v hlavičce (%1 bajtů) neodpovídá "
                                       "součtu šířek polí (%2 bajtů)")
                            .arg(layout.recordLength)
                            .arg(recordWidth)};
    // Counts the whole records that fit after the header; recordLength equals recordWidth here, at
    // least 2, so the divisor is not zero. Example: header 97, record 16, file 450 gives
    // (450-97)/16 = 22.
    const qint64 room = (fileSize - layout.headerLength) / layout.recordLength;
    if (layout.recordCount > room)
        throw DbfDamage{QStringLiteral("hlavička udává %1 záznamů, soubor jich obsahuje jen %2")
                            .arg(layout.recordCount)
                            .arg(room)};
    return layout;
}

} // namespace iksa
