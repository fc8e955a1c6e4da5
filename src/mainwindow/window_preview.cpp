#include "mainwindow/window_preview.h"

#include <QThread>

#include <atomic>
#include <utility>

namespace quorvel {

namespace {

std::atomic<int> RunningThreads{0};

} // namespace

// One request's link between its thread and the window: the thread reads
// the stop flag and hands its result over as a queued call, which reaches
// the preview only while this relay is still the one it waits for.
class WindowPreview::Relay final : public QObject {
public:
    explicit Relay(WindowPreview &preview) : m_preview(&preview) {}

    // GUI thread: the engine stops before its next file or block.
    void stop() { m_stopping = true; }

    // Preview thread.
    bool stopRequested() const { return m_stopping; }

    // Preview thread: the result, for the GUI thread.
    void deliver(MergePreview preview, MergeSettings settings)
    {
        QMetaObject::invokeMethod(
            this,
            [this, preview = std::move(preview), settings = std::move(settings)] {
                if (m_preview && m_preview->m_relay == this && !m_stopping) {
                    m_preview->m_relay = nullptr;
                    emit m_preview->made(preview, settings);
                }
            },
            Qt::QueuedConnection);
    }

private:
    const QPointer<WindowPreview> m_preview; // read on the GUI thread only
    std::atomic<bool> m_stopping{false};
};

WindowPreview::~WindowPreview()
{
    stop();
}

void WindowPreview::request(const MergeSettings &settings)
{
    stop();
    auto *relay = new Relay(*this);
    QThread *thread = QThread::create([relay, settings] {
        MergePreview preview = PreviewMerge(settings, [relay] { return relay->stopRequested(); });
        relay->deliver(std::move(preview), settings);
    });
    thread->setObjectName(QStringLiteral("preview"));
    ++RunningThreads;
    connect(thread, &QThread::finished, thread, [] { --RunningThreads; });
    connect(thread, &QThread::finished, relay, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_relay = relay;
    thread->start();
}

bool WindowPreview::working() const
{
    return !m_relay.isNull();
}

int WindowPreview::runningThreads()
{
    return RunningThreads;
}

void WindowPreview::stop()
{
    if (m_relay)
        m_relay->stop();
    m_relay = nullptr;
}

} // namespace quorvel
