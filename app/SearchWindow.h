#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace iksa {
class ExamineeRecord;
class UserMessages;
} // namespace iksa

namespace iksa::app {

// "Vyhledej": search by surname. Stays on top of the other windows without
// blocking the main window; keeps its text and button caption between uses.
// The caption of the search button is the search's only state: "Vyhledat"
// starts a new search from the first record, "Další" continues after the
// record found.
class SearchWindow : public QDialog {
    Q_OBJECT

public:
    SearchWindow(ExamineeRecord& record, UserMessages& messages, QWidget* parent = nullptr);

    void showWindow(); // the menu command "Vyhledat"
    void OKBtnClick();
    void CancelBtnClick();

protected:
    bool event(QEvent* event) override;
    void reject() override; // Esc is "Zrušit vyhledání"

private:
    bool searchContinues() const; // the caption is "Další"

    ExamineeRecord& record_;
    UserMessages& messages_;
    QLineEdit* edit_;
    QLabel* notFound_;
    QPushButton* ok_;
};

} // namespace iksa::app
