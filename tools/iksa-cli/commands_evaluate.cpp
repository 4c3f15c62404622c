// iksa-cli evaluate: the evaluation run ("Vyhodnotit") on one record.
#include "CliSupport.h"
#include "core/UserError.h"
#include "core/UserMessages.h"
#include "evaluation/EvaluationOptions.h"
#include "evaluation/EvaluationPage.h"
#include "evaluation/EvaluationRun.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"
#include "records/RecordTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <memory>
#include <optional>

namespace iksa::cli {

namespace {

// The reference-group texts of the page, by their controls.
QString referenceTextName(int subtest) {
    return QStringLiteral("StaticText%1").arg(44 + subtest);
}

// The records named by N: a number, a range "A-B" or "all".
QList<int> recordNumbers(const QString& which, const ExamineeRecord& record) {
    const int count = record.recordCount();
    int first = 1;
    int last = count;
    if (const qsizetype dash = which.indexOf(QLatin1Char('-')); dash > 0) {
        bool firstOk = false;
        bool lastOk = false;
        first = which.left(dash).toInt(&firstOk);
        last = which.mid(dash + 1).toInt(&lastOk);
        if (!firstOk || !lastOk || first > last || first < 1 || last > count)
            throw noSuchRecord(which, count);
    } else if (which != QLatin1String("all")) {
        first = last = recordNumber(which, record);
    }
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// Evaluates the current record and posts Table3, as a print command does
// after the run; false when the age check stopped it (nothing written).
// Returns every field it wrote, as stored, and the reference-group texts.
std::optional<QList<std::pair<QString, QString>>> evaluate(ExamineeRecord& record,
                                                           UserMessages& messages) {
    const EvaluationOptions options;
    EvaluationPage page;
    EvaluationRun run(record, options, page, messages);
    Table& table3 = record.data().table3();
    try {
        if (!run.Button2Click())
            return std::nullopt;
        table3.post();
    } catch (...) {
        table3.cancel();
        throw;
    }
    QList<std::pair<QString, QString>> texts;
    for (const QString& field : run.writtenFields())
        texts.append({field, table3.text(field)});
    for (int subtest = 1; subtest <= 14; ++subtest)
        texts.append({referenceTextName(subtest), page.referenceText(subtest)});
    return texts;
}

// What one evaluated record prints: FIELD=TEXT lines, or one JSON object
// where a result that was not computed is null.
QString evaluationOutput(int n, bool several, bool json,
                         const QList<std::pair<QString, QString>>& texts) {
    QString output;
    QTextStream stream(&output);
    if (json) {
        QJsonObject object;
        if (several)
            object.insert(QStringLiteral("record"), n);
        for (const auto& [name, text] : texts)
            object.insert(name, text.isEmpty() ? QJsonValue(QJsonValue::Null) : text);
        stream << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    } else {
        if (several)
            stream << '[' << n << "]\n";
        for (const auto& [name, text] : texts)
            stream << name << '=' << text << '\n';
    }
    return output;
}

// Runs the evaluation with the default options on record N (or on each
// record of a range in turn). The run's messages go to stderr as the window
// shows them; stdout gets FIELD=TEXT lines or one JSON object per record,
// where a result that was not computed is an empty TEXT or null.
// With several records each block starts with a line "[N]" and each JSON
// object carries "record".
//
// The records are committed in groups of recordsPerCommit, each group in one
// sync; a record is printed only once its group is on the disk, so whatever
// ends the command, every record printed is stored.
constexpr int recordsPerCommit = 256;

int runEvaluate(const QStringList& args) {
    QStringList positional = args;
    const bool json = positional.removeAll(QStringLiteral("--json")) > 0;
    if (positional.size() != 2)
        return usageError(QStringLiteral("evaluate"));
    OpenRecords open(positional[0], DataModule::Access::ReadWrite);
    StderrMessages& messages = open.messages;
    ExamineeRecord& record = open.record;
    const QList<int> numbers = recordNumbers(positional[1], record);
    const bool several = numbers.size() > 1 || positional[1] == QLatin1String("all");

    int exitCode = 0;
    std::unique_ptr<RecordTransaction> group = open.data.beginTransaction();
    QString printed; // the output of the group's records
    int inGroup = 0;
    const auto commitGroup = [&] {
        group->commit();
        out() << printed;
        out().flush();
        printed.clear();
        inGroup = 0;
    };
    for (const int n : numbers) {
        std::optional<QList<std::pair<QString, QString>>> texts;
        try {
            record.moveTo(n);
            texts = evaluate(record, messages);
        } catch (...) {
            commitGroup(); // the records evaluated before this one are kept
            throw;
        }
        if (!texts) {
            exitCode = 1;
            continue;
        }
        printed += evaluationOutput(n, several, json, *texts);
        if (++inGroup == recordsPerCommit) {
            commitGroup();
            group = open.data.beginTransaction();
        }
    }
    commitGroup();
    return exitCode;
}

const CommandRegistration registration({QStringLiteral("evaluate"),
                                        QStringLiteral("evaluate ADRESÁŘ N|A-B|all [--json]"),
                                        runEvaluate});

} // namespace

} // namespace iksa::cli
