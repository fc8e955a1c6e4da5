#include "controls/wrapping_button_accessible.h"

#include "controls/mnemonic.h"

#include <QAccessibleWidget>
#include <QPushButton>

namespace quorvel {

namespace {

// A push button as Qt presents one (its role, press action and access key),
// named by its caption without soft hyphens.
class WrappingButtonAccessible final : public QAccessibleWidget {
public:
    explicit WrappingButtonAccessible(QPushButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return ShownCaption(button()->text()).remove(QChar::SoftHyphen);
        return QAccessibleWidget::text(kind);
    }

    // Pressed only while it is enabled, as Qt's own buttons are.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && button()->isEnabled())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
};

QAccessibleInterface *WrappingButtonAsWords(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::WrappingButton") || !object || !object->isWidgetType())
        return nullptr;
    return new WrappingButtonAccessible(static_cast<QPushButton *>(object));
}

} // namespace

void ReadWrappingButtonsAsWords()
{
    static const bool installed = (QAccessible::installFactory(WrappingButtonAsWords), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
