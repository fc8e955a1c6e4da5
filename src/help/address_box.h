#pragma once

#include <QComboBox>

namespace quorvel {

// The Tech Support window's address box: an editable drop-down list of the
// visited addresses. A screen reader hears it by its name and the address
// as its value, as any named control; on Linux the toolkit would name a
// drop-down list by the text it shows, here a path.
class AddressBox final : public QComboBox {
    Q_OBJECT

public:
    explicit AddressBox(QWidget *parent = nullptr);
};

} // namespace quorvel
