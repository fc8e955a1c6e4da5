#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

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

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void createButton();
    void createTextBox();
    void createLabels();
    QLabel *createLabel(const char *name, int top, const QString &text);

    void layOut();
    int roomOnScreen() const;
    void createScrollBar();
    void placeScrolled();
    void showScrolled(const QRect &rect);

    void cmdOK_Click();

    // Each control's place and size as designed, in twips.
    struct Designed {
        QWidget *control;
        QRect twips;
    };
    std::vector<Designed> m_designed;
    // Where each control stands in pixels, before any scrolling.
    struct Placed {
        QWidget *control;
        QRect rect;
    };
    std::vector<Placed> m_placed;
    QScrollBar *m_scroll = nullptr; // only in a box taller than the screen
    QMetaObject::Connection m_following; // the focus, while the box scrolls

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
