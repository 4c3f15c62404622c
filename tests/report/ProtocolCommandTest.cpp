// iksa-cli protocol: record N evaluated, its pages written as PDF, Table3 stored.
#include "ProtocolFixture.h"
#include "records/DbfLayout.h"

#include <QFileInfo>
#include <QImage>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace iksa;
using namespace iksa::test;

namespace {

// Puts `text` into a numeric column of the first row as another program may
// have left it, past the conversions of iksa-cli set.
void overwriteStoredNumber(const QString& table, const QByteArray& field, const QByteArray& text) {
    // Opens the table file directly with POSIX calls, so that text the set command would refuse
    // reaches the numeric column unchanged.
    const int fd = ::open(QFile::encodeName(table).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The layout gives each column's name, width and offset within a record, read from the
    // descriptor and the file size.
    const DbfLayout layout = readDbfLayout(fd, QFileInfo(table).size());
    for (const DbfField& column : layout.fields) {
        if (column.name != field)
            continue;
        // The text is padded on the left with spaces to the column width, as a right-aligned
        // number is stored; in a column of width 3, "-" becomes "  -".
        const QByteArray padded = text.rightJustified(column.width, ' ');
        // pwrite writes at record 0's offset plus the column offset without moving the file
        // position, and every byte is expected to be written.
        EXPECT_EQ(::pwrite(fd, padded.constData(), size_t(padded.size()),
                           layout.recordOffset(0) + column.offset),
                  padded.size());
    }
    ::close(fd);
}

// A missing or unreadable file gives an empty array, which no non-empty expectation matches.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProtocolCommand : public ::testing::Test {
protected:
    // Every test starts from fresh tables holding one record, number 1, added from sampleExaminee
    // as NAME=value arguments. A non-zero exit stops the test before its body runs.
    void SetUp() override {
        ASSERT_EQ(runCli({"init", tables()}).exitCode, 0);
        QStringList add{"add", tables()};
        const QMap<QString, QString> texts = sampleExaminee();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            add << it.key() + QLatin1Char('=') + it.value();
        ASSERT_EQ(runCli(add).exitCode, 0);
    }
    QString tables() const { return tmp.file(QStringLiteral("tabulky")); }
    QString stored(const QString& field) const { return storedText(tables(), 1, field); }
    TempDir tmp;
};

TEST_F(ProtocolCommand, WritesThePdfWithTheOptionsAndStoresTheRecord) {
    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    const ProcessRun result =
        runCli({"protocol", tables(), "1", pdf, "--basis", "3", "--level", "0.15", "--no-mean"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pageCount, 3);
    // "0.15" from --level appears where page 2 prints the level, and --no-mean removes the legend
    // word "jedince" from page 1.
    EXPECT_TRUE(hasWordAt(text, 2, QStringLiteral("0.15"), 5.3, 7.1 + 0.35));
    EXPECT_TRUE(hasWord(text, 2, QStringLiteral("IN"))); // "Tabulka  11 IN subtestů"
    EXPECT_FALSE(hasWord(text, 1, QStringLiteral("jedince")));
    // VIQ_IQ_IS read back from the tables is non-empty, so the command stored its evaluation, and
    // page 1 prints that stored value at its point in the IQ table.
    EXPECT_FALSE(stored(QStringLiteral("VIQ_IQ_IS")).isEmpty());
    EXPECT_TRUE(hasWordAt(text, 1, stored(QStringLiteral("VIQ_IQ_IS")), 4.35, 3.2));
}

// The PNG pages show the thinnest lines as the page view does: the grid of
// the verbal profile chart (0.03 mm) and of the score table (0.1 mm) one
// pixel wide and fully dark, the mean legend's sample line in black dots.
TEST_F(ProtocolCommand, PngPagesShowTheThinLinesFullyDark) {
    const QString prefix = tmp.file(QStringLiteral("strana"));
    const ProcessRun result = runCli({"protocol-png", tables(), "1", prefix});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const int dpi = 100; // the command's default
    const QImage page1(prefix + QStringLiteral("-1.png"));
    const QImage page2(prefix + QStringLiteral("-2.png"));
    // 827 × 1169 pixels is A4 at 100 dpi: 210 / 25.4 × 100 ≈ 826.8 and 297 / 25.4 × 100 ≈ 1169.3,
    // each rounded.
    ASSERT_EQ(page1.size(), QSize(827, 1169));
    ASSERT_EQ(page2.size(), page1.size());
    // Covers the nineteen horizontal grid lines of the verbal chart, 0.23 apart, across its seven
    // columns of 0.22.
    for (int m = 3; m <= 21; ++m) {
        const QList<int> grid =
            greysAlongReportLine(page1, dpi, 0.4, 0.4 + 7 * 0.22, 4.9 + 0.23 * m);
        ASSERT_GT(grid.size(), 100);
        EXPECT_EQ(blackPixels(grid), grid.size()) << "chart grid line " << m;
    }
    const QList<int> table = greysAlongReportLine(page2, dpi, 0.4, 4.97, 1.2 + 0.23 * 18);
    ASSERT_GT(table.size(), 300);
    EXPECT_EQ(blackPixels(table), table.size());
    const QList<int> legend = greysAlongReportLine(page1, dpi, 0.34, 0.74, 10.32);
    ASSERT_GT(legend.size(), 30);
    // A dotted line is checked by its black runs, at least one per four samples, rather than by
    // every pixel being black.
    EXPECT_GE(blackRuns(legend), legend.size() / 4);
}

TEST_F(ProtocolCommand, RefusesBadOptionsAndUnknownRecords) {
    const QString pdf = tmp.file(QStringLiteral("x.pdf"));
    // Bad options (basis 6, level 0.1, no output path) end with 2. An unknown record ends with 1
    // and a "neexistuje" message, and no case creates the PDF.
    EXPECT_EQ(runCli({"protocol", tables(), "1", pdf, "--basis", "6"}).exitCode, 2);
    EXPECT_EQ(runCli({"protocol", tables(), "1", pdf, "--level", "0.1"}).exitCode, 2);
    EXPECT_EQ(runCli({"protocol", tables(), "1"}).exitCode, 2);
    const ProcessRun missing = runCli({"protocol", tables(), "2", pdf});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("neexistuje")));
    EXPECT_FALSE(QFile::exists(pdf));
}

