// `iksa-cli evaluate DIR all` commits its records in groups. Killed part-way,
// it loses at most the group it was working on: every record it printed is
// stored exactly as printed, and the three tables still line up.
#include "TestSupport.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"
#include "records/RecordJournal.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace iksa;
using namespace iksa::test;

TEST(EvaluateKill, EveryPrintedRecordIsStoredAsPrinted) {
    TempDir tmp;
    constexpr int records = 1500;
    ASSERT_EQ(runCli({"init", tmp.path()}).exitCode, 0);
    const ProcessRun filled =
        runProgram(QStringLiteral("python3"),
                   {sourcePath(QStringLiteral("bench/evaluation/fill-records.py")),
                    QStringLiteral("--records"), QString::number(records), tmp.path()});
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();

    QProcess evaluate;
    evaluate.start(iksaCliPath(), {QStringLiteral("evaluate"), tmp.path(), QStringLiteral("all")});
    ASSERT_TRUE(evaluate.waitForStarted());
    // Killed as soon as the first group is reported.
    ASSERT_TRUE(evaluate.waitForReadyRead(60000));
    evaluate.kill();
    evaluate.waitForFinished();
    const QString printed = QString::fromUtf8(evaluate.readAllStandardOutput());

    // "[N]" then FIELD=TEXT lines per record; the last block may be cut off
    // in the pipe, so only blocks followed by another are taken.
    QMap<int, QList<std::pair<QString, QString>>> blocks;
    int current = 0;
    const QStringList lines = printed.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const auto match = QRegularExpression(QStringLiteral("^\\[(\\d+)\\]$")).match(line);
            match.hasMatch()) {
            current = match.captured(1).toInt();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current > 0 && eq > 0 && !line.startsWith(QLatin1String("StaticText")))
            blocks[current].append({line.left(eq), line.mid(eq + 1)});
    }
    blocks.remove(current);
    ASSERT_GE(blocks.size(), 100) << "a group of records was reported before the kill";
    RecordProperty("records printed before the kill", int(blocks.size()));

    RecordingMessages messages;
    DataModule data;
    data.open(tmp.dir(), messages, DataModule::Access::ReadOnly);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(tmp.file(RecordJournal::fileName())));
    EXPECT_EQ(data.table3().recordCount(), records);
    EXPECT_EQ(data.table1().recordCount(), records);
    EXPECT_EQ(data.table2().recordCount(), records);
    ExamineeRecord record(data);
    for (auto block = blocks.begin(); block != blocks.end(); ++block) {
        record.moveTo(block.key());
        for (const auto& [field, text] : block.value())
            ASSERT_EQ(record.text(field), text)
                << "record " << block.key() << " " << field.toStdString();
    }
}
