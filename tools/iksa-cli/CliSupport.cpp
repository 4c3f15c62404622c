/*
 * Shared plumbing for iksa-cli commands: a registry that static CommandRegistration objects fill
 * and findCommand searches by name, stdout and stderr text streams, opening a start directory's
 * tables with a lock wait, and parsing of record numbers and option values. A command uses
 * OpenRecords to get the record, wraps its writes in cancelOnFailure, and reports bad arguments
 * through usageError or by throwing UserError.
 */
#include "CliSupport.h"

#include <cstdio>

namespace iksa::cli {

namespace {

// A function-local static is built on first use, so registrations from other translation units
// never append to an unconstructed list.
QList<Command>& registry() {
    static QList<Command> list;
    return list;
}

// How long a writing command waits for another program's locks.
// IKSA_LOCK_WAIT_MS sets another wait, for scripts that must not wait.
int writeLockWait() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("IKSA_LOCK_WAIT_MS", &ok);
    // A missing, non-numeric or negative value falls back to 3000 ms; 0 is accepted and means no
    // waiting.
    return ok && ms >= 0 ? ms : OpenRecords::writeLockWaitMs;
}

} // namespace

void StderrMessages::show(const QString& text) {
    err() << text << Qt::endl;
}

int StderrMessages::ask(const QString& text, const QStringList&, int defaultButton, int) {
    err() << text << Qt::endl;
    return defaultButton;
}

OpenRecords::OpenRecords(const QString& dir, DataModule::Access access)
    : record(data) {
    const QDir start(dir);
    if (!start.exists())
        throw UserError(QStringLiteral("Adresář „%1“ neexistuje.").arg(dir));
    data.setLockWaitMs(writeLockWait());
    // Every open gets the wait for later locks, but the open itself waits only when writing;
    // read-only access passes 0.
    data.open(start, messages, access,
              access == DataModule::Access::ReadWrite ? writeLockWait() : 0);
}

int recordNumber(const QString& text, const ExamineeRecord& record) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Valid numbers are 1 to recordCount inclusive, so with no records every text fails.
    if (!ok || n < 1 || n > record.recordCount())
        throw noSuchRecord(text, record.recordCount());
    return n;
}

void cancelOnFailure(ExamineeRecord& record, const std::function<void()>& change) {
    try {
        change();
    } catch (...) {
        // The buffer is dropped first, then the original exception is rethrown unchanged.
        record.press(NavigatorButton::Cancel);
        throw;
    }
}

UserError noSuchRecord(const QString& text, int count) {
    return UserError(
        QStringLiteral("Záznam „%1“ neexistuje (záznamů je %2).").arg(text).arg(count));
}

std::optional<int> meanBasisArgument(const QString& text) {
    bool ok = false;
    const int basis = text.toInt(&ok);
    // Accepts 0 to 5 inclusive; "6" or "x" give nullopt.
    if (!ok || basis < 0 || basis > 5)
        return std::nullopt;
    return basis;
}

std::optional<int> levelItemArgument(const QString& text) {
    // Only the exact texts match; for example, "0.050" gives nullopt.
    if (text == QLatin1String("0.05"))
        return 0;
    if (text == QLatin1String("0.15"))
        return 1;
    return std::nullopt;
}

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

CommandRegistration::CommandRegistration(Command command) {
    registry().append(std::move(command));
}

const QList<Command>& commands() {
    return registry();
}

const Command* findCommand(const QString& name) {
    // Returns the first command registered under the name.
    for (const Command& command : registry())
        if (command.name == name)
            return &command;
    return nullptr;
}

int usageError(const QString& commandName) {
    if (const Command* command = findCommand(commandName))
        err() << "Použití: iksa-cli " << command->usage << Qt::endl;
    return 2;
}

} // namespace iksa::cli