// Composing that stops (an age outside 16 … 100, an entry that is not a
// number) ends both commands with 1, the reason on stderr and no output;
// an earlier file of the same name stays as it was.
TEST_F(ProtocolCommand, AStoppedProtocolExitsWith1AndWritesNothing) {
    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    const QString png = tmp.file(QStringLiteral("strana"));
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString table3 = QDir(tables()).filePath(QStringLiteral("IKSA_HS_Vyp.DBF"));
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    } cases[] = {
        {"age 12",
         [&] {
             ASSERT_EQ(runCli({"set", tables(), "1", "VEK=12"}).exitCode, 0);
         },
         "Není zadaný věk v intervalu 16..100 let!"},
        {"a dash for the longest span", [&] { overwriteStoredNumber(table3, "RAD_DOP_8", "-"); },
         "„-“ v poli RAD_DOP_8 není platné celé číslo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each spoil changes the stored record before both commands run against it.
        c.spoil();
        for (const QStringList& command : {QStringList{"protocol", tables(), "1", pdf},
                                           QStringList{"protocol-png", tables(), "1", png}}) {
            SCOPED_TRACE(command.first().toStdString());
            const ProcessRun result = runCli(command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason)))
                << result.err.toStdString();
            EXPECT_EQ(result.out, QString());
        }
        EXPECT_EQ(fileBytes(pdf), QByteArray("earlier"));
        // Hidden files are listed too, so neither command may leave temporary or partial output
        // beside the earlier PDF. The tables sit in a subdirectory, which QDir::Files excludes.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("protokol.pdf")});
        // Restores the age and the forward span to sampleExaminee's values, so the next case
        // starts from a record that composes and spoils only its own field.
        ASSERT_EQ(runCli({"set", tables(), "1", "VEK=34", "RAD_DOP_8=7"}).exitCode, 0);
    }
}

TEST_F(ProtocolCommand, OutputIsPrivateOrKeepsTheModeOfTheFileItReplaces) {
    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    ASSERT_EQ(runCli({"protocol", tables(), "1", pdf}).exitCode, 0);
    // A new output file gets read and write permission for its owner only.
    EXPECT_EQ(QFile::permissions(pdf),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(pdf, shared));
    ASSERT_EQ(runCli({"protocol", tables(), "1", pdf}).exitCode, 0);
    // Replacing a file keeps its existing mode, here including group read.
    EXPECT_EQ(QFile::permissions(pdf), shared);
    EXPECT_EQ(readPdf(pdf).pageCount, 3);

    const ProcessRun png =
        runCli({"protocol-png", tables(), "1", tmp.file(QStringLiteral("s")), "--dpi", "20"});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    // Expects three lines on stdout, as many as the PNG pages written.
    EXPECT_EQ(png.out.count(QLatin1Char('\n')), 3);
    EXPECT_EQ(QFile::permissions(tmp.file(QStringLiteral("s-1.png"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace
