/*
 * Sets up the Qt application with its name, an 8-point default font and Czech Qt translations. A
 * UserError or std::exception thrown while an event is delivered is caught, and its text is shown
 * to the user.
 */
#include "Application.h"

#include "QtTranslations.h"
#include "core/UserError.h"
#include "core/UserMessages.h"

#include <QFont>
#include <QMessageBox>

namespace iksa::app {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("IKSA-III"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    installCzechQtTranslations(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    QString failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (const UserError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    // Without messages_, a plain warning box shows the text. The failed event then counts as not
    // handled.
    if (messages_)
        messages_->show(failure);
    else
        QMessageBox::warning(nullptr, QStringLiteral("Iksa"), failure);
    return false;
}

} // namespace iksa::app
