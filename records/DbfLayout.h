#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace iksa {

// The structure of a dBASE III table file as its header describes it.
struct DbfField {
    QByteArray name; // as stored, ASCII
    char type = 'C'; // 'C', 'N', 'F'; after the listed columns any type
    int width = 0;
    int decimals = 0;
    int offset = 0; // within the record; byte 0 is the deletion flag
};

struct DbfLayout {
    quint8 version = 0x03;
    qint64 recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    QVector<DbfField> fields;

    qint64 recordOffset(qint64 row) const { return headerLength + row * recordLength; }
};

// What a change of the rows writes into the header besides: at offset
// headerUpdateOffset, the date of the last change (years since 1900, month,
// day) and the number of rows, deleted ones included.
constexpr qint64 headerUpdateOffset = 1;
QByteArray headerUpdate(const QDate& changed, qint64 rows);

// The byte after the last row.
constexpr char endOfFileMark = 0x1A;

// A header that this engine does not read, with the cause in Czech.
struct DbfDamage {
    QString cause;
};

// Reads and checks the header of the open file `fd` whose size is `fileSize`:
// version byte of a dBASE III table (or a later one with the same header),
// field descriptors ended by 0x0D within the header length, record length = 1 + the widths,
// and room in the file for every record the header counts. Throws DbfDamage.
DbfLayout readDbfLayout(int fd, qint64 fileSize);

} // namespace iksa
