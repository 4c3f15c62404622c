/*
 * Shared test helpers: capturing UserError messages, answering questions from a queue, temporary
 * directories, running the iksa-cli build output as a child process, and opening a start
 * directory's tables, either to add records until the process is killed or to read back one stored
 * field.
 */
#include "TestSupport.h"

#include "core/UserError.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace iksa::test {

const QStringList kTableFiles = {QStringLiteral("IKSA.DBF"), QStringLiteral("IKSA_II.DBF"),
                                 QStringLiteral("IKSA_HS_Vyp.DBF")};

// Only UserError is caught; any other exception passes through to the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& e) {
        return e.message();
    }
    return {};
}

int RecordingMessages::ask(const QString& text, const QStringList&, int defaultButton,
                           int escapeButton) {
    asked.append(text);
    escapes.append(escapeButton);
    // Queued answers are used in order; once the queue is empty, every question gets its default
    // button.
    return answers.isEmpty() ? defaultButton : answers.dequeue();
}

TempDir::TempDir() {
    // The test is marked failed, but the object is still constructed, so later calls see an
    // invalid path.
    if (!tmp_.isValid())
        ADD_FAILURE() << "cannot create a temporary directory";
}

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(IKSA_SOURCE_DIR)).filePath(relative);
}

ProcessRun runProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // When the process fails to start, exitCode is -1 and the Qt error string goes into `err`.
    if (!process.waitForStarted())
        return {-1, {}, process.errorString()};
    // On timeout the default ProcessRun is returned, with exitCode -1 and empty output.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    // A crash counts as exit code -1 rather than whatever code Qt reports.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString iksaCliPath() {
    return QStringLiteral(IKSA_BINARY_DIR "/tools/iksa-cli/iksa-cli");
}

ProcessRun runCli(const QStringList& args) {
    return runProgram(iksaCliPath(), args);
}

QString killedAdderSurname(int n) {
    return QStringLiteral("Žák %1").arg(n);
}

void addRecordsUntilKilled(const QDir& dir, int pipeOut) {
    try {
        RecordingMessages messages;
        DataModule data;
        data.open(dir, messages);
        ExamineeRecord record(data);
        // The loop never ends by itself; the child stops only when it is killed or calls _exit.
        for (int n = 1;; ++n) {
            record.press(NavigatorButton::Insert);
            record.setText(QStringLiteral("PRIJM"), killedAdderSurname(n));
            record.setText(QStringLiteral("VEK"), QString::number(16 + n % 80));
            record.setText(QStringLiteral("S_1_1"), QStringLiteral("1"));
            record.setText(QStringLiteral("S_6_1"), QStringLiteral("2"));
            record.press(NavigatorButton::Post);
            // N is sent only after Post, so the parent knows record N is stored. A short write
            // exits with 3 and any exception with 2; _exit skips static destructors and atexit
            // handlers in the forked child.
            if (::write(pipeOut, &n, sizeof n) != sizeof n)
                ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

QString storedText(const QString& dir, int recNo, const QString& field) {
    RecordingMessages messages;
    DataModule data;
    // Opened read-only, so reading can run next to a writing process.
    data.open(QDir(dir), messages, DataModule::Access::ReadOnly);
    ExamineeRecord record(data);
    record.moveTo(recNo);
    return record.text(field);
}

} // namespace iksa::test
