#pragma once

#include <QAccessibleWidget>
#include <QComboBox>
#include <QList>

namespace quorvel {

// A drop-down list as a screen reader should hear it: by its own name,
// with the entry it shows (or the text typed into it) as its value. On
// Linux the toolkit would name a drop-down list by the text it shows. Its
// children are the list that drops down and, where it is editable, the line
// the text is typed in, in the toolkit's order.
class ComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QList<QObject *> parts() const;
};

} // namespace quorvel
