#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace quorvel {

// Which part of a window's growth moves each edge of a control: 0 keeps the
// edge where it was designed, 1 moves it with the window's right or bottom
// edge, 0.5 moves it half as far.
struct EdgeAnchors {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// A window's client area laid out by design: at its designed size (also its
// minimum) every control stands at the place it was given; when the area
// grows, each control's edges follow the growth by their anchors. At a
// fractional screen scale each edge keeps to whole device pixels.
class GrowingArea final : public QWidget {
    Q_OBJECT

public:
    explicit GrowingArea(QWidget *parent = nullptr);

    // The size at which every control stands where it was designed; also the
    // smallest the area becomes.
    void setDesignedSize(QSize designedSize);

    // Records `control` (inside this area) at its present, designed geometry.
    void anchor(QWidget *control, EdgeAnchors anchors);

    // Where a control designed at `designed` stands when the area has grown
    // by `growth`.
    static QRect placed(const QRect &designed, EdgeAnchors anchors, QSize growth);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect onWholeDevicePixels(const QWidget &control, const QRect &geometry) const;

    struct Anchored {
        QWidget *control;
        QRect designed;
        EdgeAnchors anchors;
    };

    QSize m_designedSize;
    std::vector<Anchored> m_anchored;
};

} // namespace quorvel
