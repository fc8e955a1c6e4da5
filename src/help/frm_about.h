#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorvel {

// The About box: a fixed-size window with the disclaimer in a read-only text
// box, five lines about the product and its author, and an OK button that
// closes it. It is destroyed when it closes, so create it with new.
class frmAbout : public QWidget {
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;
    Q_DISABLE_COPY_MOVE(frmAbout)

private:
    void createButton();
    void createTextBox();
    void createLabels();
    QLabel *createLabel(const char *name, int top, const QString &text);

    void cmdOK_Click();

    // Controls, in the order of their tab positions.
    QPushButton *cmdOK = nullptr;
    QPlainTextEdit *txtAbout = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
};

} // namespace quorvel
