// The key filter of the date box, key by key as the examiner types.
#include "app/controls/DateKeyFilter.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace iksa::app;

namespace {

TEST(DateKeyFilter, TypedKeyByKey) {
    // Types `keys` one by one into an empty box; returns the text and messages.
    const auto type = [](const QString& keys, QStringList* messages) {
        QString box;
        for (const QChar key : keys) {
            const KeyVerdict v = dateKeyFilter(box, key);
            if (!v.message.isEmpty())
                messages->append(v.message);
            if (!v.accept)
                continue;
            if (key == QLatin1Char('\b'))
                box.chop(1);
            else
                box.append(key);
        }
        return box;
    };
    QStringList messages;
    EXPECT_EQ(type(QStringLiteral(".12.3.2004"), &messages), QStringLiteral("12.3.2004"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(type(QStringLiteral("1a/2-"), &messages), QStringLiteral("12"));
    EXPECT_EQ(type(QStringLiteral("12\b3"), &messages), QStringLiteral("13"));
    EXPECT_TRUE(messages.isEmpty());

    EXPECT_EQ(type(QStringLiteral("1.2.3.4.56"), &messages), QStringLiteral("1.2.3.456"));
    EXPECT_EQ(messages, QStringList({QStringLiteral("Špatně  zadané datum :1.2.3.4"),
                                     QStringLiteral("Špatně  zadané datum :1.2.3.45")}));
    EXPECT_FALSE(dateKeyFilter(QStringLiteral("12.3.200"), QLatin1Char('.')).accept);
    EXPECT_TRUE(dateKeyFilter(QStringLiteral("12.3.2"), QLatin1Char('.')).accept);
}

} // namespace
